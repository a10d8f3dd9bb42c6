/*
 * Keeps an editable list of downloads as name;url;fileName lines, merged on opening from the
 * settings and a built-in resource. entries_ holds the raw lines, rows_ the names of those that
 * parse, and rowEntries_ maps a row back to its entry, so a stored line that does not parse is
 * kept but has no row. Adding and updating check fields_ first; they and deletion then change
 * entries_ and run rebuildRows(), select() and saveEntries() in that order. The selection itself
 * is stored by accept(), through storeSelection().
 */
#include "import/DropListCatalog.h"

#include <QFile>

#include <algorithm>
#include <variant>

#include "app/Interaction.h"
#include "app/Setting.h"
#include "app/SettingsStore.h"
#include "core/TextRules.h"
#include "import/DownloadedFileImport.h"

using namespace Qt::Literals::StringLiterals;

// The resource lives in a static library: naming it keeps its object file in the link.
static void initCatalogResource() {
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function stands outside zantry.
    Q_INIT_RESOURCE(resources);
}

namespace zantry {

namespace {

constexpr Setting<qint32> kCountSetting{kSettingsSection, u"Drop List URL Count", 0};
constexpr Setting<qint32> kSelectionSetting{kSettingsSection, u"Import List Selection", 0};
// The selected entry's name: rows move when dropped built-ins return at the end, and the row
// number alone would then pick another list to download.
constexpr Setting<QString> kSelectionNameSetting{kSettingsSection, u"Import List Selection Name"};
const QString kBuiltInPath = u":/droplists.txt"_s;

// The entries themselves are "DL-0".."DL-<count - 1>" of the same section.
QString entryKey(qsizetype i) {
    return u"DL-"_s + QString::number(i);
}

// Stored entries of these kinds are dropped on opening; built-in ones come back from the catalog.
bool isRetired(const QString& entry) {
    return entry.contains(u"GoDaddy"_s) || entry.contains(u"ftp:"_s);
}

}  // namespace

QString DropListEntry::line() const {
    return name + u';' + url + u';' + fileName;
}

QStringList DropListCatalog::builtInLines() {
    initCatalogResource();
    QFile file(kBuiltInPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QString text = QString::fromUtf8(file.readAll());
    QStringList lines;
    for (const QString& line : text::splitAtSeparators(text, u"\r\n")) {
        if (!line.trimmed().isEmpty()) {
            lines.append(line.trimmed());
        }
    }
    return lines;
}

std::optional<DropListEntry> DropListCatalog::parse(QStringView line) {
    // Empty parts are skipped before counting: a;;b;c still gives three fields, while a;b gives
    // two and a;b;c;d four, and both are refused.
    const QStringList fields = line.trimmed().toString().split(u';', Qt::SkipEmptyParts);
    if (fields.size() != 3) {
        return std::nullopt;
    }
    return DropListEntry{fields[0], fields[1], fields[2]};
}

bool DropListCatalog::usesFtp(QStringView url) {
    return url.contains(u"ftp://", Qt::CaseInsensitive);
}

DropListCatalog::DropListCatalog(SettingsStore& settings, Interaction& interaction)
    : settings_(settings), interaction_(interaction) {}

void DropListCatalog::open() {
    entries_.clear();
    // The program stores its entries without gaps, so the first missing key ends them: a
    // stored count far beyond the entries costs nothing.
    const qint32 count = kCountSetting.get(settings_);
    const QString section = QString::fromUtf16(kSettingsSection);
    for (qint32 i = 0; i < count; ++i) {
        const std::optional<SettingsStore::Value> value = settings_.read(section, entryKey(i));
        if (!value) {
            break;
        }
        const QString* entry = std::get_if<QString>(&*value);
        if (entry && !isRetired(*entry) && !entry->trimmed().isEmpty()) {
            entries_.append(*entry);
        }
    }
    for (const QString& line : builtInLines()) {
        const bool present = std::any_of(entries_.cbegin(), entries_.cend(), [&](const QString& e) {
            // The whole line is compared, so a built-in whose name or URL was edited counts as
            // absent and its original form is appended again on the next opening.
            return text::equalsFoldAscii(e.trimmed(), line);
        });
        if (!present) {
            entries_.append(line);
        }
    }
    rebuildRows();
    const qint32 stored = kSelectionSetting.get(settings_);
    const QString storedName = kSelectionNameSetting.get(settings_);
    const qsizetype named = storedName.isEmpty() ? -1 : rows_.indexOf(storedName);
    // The name wins over the number: with stored row 4 and a stored name now found at row 2, row 2
    // is selected. If neither fits, the first row is taken; -1 stands for an empty list.
    select(rows_.isEmpty()                        ? -1
           : named >= 0                           ? int(named)
           : stored >= 0 && stored < rows_.size() ? int(stored)
                                                  : 0);
}

void DropListCatalog::rebuildRows() {
    rows_.clear();
    rowEntries_.clear();
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        if (const std::optional<DropListEntry> e = parse(entries_[i])) {
            rows_.append(e->name);
            rowEntries_.append(i);
        }
    }
}

void DropListCatalog::select(int row) {
    if (row < 0 || row >= rows_.size()) {
        selected_ = -1;
        fields_ = {};
        downloadEnabled_ = false;
        return;
    }
    selected_ = row;
    // Every row's entry is well-formed.
    fields_ = *parse(entries_[rowEntries_[row]]);
    downloadEnabled_ = true;
}

std::optional<QString> DropListCatalog::findClash(const DropListEntry& entry,
                                                  qsizetype skipEntry) const {
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        // skipEntry is an index into entries_, not a row; -1 matches no entry, so a new one is
        // compared with the full list.
        if (i == skipEntry) {
            continue;
        }
        const std::optional<DropListEntry> other = parse(entries_[i]);
        if (!other) {
            continue;
        }
        if (text::equalsFoldAscii(entry.url, other->url)) {
            return translated(kUrlTaken).arg(other->name);
        }
        if (text::equalsFoldAscii(entry.name, other->name)) {
            return translated(kNameTaken);
        }
        // Downloads share one folder, so two lists with the same file name would overwrite each
        // other's file.
        if (text::equalsFoldAscii(entry.fileName, other->fileName)) {
            return translated(kFileNameTaken).arg(other->name);
        }
    }
    return std::nullopt;
}

bool DropListCatalog::checkFields(qsizetype skipEntry) {
    std::optional<QString> message;
    // The first failing test decides the message. A name such as A;B passes this one but makes a
    // line of four fields, which parse() refuses.
    if (!isPlainFileName(fields_.fileName)) {
        message = translated(kNotPlainFileName);
    } else if (!parse(fields_.line())) {
        // It would be stored but could never be shown, picked or removed again.
        message = translated(kNotOneEntry);
    } else {
        message = findClash(fields_, skipEntry);
    }
    if (message) {
        interaction_.showMessage(*message);
    }
    return !message;
}

void DropListCatalog::addNew() {
    // Empty fields are ruled out before checkFields(): parse() skips them, so the name a;b with an
    // empty URL would still count as three fields.
    if (fields_.name.isEmpty() || fields_.url.isEmpty() || fields_.fileName.isEmpty() ||
        !checkFields(-1)) {
        return;
    }
    entries_.append(fields_.line());
    rebuildRows();
    select(int(rows_.size()) - 1);
    saveEntries();
}

void DropListCatalog::updateCurrent() {
    if (fields_.name.isEmpty() || fields_.url.isEmpty() || fields_.fileName.isEmpty() ||
        selected_ < 0) {
        return;
    }
    // The entry's own index is passed on so that it does not clash with itself.
    const qsizetype entry = rowEntries_[selected_];
    if (!checkFields(entry)) {
        return;
    }
    entries_[entry] = fields_.line();
    rebuildRows();
    // The new line parses as the old one did, so the rows keep their positions.
    select(selected_);
    saveEntries();
}

void DropListCatalog::deleteSelected() {
    if (selected_ < 0) {
        return;
    }
    entries_.removeAt(rowEntries_[selected_]);
    rebuildRows();
    // Moves to the row above: deleting row 3 selects row 2, and deleting row 0 selects the new
    // first row.
    select(rows_.isEmpty() ? -1 : std::max(selected_ - 1, 0));
    saveEntries();
}

void DropListCatalog::saveEntries() {
    kCountSetting.set(settings_, qint32(entries_.size()));
    // After a deletion the key past the new count is not cleared here; open() stops at the count
    // and does not read it.
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        settings_.writeSettingString(QString::fromUtf16(kSettingsSection), entryKey(i),
                                     entries_[i].trimmed());
    }
}

bool DropListCatalog::accept(bool downloadRunning) {
    // Saved before the running download is looked at, so edits and selection are kept even when
    // the answer is false.
    saveEntries();
    storeSelection();
    if (downloadRunning) {
        interaction_.showMessage(translated(kDownloadInProgress));
        return false;
    }
    return true;
}

void DropListCatalog::storeSelection() {
    kSelectionSetting.set(settings_, selected_);
    // With nothing selected, -1 and an empty name are stored, and open() then takes the first row
    // if there is one.
    kSelectionNameSetting.set(settings_, selected_ >= 0 ? rows_.value(selected_) : QString());
}

}  // namespace zantry

/*
 * Holds an editable copy of the dictionary settings. The constructor reads the choice and custom
 * file of each source by row, and merges the used and unused extra files into one sorted list with
 * a check mark; save() parts that list again by the mark. Apart from the model, builtInListText()
 * loads one built-in list into a dictionary of its own and returns it as text.
 */
#include "words/run/DictionarySetupModel.h"

#include <QFileInfo>

#include "app/Progress.h"
#include "app/PromptForFile.h"
#include "core/TextRules.h"

namespace zantry {

namespace {

// These values are also indexes into choices(), so both must keep the same order: save() writes
// the text found at the stored index.
enum Choice { Default = 0, None = 1, Custom = 2 };

const DictionarySource& sourceFor(BuiltInList list) {
    for (const DictionarySource& source : kDictionarySources) {
        if (source.builtIn == list) {
            return source;
        }
    }
    // The fallback to the first source means that the pointers in rows() are not null.
    return kDictionarySources[0];
}

QStringList splitPaths(const QString& value) {
    return text::splitAtSeparators(value.trimmed(), u"\r\n;\t,|");
}

// Ends each path with a line feed, giving "a\nb\n" for two; splitPaths() trims the last one before
// it splits.
QString joinedPaths(const QList<DictionarySetupModel::Extra>& extras, bool checked) {
    QString out;
    for (const DictionarySetupModel::Extra& extra : extras) {
        if (extra.checked == checked) {
            out += extra.path + u'\n';
        }
    }
    return out;
}

}  // namespace

const std::array<DictionarySetupModel::Row, DictionarySetupModel::kSourceCount>&
DictionarySetupModel::rows() {
    // The row number links these entries to choice_ and file_. Settings are read and written
    // through the row's source, so the order here does not affect what is stored.
    static const std::array<Row, kSourceCount> kRows{{
        {ZANTRY_TR_NOOP("Main Dictionary: "), &sourceFor(BuiltInList::Main)},
        {ZANTRY_TR_NOOP("Tech Dictionary: "), &sourceFor(BuiltInList::Tech)},
        {ZANTRY_TR_NOOP("Names Dictionary: "), &sourceFor(BuiltInList::Names)},
        {ZANTRY_TR_NOOP("Places Dictionary: "), &sourceFor(BuiltInList::Places)},
        {ZANTRY_TR_NOOP("Acronyms: "), &sourceFor(BuiltInList::Acronyms)},
        {ZANTRY_TR_NOOP("Brand Names:"), &sourceFor(BuiltInList::Brands)},
    }};
    return kRows;
}

const QStringList& DictionarySetupModel::choices() {
    // Stored as they stand: the loader compares them, so they are never translated.
    static const QStringList kChoices{QStringLiteral("Default"), QStringLiteral("None"),
                                      QStringLiteral("Custom")};
    return kChoices;
}

DictionarySetupModel::DictionarySetupModel(const SettingsStore& settings) {
    for (int row = 0; row < kSourceCount; ++row) {
        const DictionarySource& source = *rows()[row].source;
        const QString stored = source.choice.get(settings);
        // The loader reads every choice but "Default" and "None" as a custom file, so an
        // unknown one ("Custom2", or an empty value) shows as what it loads.
        choice_[row] = Custom;
        for (int i = 0; i < choices().size(); ++i) {
            if (text::equalsFoldAscii(stored, choices().at(i))) {
                choice_[row] = i;
            }
        }
        file_[row] = source.customFile.get(settings);
    }
    for (const QString& path : splitPaths(kExtraDictionariesSetting.get(settings))) {
        insertSorted({path, true});
    }
    for (const QString& path : splitPaths(kUnusedDictionariesSetting.get(settings))) {
        insertSorted({path, false});
    }
}

bool DictionarySetupModel::exportEnabled(int row) const {
    return choice_[row] == Default;
}

bool DictionarySetupModel::customFileEnabled(int row) const {
    return choice_[row] != Default && choice_[row] != None;
}

int DictionarySetupModel::insertSorted(Extra extra) {
    qsizetype at = 0;
    // Relies on the list being sorted already. With <= an equal path goes after those present; "b"
    // put between "a" and "c" returns 1.
    while (at < extras_.size() && text::compareFoldAscii(extras_.at(at).path, extra.path) <= 0) {
        ++at;
    }
    extras_.insert(at, std::move(extra));
    return int(at);
}

int DictionarySetupModel::addExtra(const QString& path) {
    for (qsizetype i = 0; i < extras_.size(); ++i) {
        // A path already listed keeps its check mark.
        if (text::equalsFoldAscii(extras_.at(i).path, path)) {
            return int(i);
        }
    }
    return insertSorted({path, false});
}

int DictionarySetupModel::removeExtra(int row) {
    if (row < 0 || row >= extras_.size()) {
        return -1;
    }
    extras_.removeAt(row);
    if (extras_.isEmpty()) {
        return -1;
    }
    // Removing row 2 selects row 1; removing row 0 selects the row that moved up into its place.
    return row > 0 ? row - 1 : 0;
}

void DictionarySetupModel::setExtraChecked(int row, bool checked) {
    if (row >= 0 && row < extras_.size()) {
        extras_[row].checked = checked;
    }
}

void DictionarySetupModel::save(SettingsStore& settings) const {
    for (int row = 0; row < kSourceCount; ++row) {
        const DictionarySource& source = *rows()[row].source;
        // An unknown stored choice such as "Custom2" was read as Custom and is written back as
        // "Custom". The index must lie within choices().
        source.choice.set(settings, choices().at(choice_[row]));
        // Written whatever the choice is, so a custom path outlives a switch to "Default" or
        // "None".
        source.customFile.set(settings, file_[row]);
        const QFileInfo info(file_[row]);
        if (!file_[row].isEmpty() && info.isFile()) {
            rememberFileFolder(settings, info.absoluteFilePath(), kTextFilesExtension);
        }
    }
    kExtraDictionariesSetting.set(settings, joinedPaths(extras_, true));
    kUnusedDictionariesSetting.set(settings, joinedPaths(extras_, false));
}

QString builtInListText(BuiltInList list, Progress& progress) {
    progress.setProgressMessage(translated(kConvertingList));
    progress.setProgress(0);
    Dictionary dictionary;
    dictionary.loadBuiltInList(list, ListKind::Words);
    const QStringList& words = dictionary.words();
    QString out;
    ReportClock clock;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (clock.due(i)) {
            progress.setProgress(int(qint64(i) * 100 / words.size()));
            if (progress.takeCancel()) {
                // Drops the text built so far, so a cancelled export cannot pass for a shorter
                // list. An empty list gives the same empty result.
                return {};
            }
        }
        out += words.at(i);
        out += u'\n';
    }
    return out;
}

}  // namespace zantry

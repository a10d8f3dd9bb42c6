/*
 * Runs one of four actions on the filter-set store, which is loaded from its file into memory for
 * each call. The action, its flags and the number of names are checked first, then the file is
 * locked if it will be written, then loaded. list and show print from the loaded store and return
 * early. save and delete change the store in memory and share the single write at the end of run,
 * so until that write succeeds the change has not been stored.
 */
#include "cli/FilterSetsCommand.h"

#include <QCommandLineParser>

#include <optional>
#include <utility>

#include "cli/CliContext.h"
#include "cli/FilterCriteriaOptions.h"
#include "cli/ResultWriter.h"
#include "core/KeptFileLock.h"
#include "filter/FilterSetStore.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

namespace {

// Values hold CR LF between list items; escaping keeps one value per line.
QString escapeValue(QString text) {
    // The backslash must be doubled first. A line feed then becomes \n with one backslash; were it
    // replaced before, the backslash just added would be doubled too and the output would read
    // \\n, the same as a stored backslash followed by an n.
    return text.replace(u'\\', u"\\\\"_s).replace(u'\r', u"\\r"_s).replace(u'\n', u"\\n"_s);
}

// Known columns read the way the filter reads them; others as stored.
std::optional<QString> valueText(const QString& column, const FilterSettings& v,
                                 bool excludeTldLength) {
    using namespace filterkey;
    // Column names match the known keys in any letter case, so a column stored as a case variant
    // of a key is still read as that key.
    const auto is = [&](const char16_t* key) {
        return column.compare(QString::fromUtf16(key), Qt::CaseInsensitive) == 0;
    };
    const std::pair<const char16_t*, qint32> numbers[] = {
        {kMinLength, v.minLength},
        {kMaxLength, v.maxLength},
        {kRepeatedCharCheck, v.repeatedCharCheck},
        {kUseWordAtStart, v.useWordAtStart},
        {kUseWordAnywhere, v.useWordAnywhere},
        {kUseWordAtEnd, v.useWordAtEnd},
        {kExactMatch, v.exactMatch},
        {kIdnMode, v.idnMode},
        {kExcludeTldLength, excludeTldLength ? 1 : 0},
    };
    for (const auto& [key, n] : numbers) {
        if (is(key)) {
            return QString::number(n);
        }
    }
    const std::pair<const char16_t*, const QString*> texts[] = {
        {kWantedTlds, &v.wantedTlds},         {kWordAnywhere, &v.wordAnywhere},
        {kWordAtStart, &v.wordAtStart},       {kWordAtEnd, &v.wordAtEnd},
        {kIgnoreAnywhere, &v.ignoreAnywhere}, {kIgnoreAtStart, &v.ignoreAtStart},
        {kIgnoreAtEnd, &v.ignoreAtEnd},       {kUnwantedCharacters, &v.unwantedCharacters},
    };
    for (const auto& [key, s] : texts) {
        if (is(key)) {
            return *s;
        }
    }
    // No value tells the caller that the column is unknown, which differs from a known column
    // whose text is empty.
    return std::nullopt;
}

// Each line gets its own LF, the last included; an empty list gives an empty text.
int writeLines(CliContext& ctx, const QStringList& lines) {
    QString text;
    for (const QString& line : lines) {
        text += line + u'\n';
    }
    return writeResult(ctx, text);
}

}  // namespace

QString FilterSetsCommand::summary() const {
    return u"list, show, save or delete the filter sets of the data directory"_s;
}

void FilterSetsCommand::declare(QCommandLineParser& parser) const {
    parser.setApplicationDescription(
        u"  zantry-cli filtersets list\n"
        "      Prints the set names in store order, one per line.\n"
        "  zantry-cli filtersets show NAME\n"
        "      Prints each value of the set as \"Key: value\" (CR, LF and \\ escaped).\n"
        "  zantry-cli filtersets save NAME [CRITERIA]\n"
        "      Creates the set from the current filter settings, or updates the existing\n"
        "      set, with the criteria flags applied over them.\n"
        "  zantry-cli filtersets delete NAME\n"
        "      Deletes the set (never \"Default Work Set\").\n"
        "Names compare exactly (case-sensitive). An unknown set name exits with status 2.\n"_s +
        QString::fromUtf16(kFilterListsNote));
    addFilterCriteriaOptions(parser);
    parser.addPositionalArgument(u"action"_s, u"list, show, save or delete."_s,
                                 u"list|show|save|delete"_s);
    parser.addPositionalArgument(u"name"_s, u"The set's name (not for list)."_s, u"[NAME]"_s);
}

int FilterSetsCommand::run(CliContext& ctx, const QCommandLineParser& args) {
    // A copy, because takeFirst removes the action and leaves just the names to be counted below.
    QStringList words = args.positionalArguments();
    if (words.isEmpty()) {
        return ctx.usageError(u"filtersets: missing action (list, show, save or delete)."_s);
    }
    const QString action = words.takeFirst();
    const bool save = action == u"save";
    if (action != u"list" && action != u"show" && !save && action != u"delete") {
        return ctx.usageError(u"filtersets: unknown action '%1'."_s.arg(action));
    }

    // Flags are checked before the store is touched so that a usage error changes nothing.
    if (save) {
        // The probe values are thrown away; the pass is there to find a bad number or --idn value
        // while nothing is locked or loaded.
        FilterSettings probe;
        bool probeExclude = false;
        if (const QString error = applyFilterCriteria(args, probe, probeExclude);
            !error.isEmpty()) {
            return ctx.usageError(u"filtersets save: %1"_s.arg(error));
        }
    } else if (const QString flag = firstFilterCriterion(args); !flag.isEmpty()) {
        return ctx.usageError(u"filtersets %1: unknown option '%2'."_s.arg(action, flag));
    }
    // list takes no name and the other actions take exactly one. An empty name is refused as well,
    // and first() is called only after the count has proved that there is a word.
    const qsizetype wanted = action == u"list" ? 0 : 1;
    if (words.size() != wanted || (wanted == 1 && words.first().isEmpty())) {
        return ctx.usageError(wanted == 0 ? u"filtersets list: takes no arguments."_s
                                          : u"filtersets %1: give one set NAME."_s.arg(action));
    }

    const QString path = filterSetsFilePath(ctx.dataDirectory());
    // A save or delete holds the store from its read to its write, so that a set another
    // process saves meanwhile is not written over.
    std::optional<KeptFileLock> lock;
    // The lock sits in an optional declared outside this block so that it lasts until run returns,
    // past the write at the end. list and show leave it empty and take no lock.
    if (save || action == u"delete") {
        lock.emplace(path);
        if (!lock->isLocked()) {
            ctx.message(lock->errorMessage());
            return kExitFileError;
        }
    }
    FilterSetStore store;
    const FilterSetLoadResult loaded = store.load(path);
    if (!loaded.ok) {
        ctx.message(loaded.message);
        return kExitFileError;
    }
    if (action == u"list") {
        return writeLines(ctx, store.names());
    }

    const QString name = words.first();
    // The default set is protected in any letter case, although names are otherwise matched
    // exactly. The test comes before the lookup, so a case variant gets this message even when no
    // set has that spelling.
    if (action == u"delete" && name.compare(kDefaultWorkSetName, Qt::CaseInsensitive) == 0) {
        ctx.message(u"Can't delete default set"_s);
        return kExitUsage;
    }
    // Taken before addSet can add the name, so that save can still tell an update from a new set.
    const bool exists = store.contains(name);
    if (!exists && !save) {
        return ctx.usageError(u"filtersets %1: no set named '%2'."_s.arg(action, name));
    }
    if (action == u"show") {
        FilterSettings v;
        bool exclude = false;
        store.readSet(name, v, exclude);
        // The name is printed first wherever its column stands in the table; the loop then skips
        // that column so it does not appear twice.
        QStringList lines{u"%1: %2"_s.arg(QString::fromUtf16(filterkey::kName), name)};
        const PivotedTable& table = store.table();
        for (int c = 0; c < table.columnCount(); ++c) {
            const QString column = table.getColumnName(c);
            if (column.compare(QString::fromUtf16(filterkey::kName), Qt::CaseInsensitive) == 0) {
                continue;
            }
            // The argument of value_or is evaluated for known columns too, so the stored text is
            // looked up each time and used only when valueText has no answer.
            const QString value = valueText(column, v, exclude)
                                      .value_or(table.getValueText(store.find(name), column));
            lines.append(u"%1: %2"_s.arg(column, escapeValue(value)));
        }
        return writeLines(ctx, lines);
    }

    if (save) {
        // An existing set keeps what the flags don't change; a new one starts from the
        // current filter settings.
        FilterSettings flagged = loadFilterSettings(ctx.settings());
        bool flaggedExclude = storedExcludeTldLength(ctx.settings());
        if (exists) {
            store.readSet(name, flagged, flaggedExclude);
        } else {
            store.addSet(name);
        }
        // For an existing set with lengths 5 to 20, "save NAME --max 10" stores 5 to 10. The
        // result needs no check, as the probe above has already accepted these flags.
        applyFilterCriteria(args, flagged, flaggedExclude);
        store.storeValues(name, flagged, flaggedExclude);
    } else {
        store.deleteSet(name);
    }
    // Both changing actions end here with the lock still held. On failure the file error status is
    // returned and the changed store is dropped with this call.
    if (!store.save(path)) {
        ctx.message(u"The filter sets could not be saved to %1."_s.arg(path));
        return kExitFileError;
    }
    return kExitOk;
}

}  // namespace zantry::cli

/*
 * Streams a list through a compiled filter and writes the accepted entries, rewritten when a
 * post-processing option is on. Settings are layered: the stored values or a named set first, then
 * the flags of the command line. ListStream drives the work through two callbacks, one for blocks
 * of ASCII lines and one for single entries, and both must agree on what passes, so a change to
 * one belongs in the other too. The callbacks borrow locals of run by reference and can't be used
 * after it returns.
 */
#include "cli/FilterCommand.h"

#include <QCommandLineParser>

#include <cstring>

#include "cli/CliContext.h"
#include "cli/FilterCriteriaOptions.h"
#include "cli/ListStream.h"
#include "filter/FilterEngine.h"
#include "filter/FilterSetStore.h"
#include "filter/PostFilter.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

void addPostFilterOptions(QCommandLineParser& parser) {
    parser.addOption({u"strip-tlds"_s, u"Keep only the part before the first dot."_s});
    parser.addOption({u"add-start"_s, u"Put TEXT in front of every accepted name."_s, u"TEXT"_s});
    parser.addOption({u"add-end"_s,
                      u"Append TEXT (a TEXT starting with '.' only to names without a dot)."_s,
                      u"TEXT"_s});
}

// Flags can only switch an option on or replace its text. One that is not given leaves the stored
// option as it was, so a stored strip or added word stays in force without its flag.
void applyPostFilterFlags(const QCommandLineParser& parser, PostFilterOptions& post) {
    if (parser.isSet(u"strip-tlds"_s)) {
        post.stripTlds = true;
    }
    if (parser.isSet(u"add-start"_s)) {
        post.useAddWordAtStart = true;
        post.addWordAtStart = parser.value(u"add-start"_s);
    }
    if (parser.isSet(u"add-end"_s)) {
        post.useAddWordAtEnd = true;
        post.addWordAtEnd = parser.value(u"add-end"_s);
    }
}

bool loadFilterSets(CliContext& ctx, FilterSetStore& store) {
    const FilterSetLoadResult loaded = store.load(filterSetsFilePath(ctx.dataDirectory()));
    if (!loaded.ok) {
        ctx.message(loaded.message);
    }
    return loaded.ok;
}

QString FilterCommand::summary() const {
    return QStringLiteral("filter a list with the current settings or a stored set");
}

void FilterCommand::declare(QCommandLineParser& parser) const {
    parser.setApplicationDescription(
        u"Prints the entries of the list that pass the filter, post-processed, in order.\n"
        "Without --set the current filter settings of the settings store apply; with --set\n"
        "the stored set's values do. Criteria flags given override either; the\n"
        "post-processing flags apply over the stored post-processing options.\n"_s +
        QString::fromUtf16(kFilterListsNote));
    parser.addOption({u"set"_s, u"Filter with the stored filter set NAME."_s, u"NAME"_s});
    addFilterCriteriaOptions(parser);
    addPostFilterOptions(parser);
    parser.addPositionalArgument(u"file"_s, u"The list to filter; - or none reads stdin."_s,
                                 u"[FILE|-]"_s);
}

int FilterCommand::run(CliContext& ctx, const QCommandLineParser& args) {
    // A first pass over throwaway values finds a bad flag before anything is read.
    FilterSettings scratch;
    bool scratchExclude = false;
    if (const QString error = applyFilterCriteria(args, scratch, scratchExclude);
        !error.isEmpty()) {
        return ctx.usageError(error);
    }
    const QStringList files = args.positionalArguments();
    if (files.size() > 1) {
        return ctx.usageError(u"filter: give at most one list file."_s);
    }
    const QString path = files.value(0, u"-"_s);
    PostFilterOptions post = loadPostFilterOptions(ctx.settings());
    applyPostFilterFlags(args, post);
    const bool haveSet = args.isSet(u"set"_s);
    const QString setName = args.value(u"set"_s);

    FilterSettings values;
    bool excludeTldLength = false;
    if (haveSet) {
        FilterSetStore store;
        if (!loadFilterSets(ctx, store)) {
            return kExitFileError;
        }
        if (!store.readSet(setName, values, excludeTldLength)) {
            return ctx.usageError(u"No filter set named '%1'."_s.arg(setName));
        }
    } else {
        values = loadFilterSettings(ctx.settings());
        excludeTldLength = storedExcludeTldLength(ctx.settings());
    }
    // The flags go last so that they win: a set with a minimum of 3 and --min 5 filters with 5.
    // The returned complaint is ignored because the same flags already passed the first pass.
    applyFilterCriteria(args, values, excludeTldLength);

    // Every test and rewrite looks at one entry alone, so the list streams through.
    const CompiledFilter filter = CompiledFilter::compile(values, excludeTldLength);
    const bool rewrite = post.anyOn();
    // One buffer serves every rewritten entry, so its text is good only until the next entry is
    // rewritten.
    QString rewritten;
    ListStream stream(ctx, translated(kExtractingData));
    // The result is printed all the same; the desktop's word on it goes to stderr.
    stream.setBeforeFinish([&](const StreamCounts& counts) {
        if (const QString said = filterOutcomeMessage(counts.in, counts.out, post);
            !said.isEmpty()) {
            ctx.message(said);
        }
    });
    const auto acceptedEntry = [&](QStringView entry, ListEncoder& out) {
        if (rewrite) {
            post.apply(entry, rewritten);
            out.appendEntry(rewritten);
        } else {
            out.appendEntry(entry);
        }
    };
    // Lines of plain ASCII are decided on their bytes, and the ones kept are copied out as
    // they stand, a run of neighbours at a time.
    stream.setAsciiRule([&](QByteArrayView lines, qsizetype, ListEncoder& out) {
        // kept marks the start of the run not yet copied and p the line being judged. With no
        // rewriting and lines "aa", "bb", "cc" of which "bb" fails, p reaches 3 with one line
        // kept; the failure copies bytes 0 to 3 and moves kept to 6, and the call after the loop
        // copies bytes 6 to 9. The search for LF is not checked for null, so each line of the
        // block, the last included, has to end with one.
        const char* p = lines.data();
        const char* const end = p + lines.size();
        const char* kept = p;
        const auto flushKept = [&](const char* upTo, qsizetype count) {
            if (upTo > kept) {
                std::memcpy(out.appendAsciiLinesRoom(upTo - kept, count), kept,
                            size_t(upTo - kept));
            }
        };
        qsizetype keptLines = 0;
        while (p < end) {
            const char* lf = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
            const QByteArrayView entry(p, lf - p);
            const bool accepted = filter.acceptsAscii(entry);
            if (accepted && !rewrite) {
                ++keptLines;
            } else {
                // The run before this line goes out first, which keeps the output in input order.
                // With rewriting on, kept equals p at this point, so the call copies nothing and
                // each accepted line takes the path through acceptedEntry.
                flushKept(p, keptLines);
                keptLines = 0;
                kept = lf + 1;
                if (accepted) {
                    // ASCII bytes read as Latin-1 give the same characters, and the temporary
                    // string lives until the call returns.
                    acceptedEntry(QString::fromLatin1(entry), out);
                }
            }
            p = lf + 1;
        }
        flushKept(end, keptLines);
    });
    return stream.run(path, [&](QStringView entry, ListEncoder& out) {
        if (filter.accepts(entry)) {
            acceptedEntry(entry, out);
        }
    });
}

}  // namespace zantry::cli

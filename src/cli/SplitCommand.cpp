#include "cli/SplitCommand.h"

#include <QCommandLineParser>

#include "cli/CliContext.h"
#include "cli/ListStream.h"
#include "cli/ListText.h"
#include "cli/ResultWriter.h"
#include "cli/TerminalProgress.h"
#include "commands/CommandLayer.h"
#include "core/DomainList.h"
#include "words/Dictionary.h"
#include "words/DictionarySettings.h"
#include "words/NameSplitter.h"
#include "words/SplitIntoWords.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

namespace {

// A word-count limit as the options dialog's slider allows it.
bool parseLimit(const QString& text, int lowest, qint32& value) {
    // The limit is stored only on success, so a refused text leaves value as it was. With lowest
    // 1, the texts 1 to 5 pass and 0 or 6 fail; with lowest 0, the text 0 passes too.
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < lowest || n > 5) {
        return false;
    }
    value = n;
    return true;
}

}  // namespace

QString SplitCommand::summary() const {
    return u"split names into dictionary words"_s;
}

void SplitCommand::declare(QCommandLineParser& parser) const {
    parser.setApplicationDescription(
        u"Splits each name of the list into dictionary words, as Split into Words does, and\n"
        "prints one row per name: the words, the TLD, and a mark after an escaped line feed\n"
        "(\\n! not split or outside the word-count range, \\n* a one-letter word). The\n"
        "stored split options and dictionary settings apply; the flags override them."_s);
    parser.addOption({u"hide-unsplit"_s, u"Drop names that do not split or miss the range."_s});
    parser.addOption({u"no-highlight"_s, u"Do not mark unsplit names and one-letter words."_s});
    parser.addOption({u"no-keywords"_s, u"Join the words without spaces."_s});
    parser.addOption({u"no-tld"_s, u"Leave the TLD off."_s});
    parser.addOption({u"min-words"_s, u"Fewest words of a split, 1 to 5."_s, u"N"_s});
    parser.addOption({u"max-words"_s, u"Most words of a split, 0 (no limit) to 5."_s, u"N"_s});
    parser.addOption({u"sort"_s, u"Sort on word count: none, asc or desc."_s, u"none|asc|desc"_s});
    parser.addOption({u"mode"_s, u"documented (shortest first word) or ranked (commonest words)."_s,
                      u"documented|ranked"_s});
    parser.addPositionalArgument(u"file"_s, u"The list to split; - or none reads stdin."_s,
                                 u"[FILE|-]"_s);
}

int SplitCommand::run(CliContext& ctx, const QCommandLineParser& args) {
    const QStringList files = args.positionalArguments();
    if (files.size() > 1) {
        return ctx.usageError(u"split: give at most one list file."_s);
    }
    SplitOptions options = SplitOptions::load(ctx.settings());
    if (args.isSet(u"hide-unsplit"_s)) {
        options.hideUnsplit = true;
    }
    if (args.isSet(u"no-highlight"_s)) {
        options.highlightUnsplit = false;
    }
    if (args.isSet(u"no-keywords"_s)) {
        options.showAsKeywords = false;
    }
    if (args.isSet(u"no-tld"_s)) {
        options.showTlds = false;
    }
    if (args.isSet(u"min-words"_s) &&
        !parseLimit(args.value(u"min-words"_s), 1, options.minWords)) {
        return ctx.usageError(u"split: --min-words takes a number from 1 to 5."_s);
    }
    if (args.isSet(u"max-words"_s) &&
        !parseLimit(args.value(u"max-words"_s), 0, options.maxWords)) {
        return ctx.usageError(u"split: --max-words takes a number from 0 to 5."_s);
    }
    if (args.isSet(u"sort"_s)) {
        const QString sort = args.value(u"sort"_s);
        if (sort == u"none") {
            options.sortAfterSplit = SplitOptions::NoSort;
        } else if (sort == u"asc") {
            options.sortAfterSplit = SplitOptions::AscendingWordCount;
        } else if (sort == u"desc") {
            options.sortAfterSplit = SplitOptions::DescendingWordCount;
        } else {
            return ctx.usageError(u"split: --sort takes none, asc or desc."_s);
        }
    }

    if (args.isSet(u"mode"_s)) {
        const QString mode = args.value(u"mode"_s);
        if (mode == u"documented") {
            options.splitMode = SplitOptions::Documented;
        } else if (mode == u"ranked") {
            options.splitMode = SplitOptions::Ranked;
        } else {
            return ctx.usageError(u"split: --mode takes documented or ranked."_s);
        }
    }

    const QString path = files.value(0, u"-"_s);
    if (options.sortAfterSplit == SplitOptions::NoSort) {
        // Without a sort each row depends on its own name only, so the list streams through.
        Dictionary dictionary;
        loadDictionaries(dictionary, ctx.settings());
        NameSplitter splitter(dictionary, options.mode());
        ListStream stream(ctx, translated(kExtractingWords));
        stream.setBeforeFinish([&ctx](const StreamCounts& counts) {
            if (counts.out == 0) {
                ctx.message(QString::fromUtf16(kOutputIsEmpty));
            }
        });
        return stream.run(path, [&](QStringView entry, ListEncoder& out) {
            if (const std::optional<QString> row = splitRow(entry, splitter, dictionary, options)) {
                out.appendEntry(*row);
            }
        });
    }
    DomainList list;
    if (const QString error = readListFile(path, ctx.in(), list); !error.isEmpty()) {
        ctx.message(error);
        return kExitFileError;
    }
    Dictionary dictionary;
    loadDictionaries(dictionary, ctx.settings());
    DomainList rows;
    {
        TerminalProgress progress(ctx.err(), ctx.progressWanted());
        progress.createProgress();
        progress.setProgress(0);
        progress.setProgressMessage(translated(kExtractingWords));
        rows = splitEntries(list, dictionary, options, progress);
        progress.closeProgress();
    }
    // The empty result is printed all the same; the desktop's word on it goes to stderr.
    if (rows.isEmpty()) {
        ctx.message(QString::fromUtf16(kOutputIsEmpty));
    }
    return writeResult(ctx, rows);
}

}  // namespace zantry::cli

#include "cli/FilterCommand.h"

#include "cli/CliContext.h"
#include "cli/FilterCriteriaOptions.h"
#include "cli/ListText.h"
#include "cli/TerminalProgress.h"
#include "core/DomainList.h"
#include "filter/FilterEngine.h"
#include "filter/FilterSetStore.h"
#include "filter/PostFilter.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

QString applyPostFilterFlags(QStringList& args, PostFilterOptions& post) {
    QStringList rest;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--strip-tlds") {
            post.stripTlds = true;
        } else if (a == u"--add-start" || a == u"--add-end") {
            if (i + 1 >= args.size()) {
                return u"Option %1 needs a value."_s.arg(a);
            }
            const bool start = a == u"--add-start";
            (start ? post.useAddWordAtStart : post.useAddWordAtEnd) = true;
            (start ? post.addWordAtStart : post.addWordAtEnd) = args[++i];
        } else {
            rest.append(a);
        }
    }
    args = rest;
    return {};
}

QString postFilterUsage() {
    return QStringLiteral(
        "Post-processing (over the stored options):\n"
        "  --strip-tlds                 keep only the part before the first dot\n"
        "  --add-start TEXT             put TEXT in front of every accepted name\n"
        "  --add-end TEXT               append TEXT (a TEXT starting with '.' only to names\n"
        "                               without a dot)\n");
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

QString FilterCommand::usage() const {
    return QStringLiteral(
               "Usage: zantry-cli filter [--set NAME] [CRITERIA] [POST] [FILE|-]\n"
               "Prints the entries of the list that pass the filter, post-processed, in order.\n"
               "Without --set the current filter settings of the settings store apply; with\n"
               "--set the stored set's values do. Criteria given override either.\n\n") +
           filterCriteriaUsage() + postFilterUsage();
}

int FilterCommand::run(CliContext& ctx, const QStringList& args) {
    // A first pass with throwaway values separates the criteria from the rest.
    FilterSettings scratch;
    bool scratchExclude = false;
    const FilterCriteriaParse criteria = applyFilterCriteria(args, scratch, scratchExclude);
    if (!criteria.error.isEmpty()) {
        return ctx.usageError(criteria.error);
    }
    QStringList rest = criteria.rest;
    PostFilterOptions post = loadPostFilterOptions(ctx.settings());
    if (const QString error = applyPostFilterFlags(rest, post); !error.isEmpty()) {
        return ctx.usageError(error);
    }
    QString setName;
    bool haveSet = false;
    QString path = QStringLiteral("-");
    bool havePath = false;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QString& a = rest[i];
        if (a == u"--set") {
            if (i + 1 >= rest.size()) {
                return ctx.usageError(u"Option --set needs a value."_s);
            }
            setName = rest[++i];
            haveSet = true;
        } else if (a.startsWith(u'-') && a != u"-") {
            return ctx.usageError(u"filter: unknown option '%1'."_s.arg(a));
        } else if (havePath) {
            return ctx.usageError(u"filter: give at most one list file."_s);
        } else {
            path = a;
            havePath = true;
        }
    }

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
    applyFilterCriteria(args, values, excludeTldLength);

    DomainList list;
    if (const QString error = readListFile(path, ctx.in(), list); !error.isEmpty()) {
        ctx.message(error);
        return kExitFileError;
    }
    DomainList accepted;
    {
        TerminalProgress progress(ctx.err(), ctx.progressWanted());
        progress.createProgress();
        progress.setProgress(0);
        progress.setProgressMessage(QString::fromUtf16(kExtractingData));
        accepted =
            filterEntries(list, CompiledFilter::compile(values, excludeTldLength), post, progress);
        progress.closeProgress();
    }

    QIODevice* out = ctx.output();
    if (!out) {
        return kExitFileError;
    }
    if (!writeList(*out, accepted)) {
        ctx.message(u"Failed to write the output."_s);
        return kExitFileError;
    }
    return ctx.finishOutput() ? kExitOk : kExitFileError;
}

}  // namespace zantry::cli

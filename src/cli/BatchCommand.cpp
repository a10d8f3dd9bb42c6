/*
 * Filters one list through several stored filter sets and writes a text file for each. run()
 * checks the arguments and set names, reads the list into memory, creates the folder, and then
 * compiles, filters and writes set by set. A write failure ends the loop at once, leaving the
 * files of earlier sets in place.
 */
#include "cli/BatchCommand.h"

#include <QCommandLineParser>
#include <QDir>

#include "cli/CliContext.h"
#include "cli/FilterCommand.h"
#include "cli/ListText.h"
#include "cli/TerminalProgress.h"
#include "core/DomainList.h"
#include "core/SafeSave.h"
#include "filter/FilterEngine.h"
#include "filter/FilterSetStore.h"
#include "filter/PostFilter.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

bool isSafeOutputName(const QString& name) {
    // The ".." test looks anywhere in the name, so "a..b" is refused as well as "../a".
    if (name.isEmpty() || name.startsWith(u'.') || name.contains(u"..")) {
        return false;
    }
    for (const QChar c : name) {
        // Space (0x20) lies just above the refused range, so "my set" is accepted and becomes "my
        // set.txt".
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F) {
            return false;
        }
    }
    return true;
}

QString BatchCommand::summary() const {
    return QStringLiteral("filter a list with several stored sets, one output file each");
}

void BatchCommand::declare(QCommandLineParser& parser) const {
    parser.setApplicationDescription(
        u"Filters the list once per set, in the order given, and writes the accepted\n"
        "entries of set NAME to DIR/NAME.txt (an empty file when none pass). A set\n"
        "name that cannot be a file name there (a path separator, '..', a leading\n"
        "dot or a control character) is refused before anything runs."_s);
    parser.addOption({u"set"_s, u"A stored filter set to run (repeatable)."_s, u"NAME"_s});
    parser.addOption({u"output-dir"_s, u"The folder the output files go to."_s, u"DIR"_s});
    addPostFilterOptions(parser);
    parser.addPositionalArgument(u"file"_s, u"The list to filter; - or none reads stdin."_s,
                                 u"[FILE|-]"_s);
}

int BatchCommand::run(CliContext& ctx, const QCommandLineParser& args) {
    // A single output file cannot hold one result per set, so -o is refused rather than ignored.
    if (!ctx.options().outputFile.isEmpty()) {
        return ctx.usageError(u"batch: the output goes to --output-dir, not -o."_s);
    }
    const QStringList sets = args.values(u"set"_s);
    const QString outputDir = args.value(u"output-dir"_s);
    const QStringList files = args.positionalArguments();
    if (files.size() > 1) {
        return ctx.usageError(u"batch: give at most one list file."_s);
    }
    const QString path = files.value(0, u"-"_s);
    if (sets.isEmpty() || outputDir.isEmpty()) {
        return ctx.usageError(u"batch: give at least one --set and the --output-dir."_s);
    }
    // The stored options are loaded first and the command line's flags applied over them, so the
    // order matters. The result is shared by all sets of the run.
    PostFilterOptions post = loadPostFilterOptions(ctx.settings());
    applyPostFilterFlags(args, post);

    FilterSetStore store;
    if (!loadFilterSets(ctx, store)) {
        return kExitFileError;
    }
    // Every name is checked before any file is written, so a typo leaves nothing half done.
    for (const QString& set : sets) {
        // A name given twice passes both checks; its set is then run twice and written to the same
        // path.
        if (!isSafeOutputName(set)) {
            return ctx.usageError(
                u"batch: the set name '%1' cannot be used as a file name."_s.arg(set));
        }
        if (!store.contains(set)) {
            return ctx.usageError(u"No filter set named '%1'."_s.arg(set));
        }
    }

    DomainList list;
    // Read once, ahead of the loop, because standard input could not be read again for the second
    // set.
    if (const QString error = readListFile(path, ctx.in(), list); !error.isEmpty()) {
        ctx.message(error);
        return kExitFileError;
    }
    const QDir dir(outputDir);
    // mkpath() also succeeds when the folder already exists, so a run can be repeated into it.
    // Coming after the read, it creates no folder for a list that could not be read.
    if (!QDir().mkpath(outputDir)) {
        ctx.message(u"Cannot create the folder %1."_s.arg(QDir::toNativeSeparators(outputDir)));
        return kExitFileError;
    }
    for (const QString& set : sets) {
        // Declared inside the loop so that each set starts from fresh values and inherits nothing
        // from the one before.
        FilterSettings values;
        bool excludeTldLength = false;
        store.readSet(set, values, excludeTldLength);
        DomainList accepted;
        {
            // The inner block closes and destroys the progress display before the outcome message
            // is written, since both use stderr.
            TerminalProgress progress(ctx.err(), ctx.progressWanted());
            progress.createProgress();
            progress.setProgress(0);
            progress.setProgressMessage(translated(kExtractingData));
            accepted = filterEntries(list, CompiledFilter::compile(values, excludeTldLength), post,
                                     progress);
            progress.closeProgress();
        }
        // Each set still gets its file; the desktop's word on the result goes to stderr.
        if (const QString said = filterOutcomeMessage(list.count(), accepted.count(), post);
            !said.isEmpty()) {
            ctx.message(said);
        }
        const QString file = QDir::toNativeSeparators(dir.filePath(set + u".txt"_s));
        SafeSaveFile out(file);
        // The steps run left to right and stop at the first failure, so a list that was not fully
        // written is never committed. The three failures share one message.
        if (!out.open(QIODevice::WriteOnly) || !writeList(out, accepted) || !commitSafely(out)) {
            ctx.message(u"Cannot write %1."_s.arg(file));
            return kExitFileError;
        }
    }
    // The exit code does not depend on how many entries passed: a set that accepts nothing still
    // counts as success.
    return kExitOk;
}

}  // namespace zantry::cli

#include "cli/BatchCommand.h"

#include <QDir>
#include <QSaveFile>

#include "cli/CliContext.h"
#include "cli/FilterCommand.h"
#include "cli/ListText.h"
#include "cli/TerminalProgress.h"
#include "core/DomainList.h"
#include "filter/FilterEngine.h"
#include "filter/FilterSetStore.h"
#include "filter/PostFilter.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

bool isSafeOutputName(const QString& name) {
    if (name.isEmpty() || name.startsWith(u'.') || name.contains(u"..")) {
        return false;
    }
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F) {
            return false;
        }
    }
    return true;
}

QString BatchCommand::summary() const {
    return QStringLiteral("filter a list with several stored sets, one output file each");
}

QString BatchCommand::usage() const {
    return QStringLiteral(
               "Usage: zantry-cli batch --set NAME [--set NAME]... --output-dir DIR [POST] "
               "[FILE|-]\n"
               "Filters the list once per set, in the order given, and writes the accepted\n"
               "entries of set NAME to DIR/NAME.txt (an empty file when none pass). A set\n"
               "name that cannot be a file name there (a path separator, '..', a leading\n"
               "dot or a control character) is refused before anything runs.\n\n") +
           postFilterUsage();
}

int BatchCommand::run(CliContext& ctx, const QStringList& args) {
    QStringList rest = args;
    PostFilterOptions post = loadPostFilterOptions(ctx.settings());
    if (const QString error = applyPostFilterFlags(rest, post); !error.isEmpty()) {
        return ctx.usageError(error);
    }
    if (!ctx.options().outputFile.isEmpty()) {
        return ctx.usageError(u"batch: the output goes to --output-dir, not -o."_s);
    }
    QStringList sets;
    QString outputDir;
    QString path = QStringLiteral("-");
    bool havePath = false;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QString& a = rest[i];
        if (a == u"--set" || a == u"--output-dir") {
            if (i + 1 >= rest.size()) {
                return ctx.usageError(u"Option %1 needs a value."_s.arg(a));
            }
            (a == u"--set" ? sets.append(rest[++i]) : void(outputDir = rest[++i]));
        } else if (a.startsWith(u'-') && a != u"-") {
            return ctx.usageError(u"batch: unknown option '%1'."_s.arg(a));
        } else if (havePath) {
            return ctx.usageError(u"batch: give at most one list file."_s);
        } else {
            path = a;
            havePath = true;
        }
    }
    if (sets.isEmpty() || outputDir.isEmpty()) {
        return ctx.usageError(u"batch: give at least one --set and the --output-dir."_s);
    }

    FilterSetStore store;
    if (!loadFilterSets(ctx, store)) {
        return kExitFileError;
    }
    // Every name is checked before any file is written, so a typo leaves nothing half done.
    for (const QString& set : sets) {
        if (!isSafeOutputName(set)) {
            return ctx.usageError(
                u"batch: the set name '%1' cannot be used as a file name."_s.arg(set));
        }
        if (!store.contains(set)) {
            return ctx.usageError(u"No filter set named '%1'."_s.arg(set));
        }
    }

    DomainList list;
    if (const QString error = readListFile(path, ctx.in(), list); !error.isEmpty()) {
        ctx.message(error);
        return kExitFileError;
    }
    const QDir dir(outputDir);
    if (!QDir().mkpath(outputDir)) {
        ctx.message(u"Cannot create the folder %1."_s.arg(QDir::toNativeSeparators(outputDir)));
        return kExitFileError;
    }
    for (const QString& set : sets) {
        FilterSettings values;
        bool excludeTldLength = false;
        store.readSet(set, values, excludeTldLength);
        DomainList accepted;
        {
            TerminalProgress progress(ctx.err(), ctx.progressWanted());
            progress.createProgress();
            progress.setProgress(0);
            progress.setProgressMessage(QString::fromUtf16(kExtractingData));
            accepted = filterEntries(list, CompiledFilter::compile(values, excludeTldLength), post,
                                     progress);
            progress.closeProgress();
        }
        const QString file = QDir::toNativeSeparators(dir.filePath(set + u".txt"_s));
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly) || !writeList(out, accepted) || !out.commit()) {
            ctx.message(u"Cannot write %1."_s.arg(file));
            return kExitFileError;
        }
    }
    return kExitOk;
}

}  // namespace zantry::cli

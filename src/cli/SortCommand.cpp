#include "cli/SortCommand.h"

#include "cli/CliContext.h"
#include "cli/ListText.h"
#include "commands/ListViewCommands.h"
#include "core/DomainList.h"

namespace zantry::cli {

QString SortCommand::summary() const {
    return QStringLiteral("sort a list by word count, by name, or marked entries first");
}

QString SortCommand::usage() const {
    return QStringLiteral(
        "Usage: zantry-cli sort --by words|domain|split-status [--descending] [FILE|-]\n"
        "Sorts the list as the list view's column headers do:\n"
        "  words         by the number of words (fewer first), as the \"#\" column\n"
        "  domain        by the whole entry, ignoring case, as the \"Domain\" column\n"
        "  split-status  entries marked by word splitting before the others\n"
        "The order of equal entries is not kept. --descending reverses words and domain.\n"
        "Reads the list from FILE or stdin and writes it to stdout or the -o file.\n");
}

int SortCommand::run(CliContext& ctx, const QStringList& args) {
    QString by;
    bool ascending = true;
    QString path = QStringLiteral("-");
    bool havePath = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == u"--by" && i + 1 < args.size()) {
            by = args.at(++i);
        } else if (a.startsWith(u"--by=")) {
            by = a.mid(5);
        } else if (a == u"--descending") {
            ascending = false;
        } else if ((a == u"-" || !a.startsWith(u'-')) && !havePath) {
            path = a;
            havePath = true;
        } else {
            return ctx.usageError(QStringLiteral("sort: unexpected argument '%1'.").arg(a));
        }
    }
    if (by != u"words" && by != u"domain" && by != u"split-status") {
        return ctx.usageError(QStringLiteral("sort: --by takes words, domain or split-status."));
    }

    DomainList list;
    const QString readError = readListFile(path, ctx.in(), list);
    if (!readError.isEmpty()) {
        ctx.message(readError);
        return kExitFileError;
    }
    if (by == u"split-status") {
        listview::sortByWordSplitStatus(list);
    } else {
        listview::sortByColumn(
            list, by == u"words" ? QStringLiteral("#") : QStringLiteral("Domain"), ascending);
    }

    QIODevice* out = ctx.output();
    if (!out) {
        return kExitFileError;
    }
    if (!writeList(*out, list)) {
        ctx.message(QStringLiteral("Failed to write the output."));
        return kExitFileError;
    }
    return ctx.finishOutput() ? kExitOk : kExitFileError;
}

}  // namespace zantry::cli

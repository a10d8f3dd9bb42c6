/*
 * Sorts one list of entries and prints it. The sort name and the number of files are checked
 * first, so a usage error is reported before any input is read. The list is then loaded whole,
 * sorted in place and handed to writeResult.
 */
#include "cli/SortCommand.h"

#include <QCommandLineParser>

#include "cli/CliContext.h"
#include "cli/ListText.h"
#include "cli/ResultWriter.h"
#include "commands/ListViewCommands.h"
#include "core/DomainList.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

QString SortCommand::summary() const {
    return u"sort a list by word count, by name, or marked entries first"_s;
}

void SortCommand::declare(QCommandLineParser& parser) const {
    parser.setApplicationDescription(
        u"Sorts the list as the list view's column headers do:\n"
        "  words         by the number of words (fewer first), as the \"#\" column\n"
        "  domain        by the whole entry, ignoring case, as the \"Domain\" column\n"
        "  split-status  entries marked by word splitting before the others\n"
        "The order of equal entries is not kept.\n"
        "Reads the list from FILE or stdin and writes it to stdout or the -o file."_s);
    parser.addOption(
        {u"by"_s, u"The sort: words, domain or split-status."_s, u"words|domain|split-status"_s});
    parser.addOption({u"descending"_s, u"Reverse the words and domain sorts."_s});
    parser.addPositionalArgument(u"file"_s, u"The list to sort; - or none reads stdin."_s,
                                 u"[FILE|-]"_s);
}

int SortCommand::run(CliContext& ctx, const QCommandLineParser& args) {
    // No default is declared for --by, so leaving it out gives an empty string and ends in the
    // usage error.
    const QString by = args.value(u"by"_s);
    if (by != u"words" && by != u"domain" && by != u"split-status") {
        return ctx.usageError(u"sort: --by takes words, domain or split-status."_s);
    }
    const QStringList files = args.positionalArguments();
    if (files.size() > 1) {
        return ctx.usageError(u"sort: unexpected argument '%1'."_s.arg(files[1]));
    }
    DomainList list;
    // Without a file argument the path becomes "-". A non-empty return is the error text.
    const QString readError = readListFile(files.value(0, u"-"_s), ctx.in(), list);
    if (!readError.isEmpty()) {
        ctx.message(readError);
        return kExitFileError;
    }
    // --descending is looked at only in the other branch, so it has no effect here.
    if (by == u"split-status") {
        listview::sortByWordSplitStatus(list);
    } else {
        // The last argument is true for ascending: "--by words --descending" passes "#" and false.
        listview::sortByColumn(list, by == u"words" ? u"#"_s : u"Domain"_s,
                               !args.isSet(u"descending"_s));
    }
    return writeResult(ctx, list);
}

}  // namespace zantry::cli

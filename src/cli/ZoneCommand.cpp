/*
 * Reads a zone file, or stdin, into a NameSorter and prints the sorted names. run first settles
 * the arguments, the sort limits and the stored IDN switch, then reads behind a progress bar on
 * stderr. The sorter must be finished after the last name is read and before writing starts, and a
 * failure at any of these steps ends the command with its status.
 */
#include "cli/ZoneCommand.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include "cli/CliContext.h"
#include "cli/CliSession.h"
#include "cli/SortedNamesInput.h"
#include "cli/TerminalProgress.h"
#include "zone/NameSorter.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

QString ZoneCommand::summary() const {
    return u"the delegated names of a DNS zone file (zone names FILE[.gz])"_s;
}

void ZoneCommand::declare(QCommandLineParser& parser) const {
    parser.setApplicationDescription(
        u"zone names FILE[.gz]: prints the names a DNS zone file delegates (the owners of NS\n"
        "records one label below the zone's origin), sorted byte by byte, each once. The file\n"
        "may be gzip'd (told by its first bytes). Lines that are not records are skipped and\n"
        "counted; $INCLUDE is not followed. With IDNs allowed, xn-- labels are decoded, as\n"
        "the import does. Names beyond the memory budget are sorted in temporary files."_s);
    parser.addOption({u"origin"_s,
                      u"The zone's origin, when the file has no $ORIGIN line or SOA record "
                      "before its first NS record."_s,
                      u"NAME"_s});
    declareSortOptions(parser);
    parser.addPositionalArgument(u"names"_s, u"The action: names."_s, u"names"_s);
    parser.addPositionalArgument(u"file"_s, u"The zone file; - reads stdin."_s, u"FILE[.gz]|-"_s);
}

int ZoneCommand::run(CliContext& ctx, const QCommandLineParser& args) {
    const QStringList words = args.positionalArguments();
    // value(0) gives an empty string when there are no arguments, so this also catches a bare
    // "zone".
    if (words.value(0) != u"names") {
        return ctx.usageError(u"zone: the action is names: zone names FILE[.gz]."_s);
    }
    // The action and one file make two words. Stdin has to be asked for with "-".
    if (words.size() != 2) {
        return ctx.usageError(u"zone names: give one zone file."_s);
    }
    const std::optional<SortLimits> limits = sortLimits(ctx, args, u"zone names"_s);
    if (!limits) {
        return kExitUsage;
    }
    NameReadOptions options;
    options.kind = NameReadOptions::Kind::Zone;
    options.origin = args.value(u"origin"_s);
    options.decodeIdn = CliSession(ctx).layer().allowIdn();

    const QString path = words[1];
    // The size of stdin is not known, and QFileInfo gives 0 for a missing file; a total of 0 turns
    // the bar off. For a gzip'd file this is the compressed size.
    const qint64 total = path == u"-" ? 0 : QFileInfo(path).size();
    TerminalProgress progress(ctx.err(), ctx.progressWanted() && total > 0);
    progress.createProgress();
    // TerminalProgress draws only while open, so createProgress comes first; this call then draws
    // the bar at 0%.
    progress.setProgressMessage(u"Reading zone file"_s);
    progress.setProgress(0);
    NameSorter sorter(limits->memory, limits->tempDir);
    const int status = readSortedNames(ctx, path, options, sorter, progress, 0, total);
    // Blanks the bar before a message or the names can appear on the same terminal line.
    progress.closeProgress();
    if (status != kExitOk) {
        return status;
    }
    if (!sorter.finish()) {
        ctx.message(sorter.error());
        return kExitFileError;
    }
    return writeSortedNames(ctx, sorter);
}

}  // namespace zantry::cli

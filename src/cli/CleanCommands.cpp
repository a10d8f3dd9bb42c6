#include "cli/CleanCommands.h"

#include "cli/CliContext.h"
#include "cli/ListText.h"
#include "cli/TerminalProgress.h"
#include "commands/ListEditing.h"
#include "core/DomainList.h"

namespace zantry::cli {

QString CleanCommand::name() const {
    switch (op_) {
        case Operation::Lowercase:
            return QStringLiteral("lowercase");
        case Operation::RemoveSpaces:
            return QStringLiteral("remove-spaces");
        case Operation::RemoveHyphens:
            return QStringLiteral("remove-hyphens");
        case Operation::Hyphenate:
            return QStringLiteral("hyphenate");
        case Operation::Dedupe:
            return QStringLiteral("dedupe");
    }
    return {};
}

QString CleanCommand::summary() const {
    switch (op_) {
        case Operation::Lowercase:
            return QStringLiteral("convert the letters A-Z to lowercase");
        case Operation::RemoveSpaces:
            return QStringLiteral("remove every space");
        case Operation::RemoveHyphens:
            return QStringLiteral("remove every hyphen");
        case Operation::Hyphenate:
            return QStringLiteral("trim white space and replace spaces with hyphens");
        case Operation::Dedupe:
            return QStringLiteral("sort ignoring case and delete duplicate entries");
    }
    return {};
}

QString CleanCommand::usage() const {
    QString details;
    switch (op_) {
        case Operation::Lowercase:
            details = QStringLiteral(
                "Converts the letters A-Z of every entry to a-z; other letters stay as they\n"
                "are.\n");
            break;
        case Operation::RemoveSpaces:
            details = QStringLiteral(
                "Removes every space (U+0020) from every entry; tabs and other white space\n"
                "stay.\n");
            break;
        case Operation::RemoveHyphens:
            details = QStringLiteral("Removes every hyphen from every entry.\n");
            break;
        case Operation::Hyphenate:
            details = QStringLiteral(
                "Removes white space from both ends of every entry, drops a space before a\n"
                "full stop and replaces the other spaces with hyphens.\n");
            break;
        case Operation::Dedupe:
            details = QStringLiteral(
                "Sorts the list ignoring the case of A-Z and keeps one entry of each group\n"
                "that differs only in that case (which spelling stays is not defined).\n");
            break;
    }
    return QStringLiteral(
               "Usage: zantry-cli %1 [FILE|-]\n%2"
               "Reads the list from FILE or stdin and writes the result to stdout\n"
               "or the -o file.\n")
        .arg(name(), details);
}

int CleanCommand::run(CliContext& ctx, const QStringList& args) {
    QString path = QStringLiteral("-");
    if (args.size() > 1) {
        return ctx.usageError(QStringLiteral("%1: give at most one list file.").arg(name()));
    }
    if (!args.isEmpty()) {
        path = args.first();
        if (path.startsWith(u'-') && path != u"-") {
            return ctx.usageError(QStringLiteral("%1: unknown option '%2'.").arg(name(), path));
        }
    }

    DomainList list;
    const QString readError = readListFile(path, ctx.in(), list);
    if (!readError.isEmpty()) {
        ctx.message(readError);
        return kExitFileError;
    }

    TerminalProgress progress(ctx.err(), ctx.progressWanted());
    switch (op_) {
        case Operation::Lowercase:
            lowercaseEntries(list, progress);
            break;
        case Operation::RemoveSpaces:
            removeCharacters(list, u" ", progress);
            break;
        case Operation::RemoveHyphens:
            removeCharacters(list, u"-", progress);
            break;
        case Operation::Hyphenate:
            spacesToHyphens(list, progress);
            break;
        case Operation::Dedupe:
            removeDuplicates(list);
            break;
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

/*
 * Holds the table of list-cleaning operations and the code that runs any one of them. An operation
 * with a rule for single entries is streamed, so its input need not be held whole; one without
 * such a rule reads the full list, changes it in place and then writes it. A streamed operation
 * may also have a faster rule that takes whole runs of ASCII lines. Both rules of an operation
 * must give the same result, since which one handles a line depends on the input.
 */
#include "cli/CleanCommands.h"

#include <QCommandLineParser>

#include <algorithm>
#include <cstring>

#include "cli/CliContext.h"
#include "cli/ListStream.h"
#include "cli/ListText.h"
#include "cli/ResultWriter.h"
#include "cli/TerminalProgress.h"
#include "commands/ListEditing.h"
#include "core/DomainList.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

// The values fill CleanOperation by position, so a new field or a changed order there has to be
// matched in every row. Each CleanCommand keeps a reference to its row rather than a copy.
const CleanOperation kCleanOperations[5] = {
    {u"lowercase", u"convert the letters A-Z to lowercase",
     u"Converts the letters A-Z of every entry to a-z; other letters stay as they are.",
     [](DomainList& list, Progress& progress) { lowercaseEntries(list, progress); }, lowercaseEntry,
     lowercaseUnits<char>, kChangingCase},
    {u"remove-spaces", u"remove every space",
     u"Removes every space (U+0020) from every entry; tabs and other white space stay.",
     [](DomainList& list, Progress& progress) { removeCharacters(list, u" ", progress); },
     [](QStringView entry, std::vector<char16_t>& out) {
         // Being static, the remover is built on the first call and reused for every later entry.
         static const CharacterRemover spaces(u" ");
         return spaces.apply(entry, out);
     },
     nullptr, kRemovingCharacters},
    {u"remove-hyphens", u"remove every hyphen", u"Removes every hyphen from every entry.",
     [](DomainList& list, Progress& progress) { removeCharacters(list, u"-", progress); },
     [](QStringView entry, std::vector<char16_t>& out) {
         static const CharacterRemover hyphens(u"-");
         return hyphens.apply(entry, out);
     },
     nullptr, kRemovingCharacters},
    {u"hyphenate", u"trim white space and replace spaces with hyphens",
     u"Removes white space from both ends of every entry, drops a space before a full stop and "
     u"replaces the other spaces with hyphens.",
     [](DomainList& list, Progress& progress) { spacesToHyphens(list, progress); }, hyphenateEntry,
     nullptr, kSearchAndReplace},
    {u"dedupe", u"sort ignoring case and delete duplicate entries",
     u"Sorts the list ignoring the case of A-Z and keeps one entry of each group that differs "
     u"only in that case (which spelling stays is not defined).",
     [](DomainList& list, Progress&) { removeDuplicates(list); }, nullptr, nullptr, nullptr},
};

void CleanCommand::declare(QCommandLineParser& parser) const {
    parser.setApplicationDescription(
        QString::fromUtf16(op_.details) +
        u"\nReads the list from FILE or stdin and writes the result to stdout or the -o file."_s);
    parser.addPositionalArgument(u"file"_s, u"The list to clean; - or none reads stdin."_s,
                                 u"[FILE|-]"_s);
}

int CleanCommand::run(CliContext& ctx, const QCommandLineParser& args) {
    const QStringList files = args.positionalArguments();
    if (files.size() > 1) {
        return ctx.usageError(u"%1: give at most one list file."_s.arg(name()));
    }
    if (op_.entry) {
        // One buffer serves all entries. Its content belongs to the current entry only, which is
        // why it is appended straight after the rule has filled it.
        std::vector<char16_t> changed;
        ListStream stream(ctx, translated(op_.progressMessage));
        if (op_.asciiEntry) {
            // The ASCII rules act on each character alone, so a run of lines takes them whole.
            stream.setAsciiRule(
                [this](QByteArrayView lines, qsizetype lineCount, ListEncoder& out) {
                    // The room asked for equals the input size, so only a rule that keeps the
                    // length fits here. Lowercasing does; removing characters does not, and those
                    // rows have a null rule.
                    char* dst = out.appendAsciiLinesRoom(lines.size(), lineCount);
                    // False means unchanged, but the reserved room still has to be filled, so the
                    // original bytes are copied into it.
                    if (!op_.asciiEntry(lines.data(), lines.size(), dst)) {
                        std::memcpy(dst, lines.data(), size_t(lines.size()));
                    }
                });
        }
        return stream.run(files.value(0, u"-"_s), [&](QStringView entry, ListEncoder& out) {
            if (op_.entry(entry, changed)) {
                out.appendEntry(QStringView(changed.data(), qsizetype(changed.size())));
            } else {
                out.appendEntry(entry);
            }
        });
    }
    DomainList list;
    const QString readError = readListFile(files.value(0, u"-"_s), ctx.in(), list);
    if (!readError.isEmpty()) {
        ctx.message(readError);
        return kExitFileError;
    }
    TerminalProgress progress(ctx.err(), ctx.progressWanted());
    // Of the table's rows only dedupe gets this far, because it has to compare entries with each
    // other. It ignores the progress object.
    op_.apply(list, progress);
    return writeResult(ctx, list);
}

}  // namespace zantry::cli

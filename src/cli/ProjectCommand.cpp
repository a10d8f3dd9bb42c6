#include "cli/ProjectCommand.h"

#include <QCommandLineParser>

#include "cli/CliContext.h"
#include "cli/ListText.h"
#include "cli/ResultWriter.h"
#include "commands/CommandLayer.h"
#include "core/KeptFileLock.h"
#include "project/ProjectDocument.h"
#include "project/ProjectFile.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

QString ProjectCommand::summary() const {
    return QStringLiteral("create, show or extend a project file (.zntl)");
}

void ProjectCommand::declare(QCommandLineParser& parser) const {
    parser.setApplicationDescription(
        u"  zantry-cli project create OUT.zntl [--list FILE]... [--source PATH]\n"
        "      Writes a project with one list per --list (one entry per line, - for stdin)\n"
        "      and the given source path.\n"
        "  zantry-cli project show FILE.zntl [--list N]\n"
        "      Prints the list count, each list's entry count and the source path; with\n"
        "      --list N, the entries of list N (counted from 1).\n"
        "  zantry-cli project add FILE.zntl --list FILE\n"
        "      Appends a list to an existing project."_s);
    parser.addOption({u"list"_s,
                      u"create: a list file (repeatable); add: the list file to append; show: the "
                      "number of the list to print."_s,
                      u"FILE|N"_s});
    parser.addOption({u"source"_s, u"create: the project's source path."_s, u"PATH"_s});
    parser.addPositionalArgument(u"action"_s, u"create, show or add."_s, u"create|show|add"_s);
    parser.addPositionalArgument(u"project"_s, u"The project file."_s, u"FILE.zntl"_s);
}

int ProjectCommand::run(CliContext& ctx, const QCommandLineParser& args) {
    const QStringList words = args.positionalArguments();
    if (words.isEmpty()) {
        return ctx.usageError(u"project: missing action (create, show or add)."_s);
    }
    // A reference into `words`, which therefore has to outlive every use of it below.
    const QString& action = words.first();
    const bool creating = action == u"create";
    if (!creating && action != u"show" && action != u"add") {
        return ctx.usageError(u"project: unknown action '%1'."_s.arg(action));
    }
    if (words.size() < 2) {
        return ctx.usageError(u"project: missing project file."_s);
    }
    if (words.size() > 2) {
        return ctx.usageError(u"project: unexpected argument '%1'."_s.arg(words[2]));
    }
    // Only create() reads --source, so the other actions refuse it rather than ignore it. --list
    // means something different to each action and is checked there.
    if (!creating && args.isSet(u"source"_s)) {
        return ctx.usageError(u"project: --source is not valid here."_s);
    }
    if (creating) {
        return create(ctx, words[1], args);
    }
    // Unknown actions were refused above, so what is not show here is add.
    return action == u"show" ? show(ctx, words[1], args) : add(ctx, words[1], args);
}

namespace {

// The shared ending of create() and add(). An empty string from saveProjectFile means success;
// anything else is the message to print.
int saveOrFail(CliContext& ctx, ProjectDocument& doc, const QString& path) {
    const QString error = saveProjectFile(doc, path);
    if (!error.isEmpty()) {
        ctx.message(error);
        return kExitFileError;
    }
    return kExitOk;
}

}  // namespace

// Kept out of the unnamed namespaces because the header declares it for use elsewhere.
int refuseTooManyLists(CliContext& ctx) {
    ctx.message(QString::fromUtf16(kTooManyLists));
    return kExitUsage;
}

int ProjectCommand::create(CliContext& ctx, const QString& file, const QCommandLineParser& args) {
    ProjectDocument doc;
    const QStringList listFiles = args.values(u"list"_s);
    // Exactly kMaxListCount files are accepted. The check needs only the count, so it comes before
    // any file is read.
    if (listFiles.size() > ProjectDocument::kMaxListCount) {
        return refuseTooManyLists(ctx);
    }
    for (const QString& listFile : listFiles) {
        DomainList list;
        const QString error = readListFile(listFile, ctx.in(), list);
        if (!error.isEmpty()) {
            ctx.message(error);
            return kExitFileError;
        }
        // The list is moved into the document to spare a copy of its entries; each round of the
        // loop starts with a new, empty one.
        doc.appendList(std::move(list));
    }
    // Without --source the value is empty; when the option is repeated, the last one counts.
    doc.setSourceDataPath(args.value(u"source"_s));
    return saveOrFail(ctx, doc, file);
}

int ProjectCommand::add(CliContext& ctx, const QString& file, const QCommandLineParser& args) {
    const QStringList lists = args.values(u"list"_s);
    if (lists.size() != 1) {
        return ctx.usageError(QStringLiteral("project add: give exactly one --list FILE."));
    }
    // Held from the read to the write, so that a list another process adds meanwhile stays.
    const KeptFileLock lock(file);
    if (!lock.isLocked()) {
        ctx.message(lock.errorMessage());
        return kExitFileError;
    }
    ProjectDocument doc;
    const QString openError = openProjectFile(doc, file);
    if (!openError.isEmpty()) {
        ctx.message(openError);
        return kExitFileError;
    }
    if (doc.listCount() >= ProjectDocument::kMaxListCount) {
        return refuseTooManyLists(ctx);
    }
    DomainList list;
    const QString error = readListFile(lists.first(), ctx.in(), list);
    if (!error.isEmpty()) {
        ctx.message(error);
        return kExitFileError;
    }
    doc.appendList(std::move(list));
    return saveOrFail(ctx, doc, file);
}

int ProjectCommand::show(CliContext& ctx, const QString& file, const QCommandLineParser& args) {
    const QStringList lists = args.values(u"list"_s);
    if (lists.size() > 1) {
        return ctx.usageError(QStringLiteral("project show: give --list at most once."));
    }
    int listNumber = 0;
    if (!lists.isEmpty()) {
        bool ok = false;
        listNumber = lists.first().toInt(&ok);
        if (!ok || listNumber < 1) {
            return ctx.usageError(
                QStringLiteral("project show: --list needs a list number counted from 1."));
        }
    }
    if (listNumber == 0) {
        // The counts need no list built: the entries are passed over in the file.
        ProjectSummary summary;
        if (const QString error = readProjectSummary(file, summary); !error.isEmpty()) {
            ctx.message(error);
            return kExitFileError;
        }
        QString text = u"lists: %1\n"_s.arg(qsizetype(summary.listSizes.size()));
        for (size_t i = 0; i < summary.listSizes.size(); ++i) {
            text += u"List-%1\t%2\n"_s.arg(int(i) + 1, 3, 10, QLatin1Char('0'))
                        .arg(summary.listSizes[i]);
        }
        text += u"source: %1\n"_s.arg(summary.sourceDataPath);
        return writeResult(ctx, text);
    }
    ProjectDocument doc;
    const QString openError = openProjectFile(doc, file);
    if (!openError.isEmpty()) {
        ctx.message(openError);
        return kExitFileError;
    }
    if (listNumber > doc.listCount()) {
        return ctx.usageError(QStringLiteral("project show: the project has %1 lists, not %2.")
                                  .arg(doc.listCount())
                                  .arg(listNumber));
    }
    return writeResult(ctx, *doc.list(listNumber - 1));
}

}  // namespace zantry::cli

#include "cli/ProjectCommand.h"

#include "cli/CliContext.h"
#include "cli/ListText.h"
#include "core/ProjectDocument.h"
#include "core/ProjectFile.h"

namespace zantry::cli {

QString ProjectCommand::summary() const {
    return QStringLiteral("create, show or extend a project file (.zntl)");
}

QString ProjectCommand::usage() const {
    return QStringLiteral(
        "Usage:\n"
        "  zantry-cli project create OUT.zntl [--list FILE]... [--source PATH]\n"
        "      Writes a project with one list per --list (one entry per line, - for stdin)\n"
        "      and the given source path.\n"
        "  zantry-cli project show FILE.zntl [--list N]\n"
        "      Prints the list count, each list's entry count and the source path; with\n"
        "      --list N, the entries of list N (counted from 1).\n"
        "  zantry-cli project add FILE.zntl --list FILE\n"
        "      Appends a list to an existing project.\n");
}

int ProjectCommand::run(CliContext& ctx, const QStringList& args) {
    if (args.isEmpty()) {
        return ctx.usageError(QStringLiteral("project: missing action (create, show or add)."));
    }
    const QString action = args.first();
    const QStringList rest = args.mid(1);
    if (action == u"create") {
        return create(ctx, rest);
    }
    if (action == u"show") {
        return show(ctx, rest);
    }
    if (action == u"add") {
        return add(ctx, rest);
    }
    return ctx.usageError(QStringLiteral("project: unknown action '%1'.").arg(action));
}

namespace {

struct ParsedArgs {
    QString file;
    QStringList lists;
    QString source;
    bool hasSource = false;
    QString error;
};

// Parses FILE and the options --list VALUE (repeatable) and --source VALUE.
ParsedArgs parse(const QStringList& args, bool allowSource) {
    ParsedArgs p;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--list" || a == u"--source") {
            if (i + 1 >= args.size()) {
                p.error = QStringLiteral("project: %1 needs a value.").arg(a);
                return p;
            }
            if (a == u"--list") {
                p.lists.append(args[++i]);
            } else if (allowSource) {
                p.source = args[++i];
                p.hasSource = true;
            } else {
                p.error = QStringLiteral("project: --source is not valid here.");
                return p;
            }
        } else if (a.startsWith(u"--")) {
            p.error = QStringLiteral("project: unknown option '%1'.").arg(a);
            return p;
        } else if (p.file.isEmpty()) {
            p.file = a;
        } else {
            p.error = QStringLiteral("project: unexpected argument '%1'.").arg(a);
            return p;
        }
    }
    if (p.file.isEmpty()) {
        p.error = QStringLiteral("project: missing project file.");
    }
    return p;
}

int saveOrFail(CliContext& ctx, ProjectDocument& doc, const QString& path) {
    const QString error = saveProjectFile(doc, path);
    if (!error.isEmpty()) {
        ctx.message(error);
        return kExitFileError;
    }
    return kExitOk;
}

}  // namespace

int ProjectCommand::create(CliContext& ctx, const QStringList& args) {
    const ParsedArgs p = parse(args, true);
    if (!p.error.isEmpty()) {
        return ctx.usageError(p.error);
    }
    ProjectDocument doc;
    for (const QString& listFile : p.lists) {
        DomainList list;
        const QString error = readListFile(listFile, ctx.in(), list);
        if (!error.isEmpty()) {
            ctx.message(error);
            return kExitFileError;
        }
        doc.appendList(std::move(list));
    }
    doc.setSourceDataPath(p.source);
    return saveOrFail(ctx, doc, p.file);
}

int ProjectCommand::add(CliContext& ctx, const QStringList& args) {
    const ParsedArgs p = parse(args, false);
    if (!p.error.isEmpty()) {
        return ctx.usageError(p.error);
    }
    if (p.lists.size() != 1) {
        return ctx.usageError(QStringLiteral("project add: give exactly one --list FILE."));
    }
    ProjectDocument doc;
    const QString openError = openProjectFile(doc, p.file);
    if (!openError.isEmpty()) {
        ctx.message(openError);
        return kExitFileError;
    }
    DomainList list;
    const QString error = readListFile(p.lists.first(), ctx.in(), list);
    if (!error.isEmpty()) {
        ctx.message(error);
        return kExitFileError;
    }
    doc.appendList(std::move(list));
    return saveOrFail(ctx, doc, p.file);
}

int ProjectCommand::show(CliContext& ctx, const QStringList& args) {
    ParsedArgs p = parse(args, false);
    if (!p.error.isEmpty()) {
        return ctx.usageError(p.error);
    }
    if (p.lists.size() > 1) {
        return ctx.usageError(QStringLiteral("project show: give --list at most once."));
    }
    int listNumber = 0;
    if (!p.lists.isEmpty()) {
        bool ok = false;
        listNumber = p.lists.first().toInt(&ok);
        if (!ok || listNumber < 1) {
            return ctx.usageError(
                QStringLiteral("project show: --list needs a list number counted from 1."));
        }
    }
    ProjectDocument doc;
    const QString openError = openProjectFile(doc, p.file);
    if (!openError.isEmpty()) {
        ctx.message(openError);
        return kExitFileError;
    }
    if (listNumber > doc.listCount()) {
        return ctx.usageError(QStringLiteral("project show: the project has %1 lists, not %2.")
                                  .arg(doc.listCount())
                                  .arg(listNumber));
    }
    QIODevice* out = ctx.output();
    if (!out) {
        return kExitFileError;
    }
    bool written = true;
    if (listNumber > 0) {
        written = writeList(*out, *doc.list(listNumber - 1));
    } else {
        QString text = QStringLiteral("lists: %1\n").arg(doc.listCount());
        for (int i = 0; i < doc.listCount(); ++i) {
            text += QStringLiteral("List-%1\t%2\n")
                        .arg(i + 1, 3, 10, QLatin1Char('0'))
                        .arg(doc.list(i)->count());
        }
        text += QStringLiteral("source: %1\n").arg(doc.sourceDataPath());
        const QByteArray bytes = text.toUtf8();
        written = out->write(bytes) == bytes.size();
    }
    if (!written) {
        ctx.message(QStringLiteral("Failed to write the output."));
        return kExitFileError;
    }
    return ctx.finishOutput() ? kExitOk : kExitFileError;
}

}  // namespace zantry::cli

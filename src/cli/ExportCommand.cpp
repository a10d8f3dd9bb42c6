/*
 * Names reach the output by one of two routes. A list file or stdin goes through ListStream, which
 * hands each entry to a callback that writes its name part at once. A project is opened as a
 * ProjectDocument, one of its lists is picked, and exportListText builds the whole text for
 * writeResult. The option combinations are checked before either source is opened.
 */
#include "cli/ExportCommand.h"

#include <QCommandLineParser>

#include "cli/CliContext.h"
#include "cli/ListStream.h"
#include "cli/ResultWriter.h"
#include "core/DomainList.h"
#include "export/ListExport.h"
#include "project/ProjectDocument.h"
#include "project/ProjectFile.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

QString ExportCommand::summary() const {
    return QStringLiteral("the names of a list, marks removed");
}

void ExportCommand::declare(QCommandLineParser& parser) const {
    parser.setApplicationDescription(
        u"Prints the names of a list file, or of list N of a project, one per line, without\n"
        "the marks a word split leaves, as the desktop Export writes them."_s);
    parser.addOption({u"project"_s, u"Export a list of this project."_s, u"P.zntl"_s});
    parser.addOption({u"list"_s,
                      u"With --project: the list to export, counted from 1 (default: the current "
                      "list)."_s,
                      u"N"_s});
    parser.addPositionalArgument(u"file"_s, u"The list; - or none reads stdin."_s, u"[FILE|-]"_s);
}

int ExportCommand::run(CliContext& ctx, const QCommandLineParser& args) {
    const QStringList files = args.positionalArguments();
    const QString project = args.value(u"project"_s);
    // An empty --project value counts as no project here and below, so the command then reads FILE
    // or stdin.
    if (files.size() > 1 || (!project.isEmpty() && !files.isEmpty())) {
        return ctx.usageError(u"export: give one list file, or --project."_s);
    }
    if (project.isEmpty() && args.isSet(u"list"_s)) {
        return ctx.usageError(u"export: --list needs --project."_s);
    }
    if (project.isEmpty()) {
        // Written as exportListText writes each entry: the name part, unescaped, then LF.
        ListStream stream(ctx, QString());
        return stream.run(files.value(0, u"-"_s), [](QStringView entry, ListEncoder& out) {
            out.appendLine(namePart(entry));
        });
    }

    // 0 stands for "no --list given"; a typed number below 1 is refused, so the two can't be
    // confused.
    int listNumber = 0;
    if (args.isSet(u"list"_s)) {
        bool ok = false;
        listNumber = args.value(u"list"_s).toInt(&ok);
        if (!ok || listNumber < 1) {
            return ctx.usageError(u"export: --list needs a list number counted from 1."_s);
        }
    }
    ProjectDocument doc;
    if (const QString error = openProjectFile(doc, project); !error.isEmpty()) {
        ctx.message(error);
        return kExitFileError;
    }
    // Lists are indexed from 0: --list 3 gives index 2. The message below adds 1 back to speak in
    // the user's count.
    const int index = listNumber > 0 ? listNumber - 1 : doc.currentList();
    const DomainList* list = doc.list(index);
    if (!list) {
        return ctx.usageError(
            u"export: the project has %1 lists, not %2."_s.arg(doc.listCount()).arg(index + 1));
    }
    return writeResult(ctx, exportListText(*list));
}

}  // namespace zantry::cli

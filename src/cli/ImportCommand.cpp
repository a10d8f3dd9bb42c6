#include "cli/ImportCommand.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

#include "cli/CliContext.h"
#include "cli/CliSession.h"
#include "cli/ListText.h"
#include "core/ProjectDocument.h"
#include "core/ProjectFile.h"
#include "import/TextImport.h"
#include "import/TypedImport.h"

namespace zantry::cli {

QString ImportCommand::summary() const {
    return QStringLiteral("read names from text, CSV, XML or ZIP files");
}

QString ImportCommand::usage() const {
    return QStringLiteral(
        "Usage: zantry-cli import [--project P.zntl] [FILE|-]...\n"
        "Reads each FILE as the desktop import does: a ZIP archive is copied to the data\n"
        "directory as tempfile.zip, unpacked there and its largest member read; any other file\n"
        "is read as text, one name per line (CSV: the first field; XML: markup removed).\n"
        "- (or no FILE) reads stdin as typed text, with the typed-entry rules.\n"
        "Prints the accepted names, or with --project appends them to P as a new list and\n"
        "makes the last file that yielded names the project's source path.\n");
}

namespace {

// Without a project the names are printed as they arrive: every import refreshes the views each
// 2000 names, and there they leave the list, so a drop list of millions never sits in memory
// whole.
class NameStream : public CommandLayerListener {
public:
    NameStream(CommandLayer& layer, QIODevice& out) : layer_(layer), out_(out) {}

    void viewsChanged() override { drain(); }

    // Writes and removes the names gathered so far; false once a write has failed.
    bool drain() {
        DomainList* list = layer_.activeList();
        if (list && !list->isEmpty()) {
            ok_ = ok_ && writeList(out_, *list);
            list->clear();
        }
        return ok_;
    }

private:
    CommandLayer& layer_;
    QIODevice& out_;
    bool ok_ = true;
};

QByteArray readAllOf(QIODevice& in) {
    QByteArray bytes = in.readAll();
    while (in.isSequential() && !in.atEnd() && in.waitForReadyRead(-1)) {
        bytes += in.readAll();
    }
    return bytes;
}

}  // namespace

int ImportCommand::run(CliContext& ctx, const QStringList& args) {
    QString project;
    QStringList files;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--project") {
            if (i + 1 >= args.size()) {
                return ctx.usageError(QStringLiteral("import: --project needs a value."));
            }
            project = args[++i];
        } else if (a.startsWith(u'-') && a != u"-") {
            return ctx.usageError(QStringLiteral("import: unknown option '%1'.").arg(a));
        } else {
            files.append(a);
        }
    }
    if (files.isEmpty()) {
        files.append(QStringLiteral("-"));
    }
    // Every file is checked before the first is read, so that a typo does not cost a long
    // import of the others.
    for (const QString& f : files) {
        QFile probe(f);
        if (f != u"-" && (!QFileInfo(f).isFile() || !probe.open(QIODevice::ReadOnly))) {
            ctx.message(fileOpenErrorText(f, false));
            return kExitFileError;
        }
    }

    ProjectDocument target;
    if (!project.isEmpty()) {
        const QString error = openProjectFile(target, project);
        if (!error.isEmpty()) {
            ctx.message(error);
            return kExitFileError;
        }
    }

    CliSession session(ctx);
    CommandLayer& layer = session.layer();
    std::optional<NameStream> stream;
    if (project.isEmpty()) {
        QIODevice* out = ctx.output();
        if (!out) {
            return kExitFileError;
        }
        stream.emplace(layer, *out);
        layer.setListener(&*stream);
    }
    for (const QString& f : files) {
        if (f == u"-") {
            importTypedText(layer, QString::fromUtf8(readAllOf(ctx.in())));
        } else {
            // The source path is kept in the project; a relative one would not outlive the call.
            importLocalPath(layer, QFileInfo(f).absoluteFilePath());
        }
    }
    layer.ensureList();

    if (stream) {
        layer.setListener(nullptr);
        if (!stream->drain()) {
            ctx.message(QStringLiteral("Failed to write the output."));
            return kExitFileError;
        }
        return ctx.finishOutput() ? kExitOk : kExitFileError;
    }
    target.appendList(std::move(*layer.activeList()));
    if (!session.doc().sourceDataPath().isEmpty()) {
        target.setSourceDataPath(session.doc().sourceDataPath());
    }
    const QString error = saveProjectFile(target, project);
    if (!error.isEmpty()) {
        ctx.message(error);
        return kExitFileError;
    }
    return kExitOk;
}

}  // namespace zantry::cli

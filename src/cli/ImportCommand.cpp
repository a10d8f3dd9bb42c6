#include "cli/ImportCommand.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <optional>

#include "cli/CliContext.h"
#include "cli/CliDownload.h"
#include "cli/CliSession.h"
#include "cli/ListText.h"
#include "cli/ProjectCommand.h"
#include "cli/ResultWriter.h"
#include "cli/TerminalProgress.h"
#include "core/KeptFileLock.h"
#include "import/DomainRecognizer.h"
#include "import/LineReader.h"
#include "import/TextImport.h"
#include "import/TextScan.h"
#include "import/run/TextImportRun.h"
#include "import/run/TypedImport.h"
#include "project/ProjectDocument.h"
#include "project/ProjectFile.h"
#include "zone/run/ZoneImportRun.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

QString ImportCommand::summary() const {
    return QStringLiteral("read names from text, CSV, XML, ZIP or zone files");
}

void ImportCommand::declare(QCommandLineParser& parser) const {
    parser.setApplicationDescription(
        u"Reads each FILE as the desktop import does: a ZIP archive is copied to the data\n"
        "directory as tempfile.zip, unpacked there and its largest member read; a DNS zone file\n"
        "(.zone, or first lines that read as one) or any gzip'd file gives its names sorted and\n"
        "each once (a zone's delegated names; 'zone names' streams zones of any size); any other\n"
        "file is read as text, one name per line (CSV: the first field; XML: markup removed).\n"
        "- (or no FILE) reads stdin as typed text, with the typed-entry rules.\n"
        "Prints the accepted names, or with --project appends them to P as a new list and\n"
        "makes the last file that yielded names the project's source path.\n"
        "With --catalog NAME, no FILE is given: the catalog entry NAME (see 'catalog list')\n"
        "is downloaded into the data directory's \"downloads\" folder and imported. A copy\n"
        "imported less than 12 hours ago is used instead of a new download unless\n"
        "--no-reuse is given."_s);
    parser.addOption(
        {u"project"_s, u"Append the names to this project as a new list."_s, u"P.zntl"_s});
    parser.addOption(
        {u"catalog"_s, u"Download and import this entry of the drop-list catalog."_s, u"NAME"_s});
    parser.addOption({u"reuse"_s, u"Use a copy imported in the last 12 hours (the default)."_s});
    parser.addOption({u"no-reuse"_s, u"Always download the catalog entry again."_s});
    parser.addPositionalArgument(u"files"_s, u"The files to import; - reads stdin."_s,
                                 u"[FILE|-]..."_s);
}

namespace {

// Without a project the names are printed as they arrive: every import refreshes the views each
// 2000 names, and there they leave the list, so a drop list of millions never sits in memory
// whole.
class NameStream {
public:
    NameStream(CommandLayer& layer, ResultWriter& out) : layer_(layer), out_(out) {}

    // Writes and removes the names gathered so far; the writer remembers a failure.
    void drain() {
        DomainList* list = layer_.activeList();
        if (list && !list->isEmpty()) {
            out_.writeList(*list);
            list->clear();
        }
    }

private:
    CommandLayer& layer_;
    ResultWriter& out_;
};

// The names of a text file read on the byte road, written out as they come.
class NameWriter : public ImportedNames {
public:
    explicit NameWriter(ResultWriter& out) : out_(out) {}
    ~NameWriter() override { flush(); }

    void takeAscii(QByteArrayView name) override {
        encoder_.appendAsciiEntry(name);
        flushIfFull();
    }
    void takeAsciiNames(QByteArrayView names, qsizetype count) override {
        // Lines as they are to be written: a long run goes out without a copy.
        if (names.size() >= ListEncoder::kFlushAt) {
            flush();
            out_.writeBytes(names);
            return;
        }
        std::memcpy(encoder_.appendAsciiLinesRoom(names.size(), count), names.data(),
                    size_t(names.size()));
        flushIfFull();
    }
    void take(QStringView name) override {
        encoder_.appendEntry(name);
        flushIfFull();
    }
    void flush() {
        out_.writeBytes(encoder_.bytes());
        encoder_.clear();
    }

private:
    void flushIfFull() {
        if (encoder_.full()) {
            flush();
        }
    }

    ResultWriter& out_;
    ListEncoder encoder_;
};

// A text file whose names are printed is read on the byte road; false when that road does not
// take it (an archive, a zone or gzip'd file, a UTF-16 file), and the file is left to
// importLocalPath, which reads it as the desktop import does.
bool importTextToOutput(CliContext& ctx, CommandLayer& layer, const QString& path,
                        ResultWriter& out) {
    if (isZipPath(path) || isZoneImportPath(path)) {
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // As importTextFile: a file that cannot be opened yields nothing, silently.
        return true;
    }
    TerminalProgress progress(ctx.err(), ctx.progressWanted());
    progress.createProgress();
    progress.setProgress(0);
    progress.setProgressMessage(translated(kExtractingData));
    NameWriter names(out);
    const qint64 count = scanTextFile(file, layer.allowIdn(), names, progress);
    progress.closeProgress();
    return count >= 0;
}

// Typed text from stdin is taken a batch of lines at a time, each line cut at the reader's
// limit, so that a stream of any size, or one endless line, is imported in bounded memory.
void importTypedStream(CommandLayer& layer, QIODevice& in) {
    constexpr qsizetype kBatchChars = 1 << 20;
    LineReader reader(in);
    QString batch;
    QStringView line;
    bool more = true;
    while (more) {
        more = reader.readLine(line);
        if (more) {
            batch += line;
            batch += u'\n';
        }
        if (batch.size() >= kBatchChars || (!more && !batch.isEmpty())) {
            importTypedText(layer, batch);
            batch.clear();
        }
    }
}

}  // namespace

int ImportCommand::run(CliContext& ctx, const QCommandLineParser& args) {
    const QString project = args.value(u"project"_s);
    QStringList files = args.positionalArguments();
    const bool fromCatalog = args.isSet(u"catalog"_s);
    if (fromCatalog && !files.isEmpty()) {
        return ctx.usageError(u"import: --catalog takes no FILE."_s);
    }
    if (!fromCatalog && (args.isSet(u"reuse"_s) || args.isSet(u"no-reuse"_s))) {
        return ctx.usageError(u"import: --reuse and --no-reuse go with --catalog."_s);
    }
    if (files.isEmpty() && !fromCatalog) {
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

    // A project that cannot take the list is refused before the import; the copy read here is
    // not the one written.
    if (!project.isEmpty()) {
        ProjectDocument target;
        const QString error = openProjectFile(target, project);
        if (!error.isEmpty()) {
            ctx.message(error);
            return kExitFileError;
        }
        if (target.listCount() >= ProjectDocument::kMaxListCount) {
            return refuseTooManyLists(ctx);
        }
    }

    CliSession session(ctx);
    CommandLayer& layer = session.layer();
    ResultWriter writer(ctx);
    std::optional<NameStream> stream;
    if (project.isEmpty()) {
        if (!writer.open()) {
            return kExitFileError;
        }
        stream.emplace(layer, writer);
        QObject::connect(&layer, &CommandLayer::viewsChanged, &layer,
                         [&stream] { stream->drain(); });
    }
    bool damaged = false;
    int catalogStatus = kExitOk;
    if (fromCatalog) {
        // The last of --reuse and --no-reuse given wins.
        const QStringList given = args.optionNames();
        const bool reuse = given.lastIndexOf(u"no-reuse"_s) < given.lastIndexOf(u"reuse"_s) ||
                           !given.contains(u"no-reuse"_s);
        catalogStatus = importCatalogEntry(ctx, layer, args.value(u"catalog"_s), reuse);
    }
    for (const QString& f : files) {
        if (f == u"-") {
            importTypedStream(layer, ctx.in());
            continue;
        }
        // The source path is kept in the project, so it is made absolute.
        const QString path = QFileInfo(f).absoluteFilePath();
        if (stream) {
            // What came before goes out first, so that the names keep their order.
            stream->drain();
            if (importTextToOutput(ctx, layer, path, writer)) {
                continue;
            }
        }
        if (importLocalPath(layer, path) < 0) {
            // The archive's message has been printed; a damaged archive is not an empty one.
            damaged = true;
            break;
        }
    }
    if (stream) {
        QObject::disconnect(&layer, &CommandLayer::viewsChanged, &layer, nullptr);
    }
    if (damaged) {
        return kExitFileError;
    }
    if (catalogStatus != kExitOk) {
        return catalogStatus;
    }
    layer.ensureList();

    if (stream) {
        stream->drain();
        return writer.finish();
    }
    // The project is read again under its lock: another process may have added a list while
    // the names were read, and writing the copy read at the start would drop it.
    const KeptFileLock lock(project);
    if (!lock.isLocked()) {
        ctx.message(lock.errorMessage());
        return kExitFileError;
    }
    ProjectDocument latest;
    if (const QString error = openProjectFile(latest, project); !error.isEmpty()) {
        ctx.message(error);
        return kExitFileError;
    }
    if (latest.listCount() >= ProjectDocument::kMaxListCount) {
        return refuseTooManyLists(ctx);
    }
    latest.appendList(std::move(*layer.activeList()));
    if (!session.doc().sourceDataPath().isEmpty()) {
        latest.setSourceDataPath(session.doc().sourceDataPath());
    }
    const QString error = saveProjectFile(latest, project);
    if (!error.isEmpty()) {
        ctx.message(error);
        return kExitFileError;
    }
    return kExitOk;
}

}  // namespace zantry::cli

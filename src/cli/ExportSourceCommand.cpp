/*
 * Reads the list whole, then walks the data file once and copies the lines that match.
 * copySourceRows passes the rows it picks to a WriterSink, which gathers them into blocks for the
 * ResultWriter. The sink doesn't empty itself at the end, so the order is copy, flush, then
 * finish.
 */
#include "cli/ExportSourceCommand.h"

#include <QCommandLineParser>
#include <QFile>

#include "cli/CliContext.h"
#include "cli/CliSession.h"
#include "cli/ListText.h"
#include "cli/ResultWriter.h"
#include "cli/TerminalProgress.h"
#include "core/DomainList.h"
#include "export/SourceRows.h"
#include "project/ProjectFile.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

namespace {

// Rows go out as they are found, a block at a time, so the output never sits in memory whole.
class WriterSink : public RowSink {
public:
    explicit WriterSink(ResultWriter& writer) : writer_(writer) {}
    void take(QStringView line) override {
        pending_ += line;
        pending_ += u'\n';
        // The size is checked after a whole line is added, so a row is not split between blocks
        // and a block can run past kFlushChars by part of its last line.
        if (pending_.size() >= kFlushChars) {
            flush();
        }
    }
    void flush() {
        writer_.writeText(pending_);
        pending_.clear();
    }

private:
    static constexpr qsizetype kFlushChars = 1 << 20;
    ResultWriter& writer_;
    QString pending_;
};

}  // namespace

QString ExportSourceCommand::summary() const {
    return QStringLiteral("the rows of a data file that hold the names of a list");
}

void ExportSourceCommand::declare(QCommandLineParser& parser) const {
    parser.setApplicationDescription(
        u"Prints the lines of DATA that hold a name of the list, as the desktop Export Source\n"
        "Rows copies them: up to five leading lines without a name (the titles), then for each\n"
        "name the first line that holds it, in file order. --allow-idn / --no-allow-idn\n"
        "choose how names in DATA are recognised."_s);
    parser.addOption({u"source"_s, u"The original data file."_s, u"DATA"_s});
    parser.addPositionalArgument(u"file"_s, u"The list; - or none reads stdin."_s, u"[FILE|-]"_s);
}

int ExportSourceCommand::run(CliContext& ctx, const QCommandLineParser& args) {
    const QStringList files = args.positionalArguments();
    if (files.size() > 1) {
        return ctx.usageError(u"export-source: give at most one list file."_s);
    }
    const QString sourcePath = args.value(u"source"_s);
    if (sourcePath.isEmpty()) {
        return ctx.usageError(u"export-source: --source DATA is required."_s);
    }
    // The session is a temporary that ends with this statement; just the flag is kept from it.
    const bool allowIdn = CliSession(ctx).layer().allowIdn();
    DomainList list;
    if (const QString error = readListFile(files.value(0, u"-"_s), ctx.in(), list);
        !error.isEmpty()) {
        ctx.message(error);
        return kExitFileError;
    }
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        ctx.message(fileOpenErrorText(sourcePath, false));
        return kExitFileError;
    }
    // The output is opened once the list has been read and the data file is open, so a bad input
    // path ends the command first.
    ResultWriter writer(ctx);
    if (!writer.open()) {
        return kExitFileError;
    }
    WriterSink rows(writer);
    {
        TerminalProgress progress(ctx.err(), ctx.progressWanted());
        progress.createProgress();
        progress.setProgressMessage(translated(kExportingData));
        copySourceRows(list, source, source.size(), allowIdn, rows, progress);
        progress.closeProgress();
    }
    // Sends the rows still waiting below the block size; a result shorter than 1,048,576
    // characters would otherwise be lost whole.
    rows.flush();
    return writer.finish();
}

}  // namespace zantry::cli

#include "cli/ListStream.h"

#include <QDir>
#include <QFile>

#include "cli/CliContext.h"
#include "cli/ResultWriter.h"
#include "cli/TerminalProgress.h"
#include "core/ProjectFile.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

ListStream::ListStream(CliContext& ctx, QString progressMessage)
    : ctx_(ctx), progressMessage_(std::move(progressMessage)) {}

int ListStream::run(const QString& path, const PerEntry& perEntry) {
    QFile file;
    QIODevice* input = &ctx_.in();
    QString shownName = u"standard input"_s;
    if (path != u"-") {
        file.setFileName(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ctx_.message(fileOpenErrorText(path, false));
            return kExitFileError;
        }
        input = &file;
        shownName = QDir::toNativeSeparators(path);
    }
    ResultWriter writer(ctx_);
    if (!writer.open()) {
        return kExitFileError;
    }
    const qint64 size = input->isSequential() ? 0 : input->size();
    TerminalProgress progress(ctx_.err(), ctx_.progressWanted() && !progressMessage_.isEmpty());
    progress.createProgress();
    progress.setProgress(0);
    progress.setProgressMessage(progressMessage_);

    ListReader reader(*input, chunkBytes_);
    ListEncoder encoder;
    StreamCounts counts;
    QStringView lines;
    bool writing = true;
    while (writing && reader.next(lines)) {
        forEachEntry(lines, [&](QStringView entry) {
            ++counts.in;
            perEntry(entry, encoder);
        });
        if (encoder.full()) {
            writing = writer.writeBytes(encoder.bytes());
            encoder.clear();
        }
        if (size > 0) {
            progress.setProgress(int(std::min(reader.bytesRead(), size) * 100 / size));
        }
        // A cancel keeps what was written so far, as the list commands keep what they did.
        if (progress.takeCancel()) {
            break;
        }
    }
    writer.writeBytes(encoder.bytes());
    counts.out = encoder.lineCount();
    progress.closeProgress();
    if (reader.failed()) {
        ctx_.message(readErrorText(shownName));
        return kExitFileError;
    }
    if (beforeFinish_) {
        beforeFinish_(counts);
    }
    return writer.finish();
}

}  // namespace zantry::cli

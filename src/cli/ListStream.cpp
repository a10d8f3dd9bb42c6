#include "cli/ListStream.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstring>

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
    QByteArrayView bytes;
    QStringDecoder decoder(QStringDecoder::Utf8, kListDecoderFlags);
    QString text;
    // Lines decode alone (a line feed never sits inside a UTF-8 sequence), so decoding the
    // lines that need it one by one reads them as readList does.
    const auto decoded = [&](QByteArrayView lines) {
        // Into the same buffer each time, so that its pages are faulted in once.
        text.resize(decoder.requiredSpace(lines.size()));
        const QChar* stop = decoder.appendToBuffer(text.data(), lines);
        forEachEntry(QStringView(text.constData(), stop - text.constData()),
                     [&](QStringView entry) {
                         ++counts.in;
                         perEntry(entry, encoder);
                     });
    };
    bool writing = true;
    while (writing && reader.nextBytes(bytes)) {
        if (!asciiRule_) {
            decoded(bytes);
        } else {
            // Runs of plain lines go to the rule whole; a line that is not plain is decoded.
            while (!bytes.isEmpty()) {
                qsizetype lines = 0;
                const qsizetype bad = firstNotPlain(bytes, lines);
                // The run ends at the last line feed before that byte.
                const qsizetype runEnd =
                    bad == bytes.size() ? bad : bytes.first(bad).lastIndexOf('\n') + 1;
                if (runEnd > 0) {
                    const QByteArrayView run = bytes.first(runEnd);
                    counts.in += lines;
                    asciiRule_(run, lines, encoder);
                    bytes = bytes.sliced(runEnd);
                }
                if (!bytes.isEmpty()) {
                    const qsizetype lf = bytes.indexOf('\n');
                    decoded(bytes.first(lf + 1));
                    bytes = bytes.sliced(lf + 1);
                }
            }
        }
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

#include "cli/ListStream.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cli/CliContext.h"
#include "cli/ResultWriter.h"
#include "cli/TerminalProgress.h"
#include "project/ProjectFile.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

namespace {

bool plainByte(char c) {
    return quint8(c) < 0x80 && c != '\\' && c != '\r';
}

// Where the first byte is that keeps a line from being plain ASCII (a byte beyond ASCII, a
// backslash or a carriage return, which call for decoding, escapes or a line end), or the size;
// `lines` gets the number of line feeds before it. Every line of a streamed list passes here, so
// it looks at sixteen bytes at a time where the processor allows.
qsizetype firstNotPlain(QByteArrayView bytes, qsizetype& lines) {
    const char* p = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    qsizetype count = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i cr = _mm_set1_epi8('\r');
    bool stopped = false;
    while (!stopped && i + 16 <= n) {
        // Line feeds are counted per byte lane, so a block is at most 255 steps long.
        __m128i perLane = zero;
        for (int step = 0; step < 255 && i + 16 <= n; ++step, i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const __m128i escapeOrCr =
                _mm_or_si128(_mm_cmpeq_epi8(v, backslash), _mm_cmpeq_epi8(v, cr));
            if (_mm_movemask_epi8(_mm_or_si128(v, escapeOrCr)) != 0) {
                stopped = true;
                break;
            }
            perLane = _mm_sub_epi8(perLane, _mm_cmpeq_epi8(v, lf));
        }
        const __m128i sums = _mm_sad_epu8(perLane, zero);
        count += _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
    }
#endif
    for (; i < n && plainByte(p[i]); ++i) {
        count += p[i] == '\n';
    }
    lines = count;
    return i;
}

}  // namespace

ListStream::ListStream(CliContext& ctx, QString progressMessage)
    : ctx_(ctx), progressMessage_(std::move(progressMessage)) {}

int ListStream::run(const QString& path, const PerEntry& perEntry) {
    return run(QStringList{path}, perEntry);
}

int ListStream::run(const QStringList& paths, const PerEntry& perEntry) {
    struct Input {
        QIODevice* device;
        QString shownName;
    };
    std::vector<std::unique_ptr<QFile>> files;
    std::vector<Input> inputs;
    qint64 size = 0;
    for (const QString& path : paths) {
        if (path == u"-") {
            inputs.push_back({&ctx_.in(), u"standard input"_s});
            continue;
        }
        files.push_back(std::make_unique<QFile>(path));
        if (!files.back()->open(QIODevice::ReadOnly)) {
            ctx_.message(fileOpenErrorText(path, false));
            return kExitFileError;
        }
        inputs.push_back({files.back().get(), QDir::toNativeSeparators(path)});
    }
    for (const Input& input : inputs) {
        size = input.device->isSequential() || size < 0 ? -1 : size + input.device->size();
    }
    ResultWriter writer(ctx_);
    if (!writer.open()) {
        return kExitFileError;
    }
    TerminalProgress progress(ctx_.err(), ctx_.progressWanted() && !progressMessage_.isEmpty());
    progress.createProgress();
    progress.setProgress(0);
    progress.setProgressMessage(progressMessage_);

    ListEncoder encoder;
    StreamCounts counts;
    bool writing = prologue_.isEmpty() || writer.writeBytes(prologue_);
    qint64 before = 0;
    for (const Input& in : inputs) {
        if (!writing) {
            break;
        }
        QIODevice* input = in.device;
        ListReader reader(*input, chunkBytes_);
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
                progress.setProgress(int(std::min(before + reader.bytesRead(), size) * 100 / size));
            }
            // A cancel keeps what was written so far, as the list commands keep what they did.
            if (progress.takeCancel()) {
                writing = false;
            }
        }
        before += reader.bytesRead();
        if (reader.failed()) {
            progress.closeProgress();
            ctx_.message(readErrorText(in.shownName));
            return kExitFileError;
        }
    }
    writer.writeBytes(encoder.bytes());
    counts.out = encoder.lineCount();
    progress.closeProgress();
    if (beforeFinish_) {
        beforeFinish_(counts);
    }
    return writer.finish();
}

}  // namespace zantry::cli

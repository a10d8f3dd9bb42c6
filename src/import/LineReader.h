#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringView>

#include <optional>

class QIODevice;

namespace zantry {

// Reads a text file line by line: a byte-order mark chooses UTF-8, UTF-16LE or UTF-16BE (none
// means UTF-8), bytes that are not valid in that encoding (unpaired surrogates too) become U+FFFD,
// and lines end at LF or CR LF (a lone CR stays in the line). A line longer than the limit is cut
// to its first `maxLineLength` characters and the rest of it is skipped unread into memory: a name
// is a few hundred characters, and one endless line must not take the memory of the whole file.
//
// The device is read and decoded in large chunks and each line is a view into the decoded
// buffer, so millions of lines cost no allocation per line.
class LineReader {
public:
    static constexpr qint64 kDefaultChunk = 1 << 20;
    static constexpr qsizetype kDefaultMaxLineLength = 64 * 1024;

    explicit LineReader(QIODevice& device, qint64 chunkBytes = kDefaultChunk,
                        qsizetype maxLineLength = kDefaultMaxLineLength);
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line without its terminator; false at the end of the input. The view stays valid
    // until the next call.
    bool readLine(QStringView& line);

    // Roughly how many bytes of the device lie before the next line, for progress reports.
    qint64 position() const;

    QStringConverter::Encoding encoding() const { return encoding_; }
    // Characters the reader holds in memory, for checking that it stays bounded.
    qsizetype bufferCapacity() const { return text_.capacity(); }

private:
    // Qt keeps a sequence cut by the end of a chunk for the next one; at the end of the input
    // such a remainder is an invalid sequence of its own.
    class Decoder : public QStringDecoder {
    public:
        using QStringDecoder::QStringDecoder;
        bool holdsPartial() const { return state.remainingChars > 0; }
        qsizetype pendingBytes() const { return state.remainingChars; }
    };

    // Decodes the next chunk behind the unfinished line; false at the end of the input.
    bool fill();
    // The line of `n` characters at `start`, with its unpaired surrogates replaced.
    QStringView takeLine(qsizetype start, qsizetype n);
    qint64 readSome(char* into, qint64 max);

    QIODevice& device_;
    const qint64 chunkBytes_;
    const qsizetype maxLineLength_;
    QStringConverter::Encoding encoding_ = QStringConverter::Utf8;
    std::optional<Decoder> decoder_;
    bool atEnd_ = false;
    QByteArray raw_;
    QByteArray carry_;  // an unfinished UTF-8 sequence at the end of the last chunk
    QString text_;
    qsizetype lineStart_ = 0;  // where the next line starts in text_
    qsizetype scanFrom_ = 0;   // text_ before this holds no line feed of the current line
    qsizetype textEnd_ = 0;    // decoded characters in text_
    qsizetype lineCut_ = -1;   // an overlong line ends here; text after it up to LF is dropped
    // The last chunk: the bytes read before it, its size and where its text starts in text_.
    qint64 bytesBeforeChunk_ = 0;
    qint64 lastChunkBytes_ = 0;
    qsizetype chunkTextStart_ = 0;
};

}  // namespace zantry

#include "import/LineReader.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

#include "core/ReadSize.h"

namespace zantry {

namespace {

struct Bom {
    QByteArrayView bytes;
    QStringConverter::Encoding encoding;
};

constexpr Bom kBoms[] = {
    {"\xEF\xBB\xBF", QStringConverter::Utf8},
    {"\xFF\xFE", QStringConverter::Utf16LE},
    {"\xFE\xFF", QStringConverter::Utf16BE},
};

// How many bytes at the end of `bytes` begin a UTF-8 sequence that the next chunk completes.
qsizetype unfinishedUtf8Tail(QByteArrayView bytes) {
    for (qsizetype k = 1; k <= std::min<qsizetype>(3, bytes.size()); ++k) {
        const auto c = quint8(bytes[bytes.size() - k]);
        if ((c & 0xC0) == 0x80) {
            continue;
        }
        const qsizetype length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return length > k ? k : 0;
    }
    return 0;
}

// Qt's UTF-16 decoder passes unpaired surrogates through; like any other invalid sequence they
// become U+FFFD, so that no name holds half a character. A pair never spans a line end.
void replaceLoneSurrogates(QChar* text, qsizetype n) {
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i].isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (text[i].isSurrogate()) {
            text[i] = QChar(QChar::ReplacementCharacter);
        }
    }
}

}  // namespace

LineReader::LineReader(QIODevice& device, qint64 chunkBytes, qsizetype maxLineLength)
    : device_(device),
      chunkBytes_(std::max<qint64>(chunkBytes, 4)),
      maxLineLength_(std::max<qsizetype>(maxLineLength, 1)) {}

qint64 LineReader::readSome(char* into, qint64 max) {
    for (;;) {
        const qint64 got = device_.read(into, max);
        if (got > 0) {
            return got;
        }
        if (got < 0 || !device_.isSequential() || device_.atEnd() ||
            !device_.waitForReadyRead(-1)) {
            return 0;
        }
    }
}

bool LineReader::fill() {
    if (atEnd_) {
        return false;
    }
    // The unfinished line moves to the front; the new chunk is decoded behind it.
    const qsizetype keep = textEnd_ - lineStart_;
    if (lineStart_ > 0 && keep > 0) {
        std::memmove(text_.data(), text_.constData() + lineStart_, size_t(keep) * sizeof(QChar));
    }
    scanFrom_ -= lineStart_;
    if (lineCut_ >= 0) {
        lineCut_ -= lineStart_;
    }
    lineStart_ = 0;
    textEnd_ = keep;

    // An unfinished UTF-8 sequence of the last chunk goes in front of this one: Qt's decoder,
    // holding such a sequence, drops the byte after it when that byte does not continue it, so
    // the text would depend on where the chunks end.
    const qsizetype carried = carry_.size();
    const qint64 want = nextReadSize(device_, chunkBytes_);
    raw_.resize(carried + want);
    std::memcpy(raw_.data(), carry_.constData(), size_t(carried));
    carry_.clear();
    qint64 got = readSome(raw_.data() + carried, want);
    qsizetype skip = 0;
    if (!decoder_) {
        // A mark can arrive split over reads from a pipe.
        while (got > 0 && got < 3) {
            const qint64 more = readSome(raw_.data() + got, want - got);
            if (more <= 0) {
                break;
            }
            got += more;
        }
        const QByteArrayView head(raw_.constData(), got);
        for (const Bom& bom : kBoms) {
            if (head.startsWith(bom.bytes)) {
                encoding_ = bom.encoding;
                skip = bom.bytes.size();
                break;
            }
        }
        // The mark has been taken off; a second one would be text.
        decoder_.emplace(encoding_, QStringConverter::Flag::ConvertInitialBom);
    }
    bytesBeforeChunk_ += lastChunkBytes_;
    lastChunkBytes_ = std::max<qint64>(got, 0);
    chunkTextStart_ = keep;
    if (got <= 0) {
        atEnd_ = true;
        if (carried == 0 && !decoder_->holdsPartial()) {
            return false;
        }
        text_.resize(std::max(text_.size(), textEnd_ + 1));
        text_[textEnd_++] = QChar(QChar::ReplacementCharacter);
        return true;
    }
    QByteArrayView bytes(raw_.constData() + skip, carried + got - skip);
    if (encoding_ == QStringConverter::Utf8) {
        const qsizetype tail = unfinishedUtf8Tail(bytes);
        carry_ = bytes.last(tail).toByteArray();
        bytes.chop(tail);
    }
    const qsizetype need = textEnd_ + decoder_->requiredSpace(bytes.size());
    if (text_.size() < need) {
        text_.resize(need);
    }
    const QChar* end = decoder_->appendToBuffer(text_.data() + textEnd_, bytes);
    textEnd_ = end - text_.constData();
    if (!carry_.isEmpty() && decoder_->holdsPartial()) {
        // What the decoder holds is broken, since the carried lead byte does not continue it;
        // each of its bytes becomes U+FFFD, as it would have in one piece.
        const qsizetype pending = decoder_->pendingBytes();
        text_.resize(std::max(text_.size(), textEnd_ + pending));
        std::fill_n(text_.data() + textEnd_, pending, QChar(QChar::ReplacementCharacter));
        textEnd_ += pending;
        decoder_->resetState();
    }
    return true;
}

bool LineReader::readLine(QStringView& line) {
    for (;;) {
        const QStringView text(text_.constData(), textEnd_);
        const qsizetype lf = text.indexOf(u'\n', scanFrom_);
        if (lf >= 0) {
            qsizetype n = maxLineLength_;
            if (lineCut_ < 0) {
                n = lf - lineStart_;
                if (n > 0 && text[lf - 1] == u'\r') {
                    --n;
                }
                n = std::min(n, maxLineLength_);
            }
            line = takeLine(lineStart_, n);
            lineStart_ = scanFrom_ = lf + 1;
            lineCut_ = -1;
            return true;
        }
        if (lineCut_ < 0 && textEnd_ - lineStart_ > maxLineLength_) {
            lineCut_ = lineStart_ + maxLineLength_;
        }
        if (lineCut_ >= 0) {
            // Only the line's head is kept; what was decoded behind it is given up.
            textEnd_ = lineCut_;
        }
        scanFrom_ = textEnd_;
        if (!fill()) {
            if (lineStart_ == textEnd_) {
                return false;
            }
            line = takeLine(lineStart_, std::min(textEnd_ - lineStart_, maxLineLength_));
            lineStart_ = scanFrom_ = textEnd_;
            lineCut_ = -1;
            return true;
        }
    }
}

QStringView LineReader::takeLine(qsizetype start, qsizetype n) {
    if (encoding_ != QStringConverter::Utf8) {
        replaceLoneSurrogates(text_.data() + start, n);
    }
    return QStringView(text_.constData() + start, n);
}

qint64 LineReader::position() const {
    const qsizetype chunkChars = textEnd_ - chunkTextStart_;
    if (lineStart_ <= chunkTextStart_ || chunkChars <= 0) {
        return bytesBeforeChunk_;
    }
    return bytesBeforeChunk_ + lastChunkBytes_ * (lineStart_ - chunkTextStart_) / chunkChars;
}

}  // namespace zantry

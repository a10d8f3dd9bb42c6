#include "cli/ListText.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cli/ResultWriter.h"
#include "core/ByteWords.h"
#include "core/DomainList.h"
#include "core/ReadSize.h"
#include "project/ProjectFile.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

namespace {

// Where the first byte is that a list line cannot be taken as it stands for (a byte beyond
// ASCII or a backslash), or the size. Carriage returns pass: as entries keep them, only the one
// before a line feed goes.
qsizetype firstToDecode(QByteArrayView bytes) {
    const char* p = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i backslash = _mm_set1_epi8('\\');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        if (_mm_movemask_epi8(_mm_or_si128(v, _mm_cmpeq_epi8(v, backslash))) != 0) {
            break;
        }
    }
#endif
    while (i < n && quint8(p[i]) < 0x80 && p[i] != '\\') {
        ++i;
    }
    return i;
}

}  // namespace

QString escapeEntry(QStringView entry) {
    QString out;
    out.reserve(entry.size());
    for (QChar c : entry) {
        if (c == u'\n') {
            out += u"\\n";
        } else if (c == u'\r') {
            out += u"\\r";
        } else if (c == u'\\') {
            out += u"\\\\";
        } else {
            out += c;
        }
    }
    return out;
}

QString unescapeEntry(QStringView line) {
    if (!line.contains(u'\\')) {
        return line.toString();
    }
    QString out;
    out.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'\\' && i + 1 < line.size()) {
            const QChar next = line[i + 1];
            if (next == u'n' || next == u'r') {
                out += next == u'n' ? u'\n' : u'\r';
                ++i;
                continue;
            }
            if (next == u'\\') {
                out += u'\\';
                ++i;
                continue;
            }
        }
        // Any other backslash stands for itself.
        out += c;
    }
    return out;
}

ListReader::ListReader(QIODevice& in, qint64 chunkBytes)
    : in_(in), chunkBytes_(std::max<qint64>(chunkBytes, 1)) {}

bool ListReader::nextBytes(QByteArrayView& lines) {
    // The unfinished line moves to the front by hand: the buffer keeps its room, where taking
    // bytes off its front would leave the next read a fresh allocation to fault in.
    const qsizetype rest = pending_.size() - consumed_;
    std::memmove(pending_.data(), pending_.constData() + consumed_, size_t(rest));
    pending_.resize(rest);
    consumed_ = 0;
    while (!done_) {
        // Read straight behind the unfinished line kept from the last chunk.
        const qsizetype scanFrom = pending_.size();
        const qint64 want = nextReadSize(in_, chunkBytes_);
        pending_.resize(scanFrom + want);
        const qint64 got = in_.read(pending_.data() + scanFrom, want);
        pending_.resize(scanFrom + std::max<qint64>(got, 0));
        if (got < 0) {
            failed_ = true;
            done_ = true;
            return false;
        }
        if (got == 0) {
            if (in_.atEnd() || !in_.isSequential() || !in_.waitForReadyRead(-1)) {
                done_ = true;
                break;
            }
            continue;
        }
        bytesRead_ += got;
        qsizetype from = scanFrom;
        // A byte-order mark is dropped once its three bytes are in (or a line end shows there
        // is none), however the input trickles in.
        if (first_ && (pending_.size() >= 3 || QByteArrayView(pending_).contains('\n'))) {
            first_ = false;
            if (pending_.startsWith("\xEF\xBB\xBF")) {
                pending_.remove(0, 3);
                from = 0;
            }
        }
        // Only the new bytes can hold a line end: a long line is not scanned again per chunk.
        const qsizetype inChunk = QByteArrayView(pending_).sliced(from).lastIndexOf('\n');
        if (inChunk < 0) {
            continue;
        }
        // UTF-8 never uses the byte of a line feed inside a sequence, so whole lines decode
        // alone; a chunk at a time avoids a string per line.
        consumed_ = from + inChunk + 1;
        lines = QByteArrayView(pending_).first(consumed_);
        return true;
    }
    if (first_ && pending_.startsWith("\xEF\xBB\xBF")) {
        pending_.remove(0, 3);
    }
    first_ = false;
    if (pending_.isEmpty()) {
        return false;
    }
    pending_ += '\n';
    consumed_ = pending_.size();
    lines = pending_;
    return true;
}

ListEncoder::ListEncoder(qsizetype capacity)
    : buf_(std::clamp<qsizetype>(capacity, 64, kFlushAt + 4096), Qt::Uninitialized) {}

char* ListEncoder::room(qsizetype bytes) {
    if (used_ + bytes > buf_.size()) {
        buf_.resize(std::max(used_ + bytes, buf_.size() * 2));
    }
    return buf_.data() + used_;
}

void ListEncoder::appendBytes(QByteArrayView bytes) {
    char* dst = room(bytes.size() + 1);
    std::memcpy(dst, bytes.data(), size_t(bytes.size()));
    dst[bytes.size()] = '\n';
    used_ += bytes.size() + 1;
    ++lines_;
}

void ListEncoder::appendEntry(QStringView entry) {
    // Plain ASCII, the usual entry, is copied unit by unit; anything else goes the long way.
    char* dst = room(entry.size() + 1);
    const char16_t* src = entry.utf16();
    qsizetype k = 0;
    for (; k < entry.size(); ++k) {
        const char16_t c = src[k];
        if (c >= 0x80 || c == u'\n' || c == u'\r' || c == u'\\') {
            break;
        }
        dst[k] = char(c);
    }
    if (k < entry.size()) {
        appendBytes((entry.contains(u'\n') || entry.contains(u'\r') || entry.contains(u'\\'))
                        ? escapeEntry(entry).toUtf8()
                        : entry.toUtf8());
        return;
    }
    dst[k] = '\n';
    used_ += k + 1;
    ++lines_;
}

void ListEncoder::appendLatin1Entry(QByteArrayView entry) {
    // The same road as appendEntry, eight bytes at a time: every entry of a list passes here.
    using namespace bytewords;
    const qsizetype n = entry.size();
    // Whole words are stored, so the room reaches up to seven bytes past the line.
    char* dst = room(n + 8);
    const char* src = entry.data();
    const auto fallBack = [&] { appendEntry(QString::fromLatin1(entry)); };
    qsizetype k = 0;
    for (; k + 8 <= n; k += 8) {
        const std::uint64_t word = load(src + k);
        if (((word & kHighs) | equalBytes(word, '\n') | equalBytes(word, '\r') |
             equalBytes(word, '\\')) != 0) {
            return fallBack();
        }
        std::memcpy(dst + k, &word, 8);
    }
    for (; k < n; ++k) {
        const char c = src[k];
        if (quint8(c) >= 0x80 || c == '\n' || c == '\r' || c == '\\') {
            return fallBack();
        }
        dst[k] = c;
    }
    dst[n] = '\n';
    used_ += n + 1;
    ++lines_;
}

char* ListEncoder::appendAsciiLinesRoom(qsizetype size, qsizetype lines) {
    char* dst = room(size);
    used_ += size;
    lines_ += lines;
    return dst;
}

void ListEncoder::appendAsciiEntry(QByteArrayView entry) {
    // Every imported name passes here: eight bytes at a time are looked at for the three that
    // need an escape, which are rare.
    using bytewords::equalBytes;
    const char* p = entry.data();
    const qsizetype n = entry.size();
    bool plain = true;
    qsizetype i = 0;
    for (; plain && i + 8 <= n; i += 8) {
        const std::uint64_t word = bytewords::load(p + i);
        plain = !equalBytes(word, '\n') && !equalBytes(word, '\r') && !equalBytes(word, '\\');
    }
    for (; plain && i < n; ++i) {
        plain = p[i] != '\n' && p[i] != '\r' && p[i] != '\\';
    }
    if (!plain) {
        appendEntry(QString::fromLatin1(entry));
        return;
    }
    appendBytes(entry);
}

void ListEncoder::appendLine(QStringView text) {
    char* dst = room(text.size() + 1);
    const char16_t* src = text.utf16();
    qsizetype k = 0;
    for (; k < text.size() && src[k] < 0x80; ++k) {
        dst[k] = char(src[k]);
    }
    if (k < text.size()) {
        appendBytes(text.toUtf8());
        return;
    }
    dst[k] = '\n';
    used_ += k + 1;
    ++lines_;
}

bool readList(QIODevice& in, DomainList& list) {
    ListReader reader(in);
    QByteArrayView bytes;
    QStringDecoder decoder(QStringDecoder::Utf8, kListDecoderFlags);
    QString text;
    bool first = true;
    while (reader.nextBytes(bytes)) {
        if (first) {
            first = false;
            // A file's size bounds its characters; growing the list's buffer by doubling would
            // copy it and touch fresh pages several times over. Entries are guessed from the
            // first chunk's line lengths.
            const qint64 got = reader.bytesRead();
            if (!in.isSequential() && in.size() > got) {
                const qint64 count = std::max<qint64>(1, bytes.count('\n'));
                list.reserve(qsizetype(in.size() / got * count * 11 / 10 + count),
                             qsizetype(in.size()));
            }
        }
        // Runs of ASCII lines without escapes go in as their bytes, the CR of a CR LF dropped; a
        // line that needs more is decoded alone, as the reader would decode it among the others.
        while (!bytes.isEmpty()) {
            const qsizetype bad = firstToDecode(bytes);
            const qsizetype runEnd =
                bad == bytes.size() ? bad : bytes.first(bad).lastIndexOf('\n') + 1;
            for (QByteArrayView run = bytes.first(runEnd); !run.isEmpty();) {
                const qsizetype lf = run.indexOf('\n');
                QByteArrayView line = run.first(lf);
                if (line.endsWith('\r')) {
                    line.chop(1);
                }
                list.appendLatin1(line);
                run = run.sliced(lf + 1);
            }
            bytes = bytes.sliced(runEnd);
            if (!bytes.isEmpty()) {
                const qsizetype lf = bytes.indexOf('\n');
                text.resize(decoder.requiredSpace(lf + 1));
                const QChar* stop = decoder.appendToBuffer(text.data(), bytes.first(lf + 1));
                forEachEntry(QStringView(text.constData(), stop - text.constData()),
                             [&](QStringView entry) { list.append(entry); });
                bytes = bytes.sliced(lf + 1);
            }
        }
    }
    return !reader.failed();
}

bool writeList(QIODevice& out, const DomainList& list) {
    // Room for the list as plain ASCII, one LF per entry; anything longer grows the buffer.
    ListEncoder encoder(list.totalChars() + list.count());
    EntryBuffer entryBuffer;
    QByteArrayView latin1;
    for (qsizetype i = 0; i < list.count(); ++i) {
        // An entry kept as ASCII bytes is written as it is kept.
        if (list.latin1At(i, latin1)) {
            encoder.appendLatin1Entry(latin1);
        } else {
            encoder.appendEntry(list.at(i, entryBuffer));
        }
        if (encoder.full()) {
            if (out.write(encoder.bytes().data(), encoder.size()) != encoder.size()) {
                return false;
            }
            encoder.clear();
        }
    }
    return encoder.size() == 0 ||
           out.write(encoder.bytes().data(), encoder.size()) == encoder.size();
}

QString readListFile(const QString& path, QIODevice& stdinDevice, DomainList& list) {
    if (path == u"-") {
        return readList(stdinDevice, list) ? QString() : readErrorText(u"standard input"_s);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return fileOpenErrorText(path, false);
    }
    return readList(file, list) ? QString() : readErrorText(QDir::toNativeSeparators(path));
}

}  // namespace zantry::cli

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringView>

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class QIODevice;

namespace zantry {
class DomainList;
}

namespace zantry::cli {

// Lists as zantry-cli reads and writes them: UTF-8, one entry per line, LF line ends (CR LF
// accepted on input). A line feed inside an entry is written as the two characters \n, a carriage
// return as \r and a backslash as \\; the same escapes are read back.
QString escapeEntry(QStringView entry);
QString unescapeEntry(QStringView line);

// How list lines are decoded from UTF-8: a run of whole lines at a time, each run alone (a line
// feed never sits inside a sequence). The decoder keeps every byte-order mark, so that what a
// line reads as never depends on where a chunk began; forEachEntry drops the marks.
inline constexpr QStringDecoder::Flags kListDecoderFlags =
    QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;

// Reads a list a run of whole lines at a time, so that a command can work through an input of
// any size in the memory of one chunk. readList and every streamed command read through it, so
// both see the same entries.
class ListReader {
public:
    static constexpr qint64 kChunkBytes = 1 << 20;

    explicit ListReader(QIODevice& in, qint64 chunkBytes = kChunkBytes);
    ListReader(const ListReader&) = delete;
    ListReader& operator=(const ListReader&) = delete;

    // The next run of whole lines as UTF-8 bytes, each ending in LF (a last line without one
    // gets it, a byte-order mark at the start of the input is taken off); valid until the next
    // call. False at the end of the input or when a read failed.
    bool nextBytes(QByteArrayView& lines);
    bool failed() const { return failed_; }
    // Bytes taken from the device so far, for progress.
    qint64 bytesRead() const { return bytesRead_; }

private:
    QIODevice& in_;
    const qint64 chunkBytes_;
    QByteArray pending_;
    qsizetype consumed_ = 0;  // bytes of pending_ handed out by the last call
    bool first_ = true;
    bool done_ = false;
    bool failed_ = false;
    qint64 bytesRead_ = 0;
};

// The index of the first LF in `text`, which holds one. Lines are short, so a call into the
// library's general search for each would cost more than the scan itself.
inline qsizetype lineFeedIn(QStringView text) {
    const char16_t* const begin = text.utf16();
    const char16_t* p = begin;
#if defined(__SSE2__)
    const char16_t* const end = begin + text.size();
    const __m128i lf = _mm_set1_epi16(u'\n');
    for (; p + 8 <= end; p += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(v, lf))) {
            return (p - begin) + std::countr_zero(unsigned(mask)) / 2;
        }
    }
#endif
    while (*p != u'\n') {
        ++p;
    }
    return p - begin;
}

// Calls take(entry) for every line of `lines` (whole lines, decoded with kListDecoderFlags,
// each ending in LF), its CR before the LF dropped and its escapes decoded. Byte-order marks at
// the start of a line are dropped: they are what joining files that each begin with one leaves
// behind, and an entry written with one in front would read back as the mark of the output.
template <typename Take>
void forEachEntry(QStringView lines, Take&& take) {
    // Backslashes are rare: one look at the whole run spares a look at every line.
    const bool escapes = lines.contains(u'\\');
    while (!lines.isEmpty()) {
        const qsizetype lf = lineFeedIn(lines);
        QStringView line = lines.first(lf);
        lines = lines.sliced(lf + 1);
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
        while (line.startsWith(u'\uFEFF')) {
            line = line.sliced(1);
        }
        if (escapes && line.contains(u'\\')) {
            take(QStringView(unescapeEntry(line)));
        } else {
            take(line);
        }
    }
}

// Gathers entries as list lines (escaped, LF after each) in a byte buffer that the caller
// writes out whenever it has grown past kFlushAt.
class ListEncoder {
public:
    static constexpr qsizetype kFlushAt = 1 << 20;

    // Starts with room for `capacity` bytes (at most a flush's worth).
    explicit ListEncoder(qsizetype capacity = kFlushAt + 4096);
    void appendEntry(QStringView entry);
    // An entry of ASCII characters given as its bytes.
    void appendAsciiEntry(QByteArrayView entry);
    // An entry of Latin-1 characters given as its bytes.
    void appendLatin1Entry(QByteArrayView entry);
    // Text written as it stands, unescaped, then LF: what an export writes.
    void appendLine(QStringView text);
    // Room for `size` bytes of `lines` whole lines of ASCII that need no escape, each ending
    // in LF, which the caller fills.
    char* appendAsciiLinesRoom(qsizetype size, qsizetype lines);
    QByteArrayView bytes() const { return QByteArrayView(buf_.constData(), used_); }
    qsizetype size() const { return used_; }
    bool full() const { return used_ >= kFlushAt; }
    // Lines appended since the encoder was made; clear() keeps the count.
    qsizetype lineCount() const { return lines_; }
    void clear() { used_ = 0; }

private:
    char* room(qsizetype bytes);
    void appendBytes(QByteArrayView bytes);

    QByteArray buf_;
    qsizetype used_ = 0;
    qsizetype lines_ = 0;
};

// Reads every line of the device into the list. Returns false when a read fails.
bool readList(QIODevice& in, DomainList& list);
// Writes every entry of the list. Returns false when the device fails.
bool writeList(QIODevice& out, const DomainList& list);

// Reads a list from a file, or from `stdinDevice` for "-". Returns "" or the failure text.
QString readListFile(const QString& path, QIODevice& stdinDevice, DomainList& list);

}  // namespace zantry::cli

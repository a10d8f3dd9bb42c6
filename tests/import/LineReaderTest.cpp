#include <QBuffer>
#include <QStringList>

#include <gtest/gtest.h>

#include "core/ReadSize.h"
#include "import/LineReader.h"
#include "support/UnderstatedFile.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

QStringList readAll(const QByteArray& bytes, qint64 chunk) {
    QByteArray data = bytes;
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    LineReader reader(device, chunk);
    QStringList lines;
    QStringView line;
    while (reader.readLine(line)) {
        lines.append(line.toString());
    }
    EXPECT_EQ(reader.position(), bytes.size());
    return lines;
}

// Tiny chunks cut lines, CR LF pairs, multi-byte sequences and UTF-16 code units apart.
TEST(LineReader, SameLinesWhateverTheChunkSize) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList lines;
    };
    const Case cases[] = {
        {"LF, CR LF, no final end",
         "a.com\nb.com\r\nc.com"_ba,
         {u"a.com"_s, u"b.com"_s, u"c.com"_s}},
        {"final line end", "a.com\r\n"_ba, {u"a.com"_s}},
        {"empty lines", "\n\r\n\n"_ba, {u""_s, u""_s, u""_s}},
        {"lone CR stays", "a\rb\nc\r"_ba, {u"a\rb"_s, u"c\r"_s}},
        {"empty input", ""_ba, {}},
        {"UTF-8",
         "b\xC3\xBC"
         "cher.de\n\xE2\x82\xAC"_ba,
         {u"bücher.de"_s, u"€"_s}},
        {"UTF-8 mark",
         "\xEF\xBB\xBF"
         "b\xC3\xBC"
         "cher.de\n"_ba,
         {u"bücher.de"_s}},
        {"UTF-16LE mark",
         "\xFF\xFE"
         "b\0\xFC\0.\0d\0\r\0\n\0x\0"_ba,
         {u"bü.d"_s, u"x"_s}},
        {"UTF-16BE mark", "\xFE\xFF\0b\0\xFC\0.\0d\0\n\0x"_ba, {u"bü.d"_s, u"x"_s}},
        {"mark only once", "\xEF\xBB\xBF\xEF\xBB\xBFx"_ba, {u"\uFEFFx"_s}},
        {"invalid byte", "a\xFFz\n"_ba, {u"a\uFFFDz"_s}},
        {"sequence cut by the end", "ab\xE2\x82"_ba, {u"ab\uFFFD"_s}},
        {"odd UTF-16 byte at the end",
         "\xFF\xFE"
         "a\0b"_ba,
         {u"a\uFFFD"_s}},
        {"unpaired UTF-16 surrogates, a pair kept",
         "\xFF\xFE"
         "a\0\x00\xD8"
         "b\0\x00\xDC\n\0\x3D\xD8\x00\xDE\x00\xD8"_ba,
         {u"a\uFFFDb\uFFFD"_s, u"\U0001F600\uFFFD"_s}},
        // The byte after a sequence cut by a chunk's end was once dropped with it.
        {"broken sequences across chunk ends",
         "abc\xD8.com\nab\xE2\x82.x\nabc\xF0\x9F\x98z\n\xEE\xEE\xEE\xEE\xEE\xEE\xEE\xEE\xEE"_ba,
         {u"abc\uFFFD.com"_s, u"ab\uFFFD\uFFFD.x"_s, u"abc\uFFFD\uFFFD\uFFFDz"_s,
          QString(9, QChar(0xFFFD))}},
        {"unpaired UTF-16BE surrogate", "\xFE\xFF\xDC\x00\0x"_ba, {u"\uFFFDx"_s}},
    };
    for (const Case& c : cases) {
        for (qint64 chunk : {4, 5, 7, 1 << 20}) {
            EXPECT_EQ(readAll(c.bytes, chunk), c.lines) << c.what << ", chunk " << chunk;
        }
    }
}

TEST(LineReader, LongLineAndPositionsBetweenChunks) {
    const QByteArray longLine(300000, 'x');
    QByteArray data = "a.com\n" + longLine + "\nb.com\n";
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    LineReader reader(device, 4096);
    QStringView line;
    qint64 last = 0;
    QList<qsizetype> sizes;
    while (reader.readLine(line)) {
        sizes.append(line.size());
        EXPECT_GE(reader.position(), last);
        EXPECT_LE(reader.position(), data.size());
        last = reader.position();
    }
    // The long line is cut to the reader's limit; the lines around it are untouched.
    EXPECT_EQ(sizes, (QList<qsizetype>{5, LineReader::kDefaultMaxLineLength, 5}));
    EXPECT_EQ(last, data.size());
}

// Hands out `size` bytes of one endless line, then "\nb.com\n", without holding them.
class EndlessLine : public QIODevice {
public:
    explicit EndlessLine(qint64 size) : size_(size) { open(ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 max) override {
        static constexpr char kTail[] = "\nb.com\n";
        const qint64 total = size_ + qint64(sizeof(kTail) - 1);
        const qint64 n = std::min(max, total - pos_);
        for (qint64 i = 0; i < n; ++i, ++pos_) {
            data[i] = pos_ < size_ ? 'a' : kTail[pos_ - size_];
        }
        return n > 0 ? n : -1;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 size_;
    qint64 pos_ = 0;
};

TEST(LineReader, AnEndlessLineIsCutAndReadInBoundedMemory) {
    EndlessLine device(64 << 20);
    LineReader reader(device, 1 << 16, 1000);
    QStringView line;
    ASSERT_TRUE(reader.readLine(line));
    EXPECT_EQ(line, QString(1000, u'a'));
    // Twice the chunk's text and the kept head, never the 64 MB of the line.
    EXPECT_LT(reader.bufferCapacity(), 4 * (1 << 16) + 1000);
    ASSERT_TRUE(reader.readLine(line));
    EXPECT_EQ(line, u"b.com"_s);
    EXPECT_FALSE(reader.readLine(line));
}

TEST(LineReader, AFileThatUnderstatesItsSizeIsReadWhole) {
    QByteArray data;
    for (int i = 0; data.size() < 3 * kSmallestRead; ++i) {
        data += "name" + QByteArray::number(i) + ".com\n";
    }
    testing::UnderstatedFile device(&data);
    LineReader reader(device);
    int lines = 0;
    QStringView line;
    while (reader.readLine(line)) {
        ++lines;
    }
    EXPECT_EQ(lines, data.count('\n'));
}

}  // namespace
}  // namespace zantry

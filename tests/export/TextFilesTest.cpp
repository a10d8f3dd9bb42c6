/*
 * Writes texts through the UTF-8 writers, to files in a temporary folder or to a device of limited
 * size, and compares the stored bytes with spelled-out UTF-8. The cases cover plain output, output
 * with a byte order mark and CRLF line ends, a text longer than one block, and failures that must
 * come back as false.
 */
#include <QIODevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "export/TextFiles.h"
#include "support/FullDevice.h"
#include "support/TestFiles.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

using testing::readTestFile;
using testing::writeTestFile;

using testing::FullDevice;

TEST(TextFilesTest, Utf8FileHoldsExactlyTheTextsBytes) {
    QTemporaryDir dir;
    const QString path = writeTestFile(dir.filePath(u"out.txt"_s), "an older and longer text");
    ASSERT_TRUE(writeUtf8File(path, u"a.test\ncaf\u00e9.test\r\n\U0001F600\n"_s));
    EXPECT_EQ(readTestFile(path), "a.test\ncaf\xC3\xA9.test\r\n\xF0\x9F\x98\x80\n");
    // An empty text still has to replace the file, leaving none of the earlier bytes behind.
    ASSERT_TRUE(writeUtf8File(path, QString()));
    EXPECT_EQ(readTestFile(path), QByteArray());
}

TEST(TextFilesTest, Utf8TextFileHasTheMarkAndCrLf) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"dict.txt"_s);
    ASSERT_TRUE(writeUtf8TextFile(path, u"one\ntw\u00f6\n"_s));
    EXPECT_EQ(readTestFile(path), "\xEF\xBB\xBFone\r\ntw\xC3\xB6\r\n");
}

// A text longer than one block whose block boundary falls inside a surrogate pair.
TEST(TextFilesTest, LongTextsKeepSurrogatePairsWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"long.txt"_s);
    // The emoji takes two UTF-16 units, at indexes 262143 and 262144, so a block of 262144 units
    // ends between its halves; encoding each block alone would spoil the character.
    QString text(256 * 1024 - 1, u'x');
    text += u"\U0001F600\n"_s;
    text += QString(300000, u'y');
    ASSERT_TRUE(writeUtf8File(path, text));
    EXPECT_EQ(QString::fromUtf8(readTestFile(path)), text);
}

TEST(TextFilesTest, FailuresAreReported) {
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(writeUtf8File(dir.filePath(u"no/such/folder/out.txt"_s), u"a"_s, &error));
    EXPECT_TRUE(error.contains(u"was not found"_s)) << error.toStdString();
    EXPECT_FALSE(writeUtf8File(dir.path(), u"a"_s, &error));
    EXPECT_TRUE(error.contains(u"is a folder"_s)) << error.toStdString();
    EXPECT_FALSE(writeUtf8TextFile(dir.path(), u"a"_s));

    // A device that fills up part way, as a full disk does, fails the write.
    const QString text(300000, u'x');
    // The full output is 3 bytes of mark plus 300000 letters, 300003 bytes. These capacities stop
    // it at once, inside the mark, after the mark and 262144 letters, and one byte before the end.
    for (const qint64 capacity : {qint64(0), qint64(2), qint64(262147), qint64(300002)}) {
        FullDevice device(capacity);
        EXPECT_FALSE(writeUtf8Text(device, text)) << capacity;
    }
    FullDevice roomy(300003);
    EXPECT_TRUE(writeUtf8Text(roomy, text));
}

}  // namespace
}  // namespace zantry

/*
 * Holds the byte-level scanner to the names that importTextFile gives for the same file. Random
 * files are built from awkward fragments, written to disk and read by both; the reference names
 * come from a scripted project's list, the scanned ones from a Collector that also checks how they
 * are delivered. Files of several megabytes then cover lines that straddle reads, a first name
 * that comes late, and delivery order, calling thread and cancelling. UTF-16 input is the one case
 * the scanner has to decline.
 */
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <random>

#include "import/AsciiRecognizer.h"
#include "import/TextImport.h"
#include "import/TextScan.h"
#include "import/run/TextImportRun.h"
#include "support/ScriptedProgress.h"
#include "support/ScriptedProject.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

using testing::ScriptedProject;

// Pieces that lines are made of: names of every shape, the characters the recogniser cuts,
// trims and splits at, IDN in UTF-8 and punycode, Latin-1 bytes and other invalid UTF-8, marks,
// controls, markup and the HTML and XML lines that change the whole file.
const QByteArray kPieces[] = {"shop.com",
                              "Big-Site.CO.UK",
                              "web",
                              ".",
                              "..",
                              " ",
                              "  ",
                              "\t",
                              ",",
                              ";",
                              ";;",
                              "\"",
                              "'",
                              "/",
                              "http://",
                              "-",
                              "--",
                              "123",
                              "xn--mnchen-3ya",
                              "XN--MNCHEN-3YA.de",
                              "xn--",
                              "xn--99zz",
                              "xn--ls8h.la",
                              "m\xC3\xBCnchen.de",
                              "\xE4\xB8\xAD\xE5\x9B\xBD.cn",
                              "m\xFCnchen.de",
                              "\xF0\x9F\x98\x80",
                              "\xC3",
                              "\xE2\x82",
                              "\xF0\x9F\x98",
                              "\x80",
                              "\xC0\xAF",
                              "\xED\xA0\x80",
                              "\xEF\xBB\xBF",
                              "\xC2\x85",
                              "\x7F",
                              QByteArray("\0", 1),
                              "\x01",
                              "\\",
                              "\\n",
                              "\r",
                              "<b>",
                              "</b>",
                              "<",
                              ">",
                              "<a href=\"x\">",
                              "2026-12-14",
                              "USD",
                              "\"quoted.net\"",
                              "a.b.c.d.e",
                              "\xC3\x89T\xC3\x89"};

// Joins up to six pieces without separators, so names, quotes and broken UTF-8 run into each
// other. No pieces at all gives an empty line.
QByteArray randomLine(std::mt19937& rng) {
    QByteArray line;
    const int pieces = std::uniform_int_distribution<int>(0, 6)(rng);
    std::uniform_int_distribution<size_t> pick(0, std::size(kPieces) - 1);
    for (int k = 0; k < pieces; ++k) {
        line += kPieces[pick(rng)];
    }
    const int shape = std::uniform_int_distribution<int>(0, 99)(rng);
    // About two lines in a hundred are prefixed with a very long name.
    if (shape < 2) {
        // Around the length limits of a name and of a line, in ASCII and in two-byte letters.
        const int lengths[] = {254, 255, 256, 65535, 65536, 70000, 200000};
        const qsizetype n = lengths[std::uniform_int_distribution<int>(0, 6)(rng)];
        // Both shapes have about n bytes, but the second has half as many letters: 65536 gives
        // 65536 times 'a' or 32768 two-byte letters. A limit counted in bytes where characters are
        // meant, or the other way round, shows up as a difference.
        line = (shape == 0 ? QByteArray(n, 'a') : QByteArray(n / 2, 'x').replace("x", "\xC3\xA9")) +
               ".com" + line;
    }
    return line;
}

QByteArray randomFile(std::mt19937& rng, int lines) {
    QByteArray file;
    // One file in ten each starts with a UTF-8 mark, an XML declaration or a CSV header; the rest
    // start straight with the lines.
    const int start = std::uniform_int_distribution<int>(0, 9)(rng);
    if (start == 0) {
        file += "\xEF\xBB\xBF";
    } else if (start == 1) {
        file += "<?xml version=\"1.0\"?>\n";
    } else if (start == 2) {
        file += "domain,date\n";
    }
    // Lines that switch the whole file to XML or end it, now and then.
    const QByteArray switches[] = {"<!DOCTYPE HTML>", "<!doctype html>", "<?xml ?>",
                                   "<?XML version=\"1.0\"?>"};
    for (int i = 0; i < lines; ++i) {
        // The switch goes in front of a random line without a line end, so it may also be followed
        // by other text on its line.
        if (std::uniform_int_distribution<int>(0, 99)(rng) == 0) {
            file += switches[std::uniform_int_distribution<int>(0, 3)(rng)];
        }
        file += randomLine(rng);
        const int end = std::uniform_int_distribution<int>(0, 9)(rng);
        // Inner lines always get an end, CR LF in three cases of ten. The last line goes without
        // one in three of ten, which covers a file that stops in the middle of a line.
        if (i + 1 < lines || end < 7) {
            file += end < 3 ? "\r\n" : "\n";
        }
    }
    return file;
}

// Receives the scanner's names as a list that can be compared with the project's. Names are stored
// in takeAscii and take only, so a batch has to reach one of them through the base class.
class Collector : public ImportedNames {
public:
    void takeAscii(QByteArrayView name) override {
        EXPECT_TRUE(isAscii(name));
        names.append(QString::fromLatin1(name));
        offThread = offThread || QThread::currentThread() != thread;
    }
    // A batch is a run of names that each end in '\n', so the number of line ends has to equal
    // count. A backslash isn't allowed in it.
    void takeAsciiNames(QByteArrayView lines, qsizetype count) override {
        EXPECT_EQ(lines.count('\n'), count);
        EXPECT_TRUE(lines.endsWith('\n'));
        EXPECT_FALSE(lines.contains('\\'));
        // The checks above don't store anything; without this call the batch would be missing from
        // names.
        ImportedNames::takeAsciiNames(lines, count);
    }
    void take(QStringView name) override {
        names.append(name.toString());
        offThread = offThread || QThread::currentThread() != thread;
    }
    QStringList names;
    // Taken when the collector is made, so it has to be created on the thread that calls the
    // scanner. A delivery on another thread sets offThread, and nothing resets it.
    QThread* const thread = QThread::currentThread();
    bool offThread = false;
};

class TextScanTest : public ::testing::Test {
protected:
    // Overwrites the same file each time. The QFile closes when it goes out of scope, so the bytes
    // are on disk before a reader opens the path.
    QString write(const QByteArray& bytes) {
        const QString path = dir.filePath(u"in.txt"_s);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }

    // Both roads over the same file: importTextFile into a list, and the byte road.
    void expectSameNames(const QByteArray& bytes, bool allowIdn) {
        const QString path = write(bytes);
        ScriptedProject reference;
        // The reference has to run with the same IDN setting as the scan, or the two would differ
        // by design.
        reference.layer.setRecognition(false, allowIdn);
        const int count = importTextFile(reference.layer, path);

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        Collector fast;
        testing::ScriptedProgress progress;
        ASSERT_EQ(scanTextFile(file, allowIdn, fast, progress), count);
        const QStringList expected = reference.names();
        // A failed ASSERT leaves this helper but not the calling test, so a loop there goes on
        // with its next file. Comparing sizes first keeps the index below in range.
        ASSERT_EQ(fast.names.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(fast.names[i], expected[i])
                << "name " << i << " allowIdn " << allowIdn << " of:\n"
                << bytes.left(2000).toStdString();
        }
    }

    QTemporaryDir dir;
};

TEST_F(TextScanTest, ByteRoadGivesTheReferenceNamesOnAVariedCorpus) {
    std::mt19937 rng(20261214);
    for (int round = 0; round < 300; ++round) {
        const QByteArray file = randomFile(rng, 40);
        for (const bool allowIdn : {true, false}) {
            expectSameNames(file, allowIdn);
        }
    }
}

TEST_F(TextScanTest, ByteRoadGivesTheReferenceNamesAcrossItsChunks) {
    // Past many reads, with overlong lines and multi-byte letters where they end.
    std::mt19937 rng(7);
    QByteArray file;
    // Starting with a name makes later doctype and XML lines plain rejected lines. Otherwise an
    // early doctype could end the file and leave almost nothing to compare.
    file += "shop.com\n";
    while (file.size() < 9 * 1024 * 1024) {
        file += randomFile(rng, 50);
        file += '\n';
        // The size is as good as random here, so roughly one round in five adds a line of more
        // than 300000 bytes with a two-byte letter near its end.
        if (file.size() % 5 == 0) {
            file += QByteArray(300000, 'z') + "\xC3\xA9.com,x\r\n";
        }
    }
    for (const bool allowIdn : {true, false}) {
        expectSameNames(file, allowIdn);
    }
}

TEST_F(TextScanTest, ALateFirstNameSettlesTheBlocksAfterIt) {
    // Blocks are recognised side by side only from the first name on: before it a line may
    // still switch the file to XML or end it, several reads into the file.
    QByteArray nothing;
    while (nothing.size() < 6 * 1024 * 1024) {
        nothing += "no name on this line\n";
    }
    // The first case turns to XML after 6 MiB, the second ends the file there so that both roads
    // give no names, and the third meets its first name without any switch.
    const struct {
        const char* switchLine;  // after the lines without a name
        const char* nameLine;    // then, to past 12 MiB
    } cases[] = {
        {"<?xml version=\"1.0\"?>\n", "<d>Shop%1.com</d><p>x.y</p>\n"},
        {"<!DOCTYPE HTML>\n", "shop%1.com\n"},
        {"", "Shop%1.com,2026-12-14,10,USD\n"},
    };
    for (const auto& c : cases) {
        QByteArray file = nothing + c.switchLine;
        for (int i = 0; file.size() < 12 * 1024 * 1024; ++i) {
            file += QString::fromLatin1(c.nameLine).arg(i).toLatin1();
        }
        expectSameNames(file, true);
    }
}

TEST_F(TextScanTest, ABigFileArrivesInOrderOnTheCallingThreadAndStopsAtCancel) {
    // Large enough to be recognised on a second thread; IDN names between the plain ones.
    QByteArray file = "domain,date\n";
    QStringList expected;
    for (int i = 0; file.size() < 13 * 1024 * 1024; ++i) {
        // One name in a thousand isn't ASCII (7, 1007, 2007 and so on), so plain names before and
        // after it have to keep their places around it.
        if (i % 1000 == 7) {
            file += "M\xC3\xBCnchen" + QByteArray::number(i) + ".de,2026\n";
            expected.append(u"m\u00FCnchen"_s + QString::number(i) + u".de"_s);
        } else {
            file += "Shop" + QByteArray::number(i) + ".com,2026-12-14,10,USD\n";
            expected.append(u"shop"_s + QString::number(i) + u".com"_s);
        }
    }
    const QString path = write(file);
    // 0 lets the scan run to its end; 2 cancels at the second progress report.
    for (const int cancelAt : {0, 2}) {
        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        Collector names;
        testing::ScriptedProgress progress;
        progress.cancelAtSetProgress = cancelAt;
        const qint64 count = scanTextFile(in, true, names, progress);
        EXPECT_FALSE(names.offThread);
        EXPECT_EQ(count, names.names.size());
        if (cancelAt == 0) {
            EXPECT_EQ(names.names, expected);
            continue;
        }
        // What was given before the request is kept, and nothing after it.
        ASSERT_EQ(progress.positions.size(), cancelAt);
        EXPECT_GT(names.names.size(), 0);
        EXPECT_LT(names.names.size(), expected.size());
        // Comparing with the beginning of the expected list catches gaps and swapped blocks as
        // well as surplus names.
        EXPECT_EQ(names.names, expected.first(names.names.size()));
    }
}

TEST_F(TextScanTest, Utf16IsLeftToTheReader) {
    // The length is given because the text contains null bytes, at which the constructor would
    // otherwise stop: 2 bytes of mark and 5 letters of 2 bytes.
    const QString path = write(QByteArray("\xFF\xFEs\0.\0c\0o\0m\0", 12));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    Collector fast;
    testing::ScriptedProgress progress;
    // -1 means "not handled" and differs from 0, a file without names. No name may be delivered
    // before it is returned, or a caller that falls back to the reader would get it twice.
    EXPECT_EQ(scanTextFile(file, true, fast, progress), -1);
    EXPECT_TRUE(fast.names.isEmpty());
}

}  // namespace
}  // namespace zantry

/*
 * Checks how the lines of a source file are matched with list entries through the domain each line
 * holds. The tests work outwards: first the domain of one line, then tag stripping, then whole
 * files that go through an in-memory buffer into a sink that collects the copied lines. A plain
 * reference scan is compared with the real one on random input, and the last tests cover
 * cancelling and stopping early.
 */
#include <QBuffer>
#include <QRandomGenerator>
#include <QStringList>

#include <gtest/gtest.h>

#include "core/DomainList.h"
#include "core/TextRules.h"
#include "export/SourceRows.h"
#include "support/ScriptedProgress.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

struct DomainCase {
    QString line;
    bool allowIdn;
    QString expected;
};

// The test framework finds this by argument-dependent lookup, so it must stay in the namespace of
// its type. Without it a failing case would be shown as raw bytes.
void PrintTo(const DomainCase& c, std::ostream* os) {
    *os << c.line.toStdString() << (c.allowIdn ? " (IDN on)" : " (IDN off)");
}

class ExtractSourceDomainTest : public ::testing::TestWithParam<DomainCase> {};

TEST_P(ExtractSourceDomainTest, FindsTheFirstFieldWithAFullStop) {
    EXPECT_EQ(extractSourceDomain(GetParam().line, GetParam().allowIdn), GetParam().expected);
}

// The first field with a full stop decides, even if it then proves unusable: with IDN on, a.test/x
// gives nothing and b.test is not tried. With IDN off, characters that do not belong in a name are
// dropped instead, so the é of café.test vanishes. The length limit is 255 characters: 251 letters
// plus ".com" just fit, 252 do not.
INSTANTIATE_TEST_SUITE_P(
    Lines, ExtractSourceDomainTest,
    ::testing::Values(DomainCase{u"a.test,10"_s, true, u"a.test"_s},
                      DomainCase{u"domain,price"_s, true, QString()},
                      DomainCase{u"  12,Shop.COM\t,x"_s, true, u"shop.com"_s},
                      DomainCase{u"1 2 3\tlast.net"_s, false, u"last.net"_s},
                      DomainCase{u"..a.test..\r"_s, true, u"a.test"_s},
                      // A web address gives nothing with IDN on; with it off the slash goes first.
                      DomainCase{u"a.test/x,b.test"_s, true, QString()},
                      DomainCase{u"a.test/x,b.test"_s, false, u"a.testx"_s},
                      DomainCase{u"caf\u00e9.test"_s, false, u"caf.test"_s},
                      DomainCase{u"caf\u00e9.test"_s, true, u"caf\u00e9.test"_s},
                      DomainCase{u"XN--caf-dma.test,1"_s, true, u"caf\u00e9.test"_s},
                      DomainCase{u"xn--caf-dma.test"_s, false, u"xn--caf-dma.test"_s},
                      DomainCase{u"-a.test-"_s, false, u"a.test"_s},
                      DomainCase{QString(252, u'a') + u".com"_s, true, QString()},
                      DomainCase{QString(251, u'a') + u".com"_s, true,
                                 QString(251, u'a') + u".com"_s},
                      DomainCase{u"no dot here"_s, true, QString()},
                      DomainCase{QString(), true, QString()}));

TEST(StripTagsTest, SkipsNestedMarkupWithinTheLine) {
    EXPECT_EQ(stripTags(u"<a>x.test</a>"), u"x.test");
    // Tags nest, so the first > closes only the inner one and the d still counts as markup. A tag
    // left open swallows the rest of its line.
    EXPECT_EQ(stripTags(u"a<b<c>d>e"), u"ae");
    EXPECT_EQ(stripTags(u"x.test<unclosed y.test"), u"x.test");
}

class CollectRows : public RowSink {
public:
    // A view does not own its text, so the line is copied into a string that outlives the call.
    void take(QStringView line) override { lines.append(line.toString()); }
    QStringList lines;
};

DomainList listOf(const QStringList& entries) {
    DomainList list;
    for (const QString& e : entries) {
        list.append(e);
    }
    return list;
}

// Runs one whole copy over a source held in memory and returns the lines that reached the sink.
// The data is set before the buffer is opened, because QBuffer ignores setData while it is open.
QStringList rowsFor(const QStringList& entries, const QByteArray& source, bool allowIdn = true) {
    QBuffer buffer;
    buffer.setData(source);
    buffer.open(QIODevice::ReadOnly);
    testing::ScriptedProgress progress;
    progress.createProgress();
    CollectRows rows;
    copySourceRows(listOf(entries), buffer, source.size(), allowIdn, rows, progress);
    return rows.lines;
}

struct RowsCase {
    const char* name;
    QStringList entries;
    QByteArray source;
    QStringList expected;
    // Comes last with a default, so that just the case that turns IDN off has to give it.
    bool allowIdn = true;
};

void PrintTo(const RowsCase& c, std::ostream* os) {
    *os << c.name;
}

class CopySourceRowsTest : public ::testing::TestWithParam<RowsCase> {};

TEST_P(CopySourceRowsTest, CopiesTheLinesThatHoldTheEntries) {
    const RowsCase& c = GetParam();
    EXPECT_EQ(rowsFor(c.entries, c.source, c.allowIdn), c.expected);
}

// Title lines are copied only before the first domain and only among the first five lines, so of
// six numbered lines the 6 is dropped. Each match uses up an entry: two equal entries take
// a.test,1 and A.TEST,2, and nothing is left for a.test,3. Tags are ignored in the search but stay
// in the copied line, while an HTML page gives no rows at all. The UTF-16 source states its length
// of 20 because it contains zero bytes, which would end a plain literal early.
INSTANTIATE_TEST_SUITE_P(
    Files, CopySourceRowsTest,
    ::testing::Values(
        RowsCase{"TitleLineKept",
                 {u"b.test"_s},
                 "domain,price\na.test,10\nb.test,20\n",
                 {u"domain,price"_s, u"b.test,20"_s}},
        RowsCase{"AtMostFiveTitleLines",
                 {u"b.test"_s},
                 "1\n2\n3\n4\n5\n6\nb.test\n",
                 {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"b.test"_s}},
        RowsCase{
            "NoTitlesAfterTheFirstDomain", {u"b.test"_s}, "a.test\nnote\nb.test\n", {u"b.test"_s}},
        RowsCase{"FirstOfThreeLines",
                 {u"a.test"_s, u"c.test"_s},
                 "a.test,1\na.test,2\nc.test,3\na.test,4\n",
                 {u"a.test,1"_s, u"c.test,3"_s}},
        RowsCase{"EqualEntriesEachTakeALine",
                 {u"a.test"_s, u"A.Test"_s},
                 "a.test,1\nb.test\nA.TEST,2\na.test,3\n",
                 {u"a.test,1"_s, u"A.TEST,2"_s}},
        RowsCase{"MarkedEntryNeverMatches", {u"a.test\n!"_s}, "a.test\n", {}},
        RowsCase{"EmptyEntryTakesTheFirstLineWithoutADomain",
                 {QString(), u"b.test"_s},
                 "a.test,1\n-,-\nc d\nb.test,2\n",
                 {u"-,-"_s, u"b.test,2"_s}},
        RowsCase{"WebPage", {u"a.test"_s}, "<!DOCTYPE html>\na.test\n", {}},
        RowsCase{"XmlTagsIgnoredWhenLooking",
                 {u"b.test"_s},
                 "<?xml version=\"1.0\"?>\n<d>a.test</d>\n<d>b.test</d>\n",
                 {u"<?xml version=\"1.0\"?>"_s, u"<d>b.test</d>"_s}},
        RowsCase{"IdnComparedInUnicode",
                 {u"caf\u00e9.test"_s},
                 "xn--caf-dma.test,1\n",
                 {u"xn--caf-dma.test,1"_s}},
        RowsCase{"IdnOff", {u"caf\u00e9.test"_s}, "xn--caf-dma.test,1\n", {}, false},
        RowsCase{"ByteOrderMarkNamesTheEncoding",
                 {u"a.test"_s},
                 QByteArray("\xFF\xFE"
                            "a\0.\0t\0e\0s\0t\0,\0\xE9\0\n\0",
                            20),
                 {u"a.test,\u00e9"_s}},
        RowsCase{
            "CrLfLineEnds", {u"a.test"_s}, "title\r\na.test,1\r\n", {u"title"_s, u"a.test,1"_s}}));

// The scan as documented: the first unmatched entry equal to the line's domain, ignoring case.
QStringList scannedRows(const QStringList& entries, const QStringList& lines) {
    // Matches are removed from this copy, while entries keeps the full count for the stop test at
    // the end of the loop.
    QStringList pending = entries;
    QStringList out;
    bool header = true;
    qsizetype found = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString d = extractSourceDomain(lines[i], true);
        // Copying a title does not skip the match below, so a line can go out twice. With an empty
        // entry in the list and "x,1" as the first line, it is copied as a title and again for
        // that entry. The match then makes found 1, which also ends the titles.
        if (found == 0 && d.isEmpty() && i < 5 && header) {
            out.append(lines[i]);
        }
        header = header && d.isEmpty();
        for (qsizetype k = 0; k < pending.size(); ++k) {
            if (text::equalsFoldAscii(pending[k], d)) {
                out.append(lines[i]);
                // Removing the entry makes equal entries wait for further lines. The loop must end
                // here, both because the removal shifts the later entries and because a line
                // serves one entry at most.
                pending.removeAt(k);
                ++found;
                break;
            }
        }
        if (found == entries.size()) {
            break;
        }
    }
    return out;
}

// Many equal entries, case variations, empty entries and lines without a domain, so that every
// way an entry and a line can meet is met.
TEST(CopySourceRowsTest, SameRowsAsTheDocumentedScan) {
    // The name x has no full stop, so a line starting with it has no domain and an entry x is
    // never found. Lists that contain it force the scan to run to the end of the source.
    const QStringList names{u"a.t"_s, u"A.t"_s,  u"b.t"_s, u"B.T"_s,
                            u"c.t"_s, QString(), u"x"_s,   u"d.t"_s};
    for (quint32 seed = 1; seed <= 40; ++seed) {
        // Fixed seeds give the same cases on every run, so a seed printed by a failure is enough
        // to repeat it.
        QRandomGenerator random(seed);
        QStringList entries;
        // The upper bound is exclusive, so there are 1 to 11 entries and, below, 0 to 29 lines. An
        // empty source is thus covered, an empty list is not.
        for (int i = 0, n = random.bounded(1, 12); i < n; ++i) {
            entries.append(names[random.bounded(names.size())]);
        }
        QStringList lines;
        QByteArray source;
        for (int i = 0, n = random.bounded(0, 30); i < n; ++i) {
            // The number tells lines with the same name apart, so copying the wrong one of them
            // shows up in the comparison.
            lines.append(names[random.bounded(names.size())] + u',' +
                         QString::number(random.bounded(100)));
            source += lines.last().toUtf8() + '\n';
        }
        EXPECT_EQ(rowsFor(entries, source), scannedRows(entries, lines)) << "seed " << seed;
    }
}

TEST(CopySourceRowsTest, ReportsCountsAndStopsOnCancelKeepingRows) {
    QByteArray source;
    for (int i = 0; i < 10; ++i) {
        source += "n" + QByteArray::number(i) + ".test\n";
    }
    QBuffer buffer;
    buffer.setData(source);
    buffer.open(QIODevice::ReadOnly);
    testing::ScriptedProgress progress;
    progress.createProgress();
    // The third progress update answers with a cancel. By then n0.test and n1.test have been found
    // and their rows stay in the sink, while n5.test, further down, is not reached.
    progress.cancelAtSetProgress = 3;
    CollectRows rows;
    const SourceRowStats stats =
        copySourceRows(listOf({u"n0.test"_s, u"n1.test"_s, u"n5.test"_s}), buffer, source.size(),
                       true, rows, progress, {1, std::chrono::milliseconds(0)});
    EXPECT_TRUE(stats.cancelled);
    EXPECT_EQ(stats.found, 2);
    EXPECT_EQ(rows.lines, (QStringList{u"n0.test"_s, u"n1.test"_s}));
    EXPECT_EQ(progress.messages,
              (QStringList{u"Exporting Data (1/3)"_s, u"Exporting Data (2/3)"_s}));
}

// Once every entry was found, the rest of a large file is left unread.
TEST(CopySourceRowsTest, StopsReadingWhenEverythingWasFound) {
    QByteArray source = "a.test\n";
    // The filler has no line end, so an attempt to read even one more line would run through all 8
    // MiB.
    source += QByteArray(8 << 20, 'x');
    QBuffer buffer;
    buffer.setData(source);
    buffer.open(QIODevice::ReadOnly);
    testing::ScriptedProgress progress;
    progress.createProgress();
    CollectRows rows;
    copySourceRows(listOf({u"a.test"_s}), buffer, source.size(), true, rows, progress);
    EXPECT_EQ(rows.lines, QStringList{u"a.test"_s});
    // Input may be read in blocks, so the position can lie well past the first line. The limit of
    // 2 MiB leaves room for that and is still far from the end.
    EXPECT_LT(buffer.pos(), 2 << 20);
}

}  // namespace
}  // namespace zantry

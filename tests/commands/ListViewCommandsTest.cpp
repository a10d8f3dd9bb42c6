/*
 * Checks the functions behind the list view: word counts, cell texts, sorting, selection,
 * searching and opening a row in the browser. An entry is one string, a name optionally followed
 * by a newline and a mark, and most of the tests turn on how that string is taken apart. The sort
 * tests build a DomainList from strings, sort it and read it back, then check both the order and
 * that no entry was lost or changed. The search keeps its position between calls in a place
 * outside the document, so the fixture for it resets that position. The parameterised suites
 * supply a PrintTo so that a failure names its case.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <ostream>
#include <random>

#include "commands/ListViewCommands.h"
#include "core/DomainList.h"
#include "core/TextRules.h"
#include "project/ProjectDocument.h"
#include "support/ScriptedInteraction.h"
#include "support/ScriptedProgress.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

using testing::ScriptedInteraction;
using testing::ScriptedProgress;

DomainList listOf(const QStringList& entries) {
    DomainList list;
    for (const QString& e : entries) {
        list.append(e);
    }
    return list;
}

// The reverse of listOf: copies the entries out in list order, so that results can be compared as
// plain string lists.
QStringList entriesOf(const DomainList& list) {
    QStringList out;
    for (qsizetype i = 0; i < list.count(); ++i) {
        out.append(list.value(i));
    }
    return out;
}

// Takes a copy, so the caller's order is kept. Comparing two sorted copies shows that they hold
// the same entries, repeated ones included, in whatever order.
QStringList sorted(QStringList l) {
    l.sort();
    return l;
}

struct WordCountCase {
    QString entry;
    int words;
};
// googletest finds this by the namespace of its argument, so it must stay in the namespace of the
// struct. Some entries are over 250 characters long, hence the shortened text and the length.
void PrintTo(const WordCountCase& c, std::ostream* os) {
    *os << c.entry.left(20).toStdString() << " (" << c.entry.size() << ")";
}

class WordCount : public ::testing::TestWithParam<WordCountCase> {};

TEST_P(WordCount, CountsInnerSpacesBeforeAWord) {
    EXPECT_EQ(listview::wordCount(GetParam().entry), GetParam().words) << GetParam().entry.size();
}

// Leading, trailing and doubled spaces add no word, while a single space still counts as 1 and the
// empty entry as 0. The mark after the newline doesn't count either. At the limit, 254 letters put
// the b at index 255, still within the 256 characters, giving 2; 255 letters push it to index 256
// and give 1.
INSTANTIATE_TEST_SUITE_P(
    Entries, WordCount,
    ::testing::Values(WordCountCase{u""_s, 0}, WordCountCase{u"website.com"_s, 1},
                      WordCountCase{u"web site.com"_s, 2}, WordCountCase{u" lead.com"_s, 1},
                      WordCountCase{u"trail "_s, 1}, WordCountCase{u"a  b"_s, 2},
                      WordCountCase{u"Web Site Builder\n!"_s, 3}, WordCountCase{u" "_s, 1},
                      // Only the first 256 characters count.
                      WordCountCase{u"a b"_s + QString(260, u'x') + u" c d"_s, 2},
                      WordCountCase{QString(254, u'a') + u" b"_s, 2},
                      WordCountCase{QString(255, u'a') + u" b"_s, 1}));

// An entry with its expected highlight and icon; name and mark are the texts of columns 1 and 2.
struct EntryCase {
    QString entry;
    bool highlighted;
    int icon;
    QString name;
    QString mark;
};
// Shows the newline as a bar to keep the case on one line. The entry is copied first because
// replace changes the string it is called on.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << QString(c.entry).replace(u'\n', u'|').toStdString();
}

class EntryDisplay : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryDisplay, HighlightIconAndCells) {
    const EntryCase& c = GetParam();
    EXPECT_EQ(listview::isHighlighted(c.entry), c.highlighted);
    EXPECT_EQ(listview::markIcon(c.entry), c.icon);
    // Column 0 numbers the rows from 1, so index 41 reads 42. Column 3 doesn't exist and gives an
    // empty text.
    EXPECT_EQ(listview::cellText(c.entry, 41, 0), u"42"_s);
    EXPECT_EQ(listview::cellText(c.entry, 41, 1), c.name);
    EXPECT_EQ(listview::cellText(c.entry, 41, 2), c.mark);
    EXPECT_EQ(listview::cellText(c.entry, 41, 3), QString());
}

// The first newline divides name from mark, so "\n!x\n!" has an empty name and the mark "!x\n!".
// Highlight and icon are decided separately: "a\n!!" is highlighted but has no icon, since its
// mark is neither a plain ! nor a plain *. A mark without a name before it, as in "\n!", gets
// neither.
INSTANTIATE_TEST_SUITE_P(
    Entries, EntryDisplay,
    ::testing::Values(
        EntryCase{u"shop.com\n!"_s, true, listview::kUnsplitIcon, u"shop.com"_s, u"!"_s},
        EntryCase{u"Shop Com\n*"_s, false, listview::kOneLetterIcon, u"Shop Com"_s, u"*"_s},
        EntryCase{u"shop.com"_s, false, listview::kNoIcon, u"shop.com"_s, u""_s},
        EntryCase{u"\n!"_s, false, listview::kNoIcon, u""_s, u"!"_s},
        EntryCase{u"\n*"_s, false, listview::kNoIcon, u""_s, u"*"_s},
        EntryCase{u"a\n!!"_s, true, listview::kNoIcon, u"a"_s, u"!!"_s},
        EntryCase{u"a\n"_s, false, listview::kNoIcon, u"a"_s, u""_s},
        EntryCase{u"\n!x\n!"_s, true, listview::kNoIcon, u""_s, u"!x\n!"_s}));

TEST(ListViewSort, DomainColumnFoldsOnlyAsciiLettersBothWays) {
    // '_' sorts between 'Z' and 'a', so it only lands first when A-Z are folded to a-z.
    const QStringList in{u"beta.com"_s, u"Alpha.com"_s, u"_under.com"_s, u"gamma.com"_s,
                         u"ALPHA2.com"_s};
    // Alpha.com comes before ALPHA2.com because the dot has a lower code than the digit 2; the
    // case of the letters plays no part.
    const QStringList up{u"_under.com"_s, u"Alpha.com"_s, u"ALPHA2.com"_s, u"beta.com"_s,
                         u"gamma.com"_s};
    DomainList list = listOf(in);
    EXPECT_TRUE(listview::sortByColumn(list, u"Domain"_s, true));
    EXPECT_EQ(entriesOf(list), up);
    // The column title is matched without regard to case, and descending order is the exact
    // reverse here because no two entries are equal.
    EXPECT_TRUE(listview::sortByColumn(list, u"domain"_s, false));
    QStringList down = up;
    std::reverse(down.begin(), down.end());
    EXPECT_EQ(entriesOf(list), down);

    // A column that can't be sorted by returns false and leaves the list in its previous order.
    EXPECT_FALSE(listview::sortByColumn(list, u"Mark"_s, true));
    EXPECT_EQ(entriesOf(list), down);
}

TEST(ListViewSort, DomainColumnOrdersLongSharedPrefixesAndWideCharacters) {
    // Entries longer than a sort key, sharing long prefixes, with characters beyond one byte.
    const QString alphabet = u"aAbB_-\u00E9\u0100z"_s;
    // A fixed seed gives the same entries on each run, so a failure can be repeated.
    std::mt19937 random(11);
    QStringList in;
    for (int i = 0; i < 4000; ++i) {
        // About half of the entries share 32 leading characters, so their order is decided only
        // after those. Without the prefix and with no letters drawn, an entry is empty, which the
        // sort must also handle.
        QString e = random() % 2 ? u"a-prefix-shared-by-many-entries-"_s : QString();
        for (unsigned n = random() % 40; n > 0; --n) {
            e += alphabet[qsizetype(random() % alphabet.size())];
        }
        in.append(e);
    }
    for (bool ascending : {true, false}) {
        DomainList list = listOf(in);
        EXPECT_TRUE(listview::sortByColumn(list, u"Domain"_s, ascending));
        const QStringList out = entriesOf(list);
        EXPECT_EQ(sorted(out), sorted(in));
        for (qsizetype i = 1; i < out.size(); ++i) {
            // Compares neighbours and not a fixed result, because entries that differ only in
            // ASCII case are equal here and may come in either order.
            const int c = text::compareFoldAscii(out[i - 1], out[i]);
            ASSERT_TRUE(ascending ? c <= 0 : c >= 0) << i;
        }
    }
}

TEST(ListViewSort, NumberColumnOrdersByWordCountBothWays) {
    std::mt19937 random(7);
    QStringList in;
    for (int i = 0; i < 5000; ++i) {
        QString e = u"w"_s + QString::number(i);
        for (unsigned words = random() % 6; words > 0; --words) {
            // A doubled space still starts one word, so counting spaces alone would give the wrong
            // order.
            e += (random() % 3 == 0 ? u"  x"_s : u" x"_s);
        }
        // About a quarter of the entries carry a mark, which must survive the sort.
        in.append(random() % 4 == 0 ? e + u"\n!"_s : e);
    }
    // The empty entry has a word count of 0, below that of the others, so it belongs at one end of
    // the list.
    in.append(QString());
    for (bool ascending : {true, false}) {
        DomainList list = listOf(in);
        EXPECT_TRUE(listview::sortByColumn(list, u"#"_s, ascending));
        const QStringList out = entriesOf(list);
        EXPECT_EQ(sorted(out), sorted(in));
        for (qsizetype i = 1; i < out.size(); ++i) {
            const int a = listview::wordCount(out[i - 1]);
            const int b = listview::wordCount(out[i]);
            ASSERT_TRUE(ascending ? a <= b : a >= b) << i;
        }
    }
}

TEST(ListViewSort, WordSplitStatusPutsMarkedEntriesFirst) {
    const QStringList cases[] = {
        {},
        {u"a.com"_s},
        {u"A Com\n!"_s},
        {u"a.com"_s, u"B Com\n!"_s, u"c.com"_s, u"D Com\n*"_s, u"e\n"_s, u"f.com"_s},
        {u"A\n!"_s, u"B\n*"_s, u"c.com"_s, u"d.com"_s},
        {u"c.com"_s, u"d.com"_s, u"A\n!"_s, u"B\n*"_s},
    };
    for (const QStringList& in : cases) {
        DomainList list = listOf(in);
        listview::sortByWordSplitStatus(list);
        const QStringList out = entriesOf(list);
        EXPECT_EQ(sorted(out), sorted(in));
        // From the first entry without a newline onwards there may be none with one. If all are
        // marked or the list is empty, the search gives the end and the check holds for an empty
        // range. The order within the two groups is left open.
        const auto firstPlain = std::find_if(out.begin(), out.end(),
                                             [](const QString& e) { return !e.contains(u'\n'); });
        EXPECT_TRUE(std::none_of(firstPlain, out.end(), [](const QString& e) {
            return e.contains(u'\n');
        })) << out.join(u'|').toStdString();
    }
}

// changedRows is the number of rows already handled when the loop stops, and positions are the
// percentages reported up to then.
struct LoopCase {
    int cancelAt;  // the SetProgress call that raises a cancel request, 0 for none
    int changedRows;
    QList<int> positions;
};
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << "cancel at report " << c.cancelAt;
}

class SelectionLoop : public ::testing::TestWithParam<LoopCase> {
protected:
    // Long enough for three progress reports, so that a cancel can be tried at the start, in the
    // middle and near the end.
    static constexpr int kRows = 4500;
    // Every third row is unsplit; the previous selection is every fifth row.
    static DomainList list() {
        DomainList l;
        for (int i = 0; i < kRows; ++i) {
            l.append(i % 3 == 0 ? u"Un Split\n!"_s : u"Split\n*"_s);
        }
        return l;
    }
    static std::vector<bool> previous() {
        std::vector<bool> s(kRows);
        for (int i = 0; i < kRows; i += 5) {
            s[size_t(i)] = true;
        }
        return s;
    }
};

TEST_P(SelectionLoop, SelectHighlightedStopsAtCancelKeepingLaterRows) {
    const LoopCase& c = GetParam();
    ScriptedProgress p;
    p.cancelAtSetProgress = c.cancelAt;
    std::vector<bool> s = previous();
    // The result is true for a loop that ran to its end and false for a cancelled one.
    EXPECT_EQ(listview::selectHighlighted(list(), s, p), c.cancelAt == 0);
    for (int i = 0; i < kRows; ++i) {
        // Handled rows take the new state outright: row 3 becomes selected and row 5 loses its old
        // selection. Rows from changedRows on keep the previous pattern.
        ASSERT_EQ(s[size_t(i)], i < c.changedRows ? i % 3 == 0 : i % 5 == 0) << i;
    }
    EXPECT_EQ(p.messages, QStringList{u"Working..."_s});
    EXPECT_EQ(p.positions, c.positions);
    EXPECT_EQ(p.creates, 1);
    EXPECT_EQ(p.closes, 1);
    // The progress window was not used before it was created or after it was closed, also on the
    // cancelled runs.
    EXPECT_EQ(p.callsWhileClosed, 0);
}

TEST_P(SelectionLoop, InvertStopsAtCancelKeepingLaterRows) {
    const LoopCase& c = GetParam();
    ScriptedProgress p;
    p.cancelAtSetProgress = c.cancelAt;
    std::vector<bool> s = previous();
    EXPECT_EQ(listview::invertSelection(kRows, s, p), c.cancelAt == 0);
    for (int i = 0; i < kRows; ++i) {
        // For two bools, != is an exclusive or: a handled row is flipped, a later one keeps its
        // state. Among handled rows, row 5 goes from selected to not selected and row 6 the other
        // way.
        ASSERT_EQ(s[size_t(i)], (i % 5 == 0) != (i < c.changedRows)) << i;
    }
    EXPECT_EQ(p.messages, QStringList{u"Working..."_s});
    EXPECT_EQ(p.positions, c.positions);
}

// Reports come at rows 0, 2000 and 4000, which are 0, 44 and 88 percent of 4500 in whole numbers.
// The cancel is noticed at the report itself, before its row is changed: cancelling at the second
// leaves exactly rows 0 to 1999 handled, and at the first none.
INSTANTIATE_TEST_SUITE_P(Cancel, SelectionLoop,
                         ::testing::Values(LoopCase{0, 4500, {0, 44, 88}}, LoopCase{1, 0, {0}},
                                           LoopCase{2, 2000, {0, 44}},
                                           LoopCase{3, 4000, {0, 44, 88}}));

class ListViewFind : public ::testing::Test {
protected:
    void SetUp() override {
        doc.addList();
        *doc.list(0) = listOf({u"myshop.com"_s, u"other.com"_s, u"Shopping.net"_s, u"x y.com"_s});
        // findPosition gives a reference to a position that outlives the fixture, so without this
        // reset a test would start where the last one stopped.
        listview::findPosition() = 0;
    }
    ProjectDocument doc;
};

// The position is the row after the last hit. The hit at 0 sets it to 1, the next at 2 sets it to
// 3; row 3 doesn't match, so the search wraps and finds 0 again.
TEST_F(ListViewFind, RepeatsFromTheLastHitAndWrapsOnce) {
    const QList<int> expected{0, 2, 0, 2};
    QList<int> hits;
    for (int i = 0; i < expected.size(); ++i) {
        hits.append(listview::findInList(doc, 0, u"SHOP"_s));
    }
    EXPECT_EQ(hits, expected);
    EXPECT_EQ(listview::findPosition(), 3);
    // A text that occurs nowhere gives -1 and leaves the position where it was.
    EXPECT_EQ(listview::findInList(doc, 0, u"nowhere"_s), -1);
    EXPECT_EQ(listview::findPosition(), 3);
    // A position past the end, as after entries were removed, must not keep the search from
    // finding row 1.
    listview::findPosition() = 99;
    EXPECT_EQ(listview::findInList(doc, 0, u"other"_s), 1);
}

TEST_F(ListViewFind, RetriesWithTheTrimmedTextOnlyWhenItDiffers) {
    struct Case {
        QString text;
        int hit;
    };
    const Case cases[] = {
        {u"  shop \t"_s, 0},  // the text with its spaces occurs nowhere
        {u" y"_s, 3},         // found as typed, before trimming is tried
        {u"   "_s, -1},       // nothing left after trimming
        {u" nowhere "_s, -1},
    };
    for (const Case& c : cases) {
        // Each case searches from the top, so its hit doesn't depend on the case before.
        listview::findPosition() = 0;
        EXPECT_EQ(listview::findInList(doc, 0, c.text), c.hit) << c.text.toStdString();
    }
    // The document has one list, so index 5 names none and the search reports a miss.
    EXPECT_EQ(listview::findInList(doc, 5, u"shop"_s), -1);
}

// A row as the view would offer it: the number of selected rows, the column titles and the cell
// texts, with the expected outcome.
struct BrowserCase {
    int selected;
    QStringList columns;
    QStringList cells;
    bool enabled;
    QString address;
    QString opened;  // by the desktop; empty: nothing opened
};
void PrintTo(const BrowserCase& c, std::ostream* os) {
    *os << c.selected << " selected, " << c.columns.join(u',').toStdString() << ": "
        << c.cells.join(u',').toStdString();
}

class OpenInBrowser : public ::testing::TestWithParam<BrowserCase> {};

TEST_P(OpenInBrowser, EnablingAndAddress) {
    const BrowserCase& c = GetParam();
    // value() gives an empty string for a column that has no cell, so short rows need no special
    // care.
    const auto cell = [&](int column) { return c.cells.value(column); };
    EXPECT_EQ(listview::canOpenInBrowser(c.selected, c.columns, cell), c.enabled);
    EXPECT_EQ(listview::browserAddress(c.columns, cell), c.address);
    ScriptedInteraction ui;
    EXPECT_EQ(listview::openInBrowser(ui, c.selected, c.columns, cell), !c.opened.isEmpty());
    EXPECT_EQ(ui.openedUrls, c.opened.isEmpty() ? QStringList() : QStringList{c.opened});
    // Nothing is said to the user even when no page was opened; the return value alone tells.
    EXPECT_TRUE(ui.messages.isEmpty());
}

const QStringList kDomainColumns{u"#"_s, u"Domain"_s};

// The address is worked out whatever the selection is; having exactly one row selected matters for
// enabling and opening. Spaces inside the cell are removed, so "my site .com" becomes mysite.com.
// An address that already has its scheme keeps it as typed, also in capitals, and a row with no
// suitable column title has no address at all.
INSTANTIATE_TEST_SUITE_P(
    Rows, OpenInBrowser,
    ::testing::Values(
        BrowserCase{1,
                    kDomainColumns,
                    {u"1"_s, u"shop.com"_s},
                    true,
                    u"http://shop.com"_s,
                    u"http://shop.com"_s},
        BrowserCase{2, kDomainColumns, {u"1"_s, u"shop.com"_s}, false, u"http://shop.com"_s, {}},
        BrowserCase{0, kDomainColumns, {u"1"_s, u"shop.com"_s}, false, u"http://shop.com"_s, {}},
        BrowserCase{1, kDomainColumns, {u"1"_s, u""_s}, false, u""_s, {}},
        BrowserCase{1, {u"Name"_s}, {u"shop.com"_s}, false, u""_s, {}},
        BrowserCase{1,
                    kDomainColumns,
                    {u"1"_s, u"my site .com"_s},
                    true,
                    u"http://mysite.com"_s,
                    u"http://mysite.com"_s},
        BrowserCase{1,
                    {u"Name"_s, u"full url"_s},
                    {u"x"_s, u"HTTP://a.com/b c"_s},
                    true,
                    u"HTTP://a.com/bc"_s,
                    u"HTTP://a.com/bc"_s},
        BrowserCase{
            1, {u"url"_s}, {u"https://a.com"_s}, true, u"https://a.com"_s, u"https://a.com"_s},
        // Three characters or fewer get no "http://" here (the desktop opener still adds it).
        BrowserCase{1, {u"IP"_s}, {u"a.b"_s}, true, u"a.b"_s, u"http://a.b"_s},
        // Enabled by a later column, but the first named one is the one opened: nothing.
        BrowserCase{1, {u"Domain"_s, u"URL"_s}, {u""_s, u"x.com"_s}, true, u""_s, {}}));

}  // namespace
}  // namespace zantry

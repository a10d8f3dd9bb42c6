/*
 * Tests the operations that edit a whole DomainList in place: lowercasing, removing characters,
 * turning spaces into hyphens and removing duplicates. The first three take a Progress, and
 * ScriptedProgress records their calls so that positions, polling and closing can be checked, or
 * cancels at a chosen call. They return false when cancelled and keep what was changed so far.
 * Removing duplicates takes no Progress and is checked with small lists, with properties that must
 * hold on random lists, and against a plain reference that builds a new list.
 */
#include <gtest/gtest.h>

#include <QSet>

#include <functional>
#include <random>

#include "commands/ListEditing.h"
#include "core/DomainList.h"
#include "core/FoldedSort.h"
#include "core/TextRules.h"
#include "support/ScriptedProgress.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

using testing::ScriptedProgress;

DomainList listOf(std::initializer_list<QStringView> entries) {
    DomainList list;
    for (QStringView e : entries) {
        list.append(e);
    }
    return list;
}

DomainList repeated(QStringView entry, qsizetype n) {
    DomainList list;
    for (qsizetype i = 0; i < n; ++i) {
        list.append(entry);
    }
    return list;
}

// Needs a ScriptedProgress used for one operation only, as the counts add up. The ASSERT leaves
// just this helper; the calling test goes on.
void expectWindowOpenedAndClosedOnce(const ScriptedProgress& p, const QString& message) {
    EXPECT_EQ(p.creates, 1);
    EXPECT_EQ(p.closes, 1);
    EXPECT_EQ(p.callsWhileClosed, 0);
    EXPECT_EQ(p.messages, QStringList{message});
    ASSERT_FALSE(p.positions.isEmpty());
    EXPECT_EQ(p.positions.front(), 0);
}

TEST(ListEditing, LowercaseFoldsOnlyAsciiLettersAndReportsTheFirstAndLastEntries) {
    DomainList list = listOf({u"ABC.Test", u"\u00C9", u"Split Words\nMARK", u"done.com"});
    ScriptedProgress p;
    EXPECT_TRUE(lowercaseEntries(list, p));
    EXPECT_EQ(list, listOf({u"abc.test", u"\u00C9", u"split words\nmark", u"done.com"}));
    expectWindowOpenedAndClosedOnce(p, u"Changing Case..."_s);
    // The opening 0, then index * 100 / count after the first and the last entry.
    EXPECT_EQ(p.positions, (QList<int>{0, 0, 75}));
    // Cancel is polled after each of the two reports in the loop, not after the opening 0. The
    // last position is 3 * 100 / 4 = 75.
    EXPECT_EQ(p.takes, 2);
}

TEST(ListEditing, RemoveCharactersTable) {
    struct Case {
        const char16_t* set;
        const char16_t* in;
        const char16_t* out;
    };
    // The set is a collection of single characters, not a text to find, and case counts: "ab"
    // takes every a and b out of "abcBAba" and leaves "cBA". The part after a line feed is edited
    // too, while a tab or a no-break space is not a space.
    const Case cases[] = {
        {u" ", u" my site .com ", u"mysite.com"},
        {u" ", u"tab\tand\u00A0nbsp stay", u"tab\tand\u00A0nbspstay"},
        {u"-", u"-my--site-\nmark-x", u"mysite\nmarkx"},
        {u"-", u"nothing.com", u"nothing.com"},
        {u"-", u"---", u""},
        {u"ab", u"abcBAba", u"cBA"},
        {u"", u"a b-c", u"a b-c"},
    };
    for (const Case& c : cases) {
        DomainList list = listOf({QStringView(c.in), u"keep.com"});
        ScriptedProgress p;
        EXPECT_TRUE(removeCharacters(list, QStringView(c.set), p));
        EXPECT_EQ(list.value(0), QStringView(c.out)) << QStringView(c.in).toString().toStdString();
        EXPECT_EQ(list.value(1), u"keep.com");
        expectWindowOpenedAndClosedOnce(p, u"Removing Characters..."_s);
        EXPECT_EQ(p.positions, (QList<int>{0, 0, 50}));
    }
}

TEST(ListEditing, NothingHappensForAnEmptyListOrAHugeSet) {
    ScriptedProgress p;
    DomainList empty;
    // An empty list counts as success, not as a cancel, and no window is opened.
    EXPECT_TRUE(lowercaseEntries(empty, p));
    EXPECT_TRUE(removeCharacters(empty, u" ", p));
    EXPECT_EQ(p.creates, 0);

    DomainList list = listOf({u"a-b c"});
    // A set of 1000 units is ignored as a whole: the hyphen at its end removes nothing and the
    // call still returns true. One unit shorter, with the hyphen at index 998, it works again.
    QString huge(1000, u'x');
    huge[999] = u'-';
    EXPECT_TRUE(removeCharacters(list, huge, p));
    EXPECT_EQ(list.value(0), u"a-b c");
    EXPECT_EQ(p.creates, 0);
    huge.chop(1);
    huge[998] = u'-';
    EXPECT_TRUE(removeCharacters(list, huge, p));
    EXPECT_EQ(list.value(0), u"ab c");

    // Spaces to hyphens has no such exemption: the window comes and goes.
    ScriptedProgress hyphenating;
    EXPECT_TRUE(spacesToHyphens(empty, hyphenating));
    EXPECT_EQ(hyphenating.creates, 1);
    EXPECT_EQ(hyphenating.closes, 1);
}

TEST(ListEditing, SpacesToHyphensTable) {
    struct Case {
        const char16_t* in;
        const char16_t* out;
    };
    // ASCII white space is trimmed from both ends, one space right before a dot is dropped, and
    // each other space becomes a hyphen without merging. So "a  .b" gives "a-.b": the second space
    // goes and the first turns into the hyphen.
    const Case cases[] = {
        {u"  my site .test ", u"my-site.test"},
        {u"a  b", u"a--b"},
        {u"\t\n\v\f\r x y \r\n", u"x-y"},
        {u"a  .b", u"a-.b"},
        {u"a . b", u"a.-b"},
        {u"trailing .", u"trailing."},
        {u"split words\nmark one", u"split-words\nmark-one"},
        {u"no\u00A0break", u"no\u00A0break"},
        {u"   ", u""},
        {u"", u""},
    };
    DomainList list;
    DomainList expected;
    for (const Case& c : cases) {
        // Checks the overload for a single text; the list built alongside then has to give the
        // same results through the overload with a window.
        EXPECT_EQ(spacesToHyphens(QStringView(c.in)), QStringView(c.out))
            << QStringView(c.in).toString().toStdString();
        list.append(QStringView(c.in));
        expected.append(QStringView(c.out));
    }
    ScriptedProgress p;
    EXPECT_TRUE(spacesToHyphens(list, p));
    EXPECT_EQ(list, expected);
    expectWindowOpenedAndClosedOnce(p, u"Search && Replace..."_s);
}

TEST(ListEditing, SpacesToHyphensReportsEveryThousandEntries) {
    DomainList list = repeated(u"a b", 2500);
    ScriptedProgress p;
    EXPECT_TRUE(spacesToHyphens(list, p));
    // After the opening 0, entries 0, 1000 and 2000 report 0, 1000 * 100 / 2500 = 40 and 80.
    // Unlike the other two operations, the last entry does not report.
    EXPECT_EQ(p.positions, (QList<int>{0, 0, 40, 80}));
    EXPECT_EQ(p.takes, 3);
}

TEST(ListEditing, CancelKeepsEarlierEntriesChangedAndLaterOnesUntouched) {
    using Op = std::function<bool(DomainList&, Progress&)>;
    struct Case {
        const char* name;
        Op op;
        const char16_t* before;
        const char16_t* after;
        qsizetype entries;
        // Which setProgress call triggers the cancel, counted from 1 with the opening call
        // included.
        int cancelAtSetProgress;
        // How many entries from the front are already edited when the operation stops. The entry
        // that reports is done before cancel is read: a cancel at the third call, after entry
        // 1000, leaves 1001 changed.
        qsizetype changed;
    };
    const Case cases[] = {
        // The opening SetProgress(0) is the first; on a list this short only the first and the
        // last entries report, second and third.
        {"lowercase", lowercaseEntries, u"AB.COM", u"ab.com", 10, 2, 1},
        {"lowercase at the last entry", lowercaseEntries, u"AB.COM", u"ab.com", 10, 3, 10},
        {"remove characters",
         [](DomainList& l, Progress& p) { return removeCharacters(l, u"-", p); }, u"a-b.com",
         u"ab.com", 10, 2, 1},
        // Reports after entries 0, 1000, 2000, ...
        {"spaces to hyphens", [](DomainList& l, Progress& p) { return spacesToHyphens(l, p); },
         u"a b.com", u"a-b.com", 3500, 3, 1001},
        // A click while the window opens is read at the first report in the loop.
        {"spaces to hyphens, early click",
         [](DomainList& l, Progress& p) { return spacesToHyphens(l, p); }, u"a b.com", u"a-b.com",
         3500, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DomainList list = repeated(QStringView(c.before), c.entries);
        ScriptedProgress p;
        p.cancelAtSetProgress = c.cancelAtSetProgress;
        // False even when the cancel comes at the last entry and the whole list has been changed.
        EXPECT_FALSE(c.op(list, p));
        EXPECT_EQ(p.closes, 1);
        EXPECT_FALSE(p.open);
        for (qsizetype i = 0; i < c.entries; ++i) {
            ASSERT_EQ(list.value(i), QStringView(i < c.changed ? c.after : c.before)) << i;
        }
    }
}

TEST(ListEditing, OperationsGoOnWithoutAWindow) {
    DomainList list = listOf({u"A B", u"C-D"});
    ScriptedProgress p;
    // The window fails to open, and the edits must be made all the same.
    p.createSucceeds = false;
    lowercaseEntries(list, p);
    // Has to come before the spaces are replaced, or it would also remove the new hyphen of "a-b".
    removeCharacters(list, u"-", p);
    spacesToHyphens(list, p);
    EXPECT_EQ(list, listOf({u"a-b", u"cd"}));
}

TEST(ListEditing, RemoveDuplicatesSortsAndKeepsOneOfEachCaseGroup) {
    DomainList list = listOf({u"b", u"A", u"a", u"c"});
    removeDuplicates(list);
    ASSERT_EQ(list.count(), 3);
    // Either spelling of the pair may stay here; which one it is gets pinned down by the
    // comparison with the reference below.
    EXPECT_TRUE(text::equalsFoldAscii(list.value(0), u"a"));
    EXPECT_EQ(list.value(1), u"b");
    EXPECT_EQ(list.value(2), u"c");

    // Only A-Z fold, and the mark after a line feed is part of the comparison.
    list = listOf({u"\u00E9", u"\u00C9", u"x\nMark", u"X\nmark", u"x\nother", u"x"});
    removeDuplicates(list);
    // Only the two spellings of "x" with "mark" fall together, so six entries become five. Plain
    // "x" comes first as the shorter beginning, and the accented capital and small letter stay
    // apart.
    ASSERT_EQ(list.count(), 5);
    EXPECT_EQ(list.value(0), u"x");
    EXPECT_TRUE(text::equalsFoldAscii(list.value(1), u"x\nmark"));
    EXPECT_EQ(list.value(2), u"x\nother");
    EXPECT_EQ(list.value(3), u"\u00C9");
    EXPECT_EQ(list.value(4), u"\u00E9");

    DomainList empty;
    removeDuplicates(empty);
    EXPECT_TRUE(empty.isEmpty());
}

TEST(ListEditing, RemoveDuplicatesMatchesAReferenceOnRandomLists) {
    // Long shared beginnings, units beyond one byte and U+0000 take the sort past its first
    // characters and into its fallbacks.
    const QString prefixes[] = {
        u""_s,          u"abcdefgh"_s,        u"ABCDEFGHijklmnop"_s,
        u"abc\u00FF"_s, u"ab\u0100defghij"_s, QString(3, QChar(0)) + u"ab"_s};
    const QString alphabet = u"aAbB-.\u00FF\u0100"_s + QChar(0);
    // A fixed seed, so that a failing round can be run again with the same lists.
    std::mt19937 rng(12345);
    for (int round = 0; round < 30; ++round) {
        DomainList list;
        QSet<QString> inputs;
        QSet<QString> folded;
        const int n = int(rng() % 3000);
        for (int i = 0; i < n; ++i) {
            QString s = prefixes[rng() % std::size(prefixes)];
            // Every third round adds at most 3 characters, which makes equal entries frequent; the
            // others add up to 19.
            for (unsigned k = rng() % (round % 3 == 0 ? 4 : 20); k > 0; --k) {
                s += alphabet[rng() % alphabet.size()];
            }
            list.append(s);
            inputs.insert(s);
            folded.insert(text::lowerAscii(s));
        }
        removeDuplicates(list);
        // As many entries as there are folded spellings, each taken from the input and each
        // strictly greater than the one before: together this means one of every case group, in
        // order.
        ASSERT_EQ(list.count(), folded.size());
        for (qsizetype i = 0; i < list.count(); ++i) {
            EXPECT_TRUE(inputs.contains(list.value(i)));
            if (i > 0) {
                ASSERT_LT(text::compareFoldAscii(list.value(i - 1), list.value(i)), 0) << i;
            }
        }
    }
}

TEST(ListEditing, RemoveDuplicatesInPlaceGivesTheResultOfASortedCopy) {
    // The result, down to which spelling of a case group stays, must be the one of building a
    // new list from the sorted visit and keeping the last of each run of equal entries.
    const auto reference = [](const DomainList& list) {
        DomainList out;
        QString pending;
        // Tells "nothing seen yet" from an empty pending text; without it the first visited entry
        // could push a stray empty one into the result.
        bool havePending = false;
        visitSortedFoldAscii(list, false, [&](QStringView entry) {
            if (havePending && !text::equalsFoldAscii(pending, entry)) {
                out.append(pending);
            }
            pending = entry.toString();
            havePending = true;
        });
        // An entry is written only when a different one follows, so the last run has to be added
        // after the visit.
        if (havePending) {
            out.append(pending);
        }
        return out;
    };
    const QString words[] = {
        u"alpha"_s,           u"beta.com"_s, u"Gamma-Delta.net"_s,           u"\u00e9t\u00e9.fr"_s,
        u"\u4e2d\u6587.cn"_s, u"x\nmark"_s,  u"abcdefghijklmnopqrstuvwxyz"_s};
    std::mt19937 rng(777);
    for (int round = 0; round < 20; ++round) {
        DomainList list;
        const int n = 2 + int(rng() % 5000);
        for (int i = 0; i < n; ++i) {
            // Case variants of a few words with a few suffixes: many duplicates, many ties.
            QString s = words[rng() % std::size(words)] + QString::number(rng() % (round + 3));
            for (QChar& c : s) {
                if (rng() % 2 != 0) {
                    // This also flips accented letters, which the ASCII fold does not join, so
                    // such words fall into several groups.
                    c = c.isUpper() ? c.toLower() : c.toUpper();
                }
            }
            list.append(s);
        }
        // Taken before the call below, which changes the list itself.
        const DomainList expected = reference(list);
        removeDuplicates(list);
        ASSERT_EQ(list.count(), expected.count());
        for (qsizetype i = 0; i < list.count(); ++i) {
            ASSERT_EQ(list.value(i), expected.value(i)) << i;
        }
        // Nothing is left of the entries that went.
        EXPECT_EQ(list.allocatedBytes(), DomainList(list).allocatedBytes());
    }
}

}  // namespace
}  // namespace zantry

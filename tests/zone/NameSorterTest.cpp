/*
 * Checks sorting and comparison of domain names against simple references built from std::map,
 * where names are equal when they match after folding A to Z. Names are generated from fixed seeds
 * or written out, added to a sorter, finished and drained, and the same input is run under several
 * memory budgets, so that the answer cannot depend on what was held in memory or spilled to disk.
 * The comparison tests put two finished sorters, or two texts already in order, side by side. The
 * last test feeds the reader plain, gzipped, cut, damaged and over-inflating input.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/Gzip.h"
#include "zone/NameFiles.h"
#include "zone/NameSorter.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

// Takes its argument by value and folds that copy byte by byte, so the caller's spelling survives.
// Bytes outside A to Z, UTF-8 ones included, stay as they are.
std::string folded(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') {
            c = char(c - 'A' + 'a');
        }
    }
    return s;
}

// Call this after finish(). Each view is copied into a string before next() runs again, so the
// result does not depend on how long a view stays valid, and the sorter is used up afterwards.
std::vector<std::string> drain(NameSorter& sorter) {
    std::vector<std::string> out;
    std::string_view name;
    while (sorter.next(name)) {
        out.emplace_back(name);
    }
    return out;
}

// Names with repeats in other capitals, in an order a zone file would never have.
std::vector<std::string> randomNames(int count, unsigned seed) {
    // The standard fixes the sequence mt19937 gives for a seed, but not what its distributions
    // make of it. Taking remainders of the raw numbers keeps the names the same with any standard
    // library.
    std::mt19937 random(seed);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        // The test for i > 0 must come first: with no names yet, the remainder by names.size()
        // below would divide by zero.
        if (i > 0 && random() % 4 == 0) {
            std::string again = names[random() % names.size()];
            // For a name that starts with a letter this clears the case bit: 'a' (0x61) becomes
            // 'A' (0x41), and a capital stays a capital. Both spellings then fold to one key.
            again[0] = char(again[0] & ~0x20);  // the same name, its first letter a capital
            names.push_back(again);
            continue;
        }
        std::string n;
        const int length = 1 + int(random() % 12);
        for (int j = 0; j < length; ++j) {
            // The literal holds 26 letters, 10 digits and a hyphen, so a remainder by 37 reaches
            // all of them and never the NUL at its end. Change both together.
            n.push_back("abcdefghijklmnopqrstuvwxyz0123456789-"[random() % 37]);
        }
        names.push_back(n + ".com");
    }
    return names;
}

TEST(NameSorter, GivesEachNameOnceInFoldedOrderWhateverTheBudget) {
    const std::vector<std::string> names = randomNames(60000, 7);
    // The reference: folded name -> the spelling given first.
    std::map<std::string, std::string> expected;
    for (const std::string& n : names) {
        // emplace leaves an existing key alone, so the first spelling wins. The map orders
        // std::string keys by unsigned byte, which is the folded order the sorter has to match.
        expected.emplace(folded(n), n);
    }
    std::vector<std::string> want;
    for (const auto& [key, spelling] : expected) {
        want.push_back(spelling);
    }
    QTemporaryDir temp;
    // All in memory, in buckets of two first bytes and of one; a few runs; more runs than are
    // ever merged at once.
    for (const qint64 budget :
         {NameSorter::kDefaultBudget, qint64(8) << 20, qint64(1) << 20, qint64(64) << 10}) {
        NameSorter sorter(budget, temp.path());
        for (const std::string& n : names) {
            ASSERT_TRUE(sorter.add(n));
        }
        // Runs are counted before finish(), so this shows that adding alone spilled. The two
        // larger budgets have no such check.
        if (budget <= (qint64(1) << 20)) {
            EXPECT_GT(sorter.runCount(), 0) << budget;
        }
        // The runs' files were unlinked when they were made: nothing to leave behind even
        // when the process is killed now.
        EXPECT_TRUE(
            QDir(temp.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        // finish() stands between the last add() and the first next().
        ASSERT_TRUE(sorter.finish());
        EXPECT_EQ(drain(sorter), want) << budget;
        EXPECT_TRUE(sorter.error().isEmpty());
    }
}

// What the sorter must give: each folded name once, in folded byte order, spelt as first given.
std::vector<std::string> reference(const std::vector<std::string>& names) {
    std::map<std::string, std::string> first;
    for (const std::string& n : names) {
        first.emplace(folded(n), n);
    }
    std::vector<std::string> want;
    for (const auto& [key, spelling] : first) {
        want.push_back(spelling);
    }
    return want;
}

// What one pass through a sorter showed. inOrder and runs are taken after the last add() but
// before finish(), so they describe the adding phase.
struct Sorted {
    std::vector<std::string> names;
    bool inOrder = false;
    int runs = 0;
    bool tempEmpty = false;
};

// Sorts the same input twice with separate sorters, because one is drained by next() and the other
// by writeText(). The text must equal the drained names with a line feed after each.
Sorted sortAll(const std::vector<std::string>& names, qint64 budget) {
    QTemporaryDir temp;
    NameSorter sorter(budget, temp.path());
    for (const std::string& n : names) {
        EXPECT_TRUE(sorter.add(n));
    }
    Sorted r;
    r.inOrder = sorter.inOrder();
    r.runs = sorter.runCount();
    EXPECT_TRUE(sorter.finish());
    r.names = drain(sorter);
    // Looked at while the sorter is still alive, so an empty folder means that its files have no
    // names even during use, not that a destructor removed them.
    r.tempEmpty = QDir(temp.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // The same names as text, from the same input.
    NameSorter again(budget, temp.path());
    for (const std::string& n : names) {
        again.add(n);
    }
    EXPECT_TRUE(again.finish());
    std::string text;
    // Blocks are joined before the comparison, so where writeText() divides its output does not
    // matter.
    EXPECT_TRUE(again.writeText([&](std::string_view block) {
        text.append(block);
        return true;
    }));
    std::string want;
    for (const std::string& n : r.names) {
        want += n + "\n";
    }
    EXPECT_EQ(text, want) << budget;
    return r;
}

TEST(NameSorter, InputAlreadyInOrderIsKeptAsGivenAndOneOutOfOrderNameFallsBackToTheSort) {
    // In order, with repeats in a row and case variants of the name before (the first stays).
    std::vector<std::string> inOrder = reference(randomNames(50000, 21));
    std::vector<std::string> variants;
    for (std::size_t i = 0; i < inOrder.size(); ++i) {
        variants.push_back(inOrder[i]);
        // Every fifth name is followed by an exact repeat and a repeat with its first letter in
        // the other case: "a.com", "a.com", "A.com". Folded, the list never goes down, so it still
        // counts as in order. A first byte that is no letter is XORed with 0 and gives another
        // exact repeat.
        if (i % 5 == 0) {
            variants.push_back(inOrder[i]);
            std::string v = inOrder[i];
            v[0] = char(v[0] ^
                        ((v[0] >= 'a' && v[0] <= 'z') || (v[0] >= 'A' && v[0] <= 'Z') ? 0x20 : 0));
            variants.push_back(v);
        }
    }
    std::vector<std::string> turnsLate = variants;
    turnsLate.push_back("0-early.com");  // out of order near the end
    turnsLate.push_back("zzz.com");
    std::vector<std::string> turnsEarly = variants;
    // These two places hold different names. Names 0 and 5 take three places each, so places 0 to
    // 9 cover names 0 to 5, and places 10 and 11 hold names 6 and 7. Swapping places 7 and 8 would
    // exchange equal strings and change nothing.
    std::swap(turnsEarly[10], turnsEarly[11]);
    struct Case {
        const char* what;
        // A reference, so the three vectors must outlive the cases.
        const std::vector<std::string>& names;
        bool inOrder;
    };
    const Case cases[] = {
        {"in order, repeats and case variants in a row", variants, true},
        {"out of order near the end", turnsLate, false},
        {"out of order near the start", turnsEarly, false},
    };
    // All in memory; in order but beyond the room its entries would take, so that the name
    // out of order sends what came before to a run; many runs.
    for (const Case& c : cases) {
        const std::vector<std::string> want = reference(c.names);
        for (const qint64 budget :
             {NameSorter::kDefaultBudget, qint64(600) << 10, qint64(64) << 10}) {
            const Sorted got = sortAll(c.names, budget);
            // Whether input counts as in order must not depend on the budget, so one expected
            // value serves all three.
            EXPECT_EQ(got.inOrder, c.inOrder) << c.what << " " << budget;
            EXPECT_EQ(got.names, want) << c.what << " " << budget;
            EXPECT_TRUE(got.tempEmpty) << c.what << " " << budget;
            // At the floor budget even the input in order must have made a run.
            if (budget == NameSorter::kFloorBudget) {
                EXPECT_GT(got.runs, 0) << c.what << " " << budget;
            }
        }
    }
}

TEST(NameSorter, OrdersNamesThatShareLongBeginningsOrHoldAnyByte) {
    // Long shared beginnings (past 8 and 16 bytes), capitals deep in a name, NUL and high
    // bytes, names that are beginnings of others: more than the sort splits across threads.
    std::mt19937 random(5);
    // The stems are 0, 8, 16, 24, 5 and 4 bytes long. The one with a NUL inside needs its length
    // given, since a plain C string would end at "ab".
    const std::string stems[] = {"",
                                 "abcdefgh",
                                 "abcdefghijklmnop",
                                 "abcdefghijklmnopqrstuvwx",
                                 std::string("ab\0cd", 5),
                                 "\xc3\xa4\xc3\xb6"};
    // '[' follows 'Z' and '`' comes before 'a', so a fold range one too wide shows up. 0x80 and
    // 0xff would sort below 'a' if bytes were compared as signed.
    const char bytes[] = {'a', 'B', 'z', 'Z', '0', '-', '\0', '\x7f', '\x80', '\xff', '[', '`'};
    std::vector<std::string> names;
    for (int i = 0; i < 120000; ++i) {
        std::string n = stems[random() % std::size(stems)];
        const int length = int(random() % 20);
        for (int j = 0; j < length; ++j) {
            n.push_back(bytes[random() % std::size(bytes)]);
        }
        // An empty stem with length 0 gives an empty name, which is replaced so that no empty name
        // reaches the sorter.
        if (n.empty()) {
            n.push_back('x');
        }
        names.push_back(n);
    }
    const std::vector<std::string> want = reference(names);
    for (const qint64 budget : {NameSorter::kDefaultBudget, qint64(8) << 20, qint64(1) << 20}) {
        EXPECT_EQ(sortAll(names, budget).names, want) << budget;
    }
    // compareFolded agrees with the folded strings' byte order.
    for (int i = 0; i + 1 < 20000; ++i) {
        const std::string& a = names[std::size_t(i)];
        const std::string& b = names[std::size_t(i) + 1];
        // Only the sign of the result matters. The two checks below settle it: less, equal, and by
        // elimination greater.
        const int c = compareFolded(a, b);
        const int w = folded(a).compare(folded(b));
        EXPECT_EQ(c < 0, w < 0) << i;
        EXPECT_EQ(c == 0, w == 0) << i;
    }
}

TEST(NameSorter, AFolderThatCannotTakeTheRunsIsAnErrorThatNamesIt) {
    const QString missing = QDir::temp().filePath(u"zantry-no-such-folder-31"_s);
    // The names are at least five bytes long, so 20000 of them take 100000 bytes or more, beyond
    // the budget of 65536. add() must therefore turn to the missing folder and fail before the
    // input ends.
    NameSorter sorter(64 << 10, missing);
    bool ok = true;
    for (const std::string& n : randomNames(20000, 3)) {
        ok = sorter.add(n);
        if (!ok) {
            break;
        }
    }
    EXPECT_FALSE(ok);
    // The failure has to last: finish() may not succeed after a failed add(), and the message must
    // still be there, with the path in the platform's own separators.
    EXPECT_FALSE(sorter.finish());
    EXPECT_TRUE(sorter.error().contains(QDir::toNativeSeparators(missing)))
        << sorter.error().toStdString();
}

// Runs both lists through sorters with the same budget and folder. Both are finished before
// compareSorted() walks them, since it relies on their shared folded order.
std::vector<std::string> compared(const std::vector<std::string>& a,
                                  const std::vector<std::string>& b, CompareSide side,
                                  qint64 budget) {
    QTemporaryDir temp;
    NameSorter first(budget, temp.path());
    NameSorter second(budget, temp.path());
    for (const std::string& n : a) {
        first.add(n);
    }
    for (const std::string& n : b) {
        second.add(n);
    }
    first.finish();
    second.finish();
    std::vector<std::string> out;
    EXPECT_TRUE(compareSorted(first, second, side, [&](std::string_view n) {
        out.emplace_back(n);
        return true;
    }));
    return out;
}

TEST(CompareSorted, GivesDroppedAddedAndCommonNamesIgnoringTheCaseOfAsciiOnly) {
    const std::vector<std::string> oldDay = {"b.com", "A.com", "c.com", "c.com", "\xc3\x84.de"};
    const std::vector<std::string> newDay = {"d.com", "a.COM", "B.com", "\xc3\xa4.de"};
    using V = std::vector<std::string>;
    // c.com is given twice but comes out once. The two .de names differ in their second UTF-8
    // byte, 0x84 against 0xa4, which ASCII folding leaves alone, so each belongs to one side only.
    EXPECT_EQ(compared(oldDay, newDay, CompareSide::OnlyFirst, 1 << 20),
              (V{"c.com", "\xc3\x84.de"}));
    EXPECT_EQ(compared(oldDay, newDay, CompareSide::OnlySecond, 1 << 20),
              (V{"d.com", "\xc3\xa4.de"}));
    // Common names take the first list's spelling: "A.com" rather than "a.COM", and "b.com" rather
    // than "B.com".
    EXPECT_EQ(compared(oldDay, newDay, CompareSide::Both, 1 << 20), (V{"A.com", "b.com"}));
    EXPECT_EQ(compared({}, newDay, CompareSide::Both, 1 << 20), V{});
    EXPECT_EQ(compared(oldDay, {}, CompareSide::OnlyFirst, 1 << 20).size(), 4u);
}

TEST(CompareSorted, TwoDaysThatSpillToDiskCompareAsSetsDo) {
    const std::vector<std::string> day1 = randomNames(40000, 11);
    // A name among the 400 left out can occur again later in day1 and so still be in both days.
    // That is why the expected sets come from the map below and not from positions.
    std::vector<std::string> day2(day1.begin() + 400, day1.end());
    for (const std::string& n : randomNames(400, 12)) {
        day2.push_back("new-" + n);
    }
    std::map<std::string, int> seen;  // 1 day1, 2 day2, 3 both
    for (const std::string& n : day1) {
        // Each day sets its own bit, so repeats within a day change nothing and a name in both
        // days ends at 1 | 2 = 3.
        seen[folded(n)] |= 1;
    }
    for (const std::string& n : day2) {
        seen[folded(n)] |= 2;
    }
    const std::pair<CompareSide, int> sides[] = {
        {CompareSide::OnlyFirst, 1}, {CompareSide::OnlySecond, 2}, {CompareSide::Both, 3}};
    for (const auto& [side, mask] : sides) {
        std::vector<std::string> want;
        for (const auto& [name, m] : seen) {
            if (m == mask) {
                want.push_back(name);
            }
        }
        std::vector<std::string> got = compared(day1, day2, side, 64 << 10);
        for (std::string& n : got) {
            // The map keeps folded keys and no spelling, so the results are folded before
            // comparing. Their order is already the folded one.
            n = folded(n);
        }
        EXPECT_EQ(got, want) << mask;
    }
}

TEST(CompareInOrder, ListsInOrderGiveWhatTheSortGivesAndAnyOtherIsLeftToIt) {
    // Two days in order with case variants in a row, CR LF, marks and empty lines, long enough
    // that the walk reads each in several blocks.
    const std::vector<std::string> day1 = reference(randomNames(200000, 31));
    std::vector<std::string> day2;
    for (std::size_t i = 0; i < day1.size(); ++i) {
        // Every 50th name is dropped and every 70th gains a "-new" companion: 50 is only dropped,
        // 70 is kept with a companion, and 350 is replaced by its companion. All three sides thus
        // have something to give.
        if (i % 50 != 0) {
            day2.push_back(day1[i]);
        }
        if (i % 70 == 0) {
            day2.push_back(day1[i] + "-new");
        }
    }
    // The walk accepts nothing but input in folded order, so the altered day goes through the
    // reference again.
    day2 = reference(day2);
    auto text = [](const std::vector<std::string>& names) {
        QByteArray t = "\xEF\xBB\xBF";
        for (std::size_t i = 0; i < names.size(); ++i) {
            t += QByteArray::fromStdString(names[i]) + (i % 3 == 0 ? "\r\n" : "\n");
            if (i % 7 == 0) {
                t += "\n" + QByteArray::fromStdString(folded(names[i])) + "\n";
            }
        }
        // Takes off the last line feed, so the final line ends with the data. A line appended
        // later must bring its own "\n" first.
        t.chop(1);
        return t;
    };
    const QByteArray t1 = text(day1);
    const QByteArray t2 = text(day2);
    ASSERT_GT(t1.size(), 3 << 19);
    // The arrays come by value because QBuffer needs one it may write to. New buffers in each call
    // also mean that reading starts at the first byte.
    auto inOrder = [](QByteArray a, QByteArray b, CompareSide side, std::size_t limit,
                      std::string& out) {
        QBuffer first(&a);
        QBuffer second(&b);
        first.open(QIODevice::ReadOnly);
        second.open(QIODevice::ReadOnly);
        return compareInOrder(first, second, side, limit, out);
    };
    for (const CompareSide side :
         {CompareSide::OnlyFirst, CompareSide::OnlySecond, CompareSide::Both}) {
        std::string got;
        ASSERT_TRUE(inOrder(t1, t2, side, std::size_t(1) << 30, got));
        std::string want;
        // The sorter's answer is the yardstick, so both ways must agree byte for byte, spelling
        // included.
        for (const std::string& n : compared(day1, day2, side, 1 << 20)) {
            want += n + "\n";
        }
        EXPECT_EQ(got, want);
        // A result beyond the limit is left to the sort.
        std::string small;
        EXPECT_FALSE(inOrder(t1, t2, side, 100, small));
    }
    // A line out of order, however late, leaves the whole to the sort; so does a line longer
    // than a block.
    std::string got;
    EXPECT_FALSE(inOrder(t1 + "\naaa.com", t2, CompareSide::Both, 1 << 30, got));
    EXPECT_FALSE(inOrder(t1, "zz.com\nyy.com\n", CompareSide::OnlyFirst, 1 << 30, got));
    // A line of z's sorts after everything in t1, so its order is fine and its 3 MiB length alone
    // makes the walk give up.
    EXPECT_FALSE(
        inOrder(t1 + "\n" + QByteArray(3 << 20, 'z'), t2, CompareSide::Both, 1 << 30, got));
}

struct Reading {
    NameReadResult result;
    std::vector<std::string> names;
};

// Names are collected as they are reported, so on a failed read r.names can hold those given
// before the error. Look at result.ok first.
Reading readAll(const QByteArray& bytes, NameReadOptions options = {}) {
    QByteArray copy = bytes;
    QBuffer in(&copy);
    in.open(QIODevice::ReadOnly);
    Reading r;
    r.result = readNames(in, options, [&](std::string_view n) {
        r.names.emplace_back(n);
        return true;
    });
    return r;
}

TEST(ReadNames, ReadsZonesAndListsPlainOrGzippedAndRefusesATruncatedStream) {
    const QByteArray zone =
        "$ORIGIN com.\n@ IN SOA a. b. 1 2 3 4 5\nxn--bcher-kva IN NS a.\nplain IN NS a.\n";
    const QByteArray list = "\xEF\xBB\xBFOne.com\r\n\ntwo.com\nthree.com";
    using V = std::vector<std::string>;
    struct Case {
        const char* what;
        QByteArray bytes;
        bool decodeIdn;
        V names;
        bool zone;
    };
    // The decoded name's literal is split after \xbc because a hex escape would otherwise swallow
    // the 'c' of "cher". In the two-member case the second member has no $ORIGIN, yet x becomes
    // x.com: members are read as one continuous text.
    const Case cases[] = {
        {"plain zone", zone, false, {"xn--bcher-kva.com", "plain.com"}, true},
        {"zone, IDNs decoded",
         zone,
         true,
         {"b\xc3\xbc"
          "cher.com",
          "plain.com"},
         true},
        {"gzip'd zone", testing::gzipped(zone), false, {"xn--bcher-kva.com", "plain.com"}, true},
        {"two gzip members",
         testing::gzipped(zone) + testing::gzipped("x IN NS a.\n"),
         false,
         {"xn--bcher-kva.com", "plain.com", "x.com"},
         true},
        {"list", list, false, {"One.com", "two.com", "three.com"}, false},
        {"gzip'd list", testing::gzipped(list), false, {"One.com", "two.com", "three.com"}, false},
    };
    for (const Case& c : cases) {
        NameReadOptions o;
        o.decodeIdn = c.decodeIdn;
        const Reading r = readAll(c.bytes, o);
        EXPECT_TRUE(r.result.ok) << c.what << ": " << r.result.error.toStdString();
        EXPECT_EQ(r.result.zone, c.zone) << c.what;
        EXPECT_EQ(r.names, c.names) << c.what;
    }

    // Much text, so that the cut falls inside the deflate data, and at every short cut.
    QByteArray big = "$ORIGIN com.\n@ IN SOA a. b. 1 2 3 4 5\n";
    for (int i = 0; i < 200000; ++i) {
        big += "name" + QByteArray::number(i * 7919) + " IN NS a.\n";
    }
    const QByteArray packed = testing::gzipped(big);
    // The cuts fall halfway through, inside the 8-byte trailer, just after the two magic bytes,
    // and at 10 bytes, the length of gzip's fixed header.
    for (const qsizetype keep :
         {packed.size() / 2, packed.size() - 4, qsizetype(2), qsizetype(10)}) {
        const Reading r = readAll(packed.first(keep));
        EXPECT_FALSE(r.result.ok) << keep;
        EXPECT_TRUE(r.result.error.contains(u"truncated"_s)) << r.result.error.toStdString();
    }
    QByteArray damaged = packed;
    // XOR with a nonzero value is sure to change the byte. The check asks for failure but for no
    // particular message.
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x55);
    damaged[damaged.size() / 2 + 1] = char(damaged[damaged.size() / 2 + 1] ^ 0x55);
    EXPECT_FALSE(readAll(damaged).result.ok);
    // The uncut stream gives one name for each NS line and none for the SOA line, which shows that
    // the failures above come from the cuts and the damage.
    EXPECT_EQ(readAll(packed).names.size(), 200000u);

    // A small file that would inflate without end is refused once its ratio gives it away.
    const Reading bomb = readAll(testing::gzipped(QByteArray(96 << 20, '\n')));
    EXPECT_FALSE(bomb.result.ok);
    EXPECT_TRUE(bomb.result.error.contains(u"refused"_s)) << bomb.result.error.toStdString();
}

}  // namespace
}  // namespace zantry

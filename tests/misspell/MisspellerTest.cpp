/*
 * Checks which variants the generator yields for one entry, and in which order. A case goes
 * through misspell(), which builds a Misspeller for the case's kinds and lets it push texts one by
 * one into a CollectSink; the collected list is then compared whole, so order and repeats count.
 * The entry itself comes first, followed by the variants of each position in its label, the part
 * before the first dot. Everything from that dot on is carried over unchanged.
 */
#include <QStringList>

#include <gtest/gtest.h>

#include "misspell/Misspeller.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

class CollectSink : public VariantSink {
public:
    // Copies the text, because a view doesn't own its characters and may not outlive the call.
    void take(QStringView text) override { texts.append(text.toString()); }
    QStringList texts;
};

QStringList misspell(const QString& entry, const MisspellKinds& kinds) {
    CollectSink sink;
    Misspeller(kinds).misspellEntry(entry, sink);
    return sink.texts;
}

// Turns on a single kind. The four classic kinds are on by default and must be cleared by hand;
// the extra ones already start off.
MisspellKinds only(bool MisspellKinds::*kind) {
    MisspellKinds k{false, false, false, false};
    k.*kind = true;
    return k;
}

struct Case {
    const char* name;
    QString entry;
    MisspellKinds kinds;
    QStringList expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class MisspellEntryTest : public ::testing::TestWithParam<Case> {};

TEST_P(MisspellEntryTest, GivesTheEntryThenItsVariantsInOrder) {
    const Case& c = GetParam();
    EXPECT_EQ(misspell(c.entry, c.kinds), c.expected);
}

// The kinds take turns at each position: missing, swapped, duplicate, then neighbouring keys. For
// ab.com, position 0 gives b, ba, aab and four key errors; position 1 gives a, abb and four more,
// but no swap, since nothing follows it. An empty kinds initializer means the defaults, so all
// four run. Repeats are kept, as the swap in ee.net shows, and an entry with no dot or an empty
// label yields nothing, not even itself.
INSTANTIATE_TEST_SUITE_P(
    ClassicKinds, MisspellEntryTest,
    ::testing::Values(
        Case{"AllFourPerPosition",
             u"ab.com"_s,
             {},
             {u"ab.com"_s, u"b.com"_s, u"ba.com"_s, u"aab.com"_s, u"sb.com"_s, u"zb.com"_s,
              u"qb.com"_s, u"wb.com"_s, u"a.com"_s, u"abb.com"_s, u"av.com"_s, u"an.com"_s,
              u"ag.com"_s, u"ah.com"_s}},
        Case{"MissingNeverEmpty", u"a.com"_s, only(&MisspellKinds::missing), {u"a.com"_s}},
        Case{"SwapOfEqualCharacters",
             u"ee.net"_s,
             only(&MisspellKinds::swapped),
             {u"ee.net"_s, u"ee.net"_s}},
        Case{"UpperCaseKeys",
             u"Ab.com"_s,
             only(&MisspellKinds::qwerty),
             {u"Ab.com"_s, u"Sb.com"_s, u"Zb.com"_s, u"Qb.com"_s, u"Wb.com"_s, u"Av.com"_s,
              u"An.com"_s, u"Ag.com"_s, u"Ah.com"_s}},
        // Digits among an upper-case letter's keys stay digits; a digit has no keys.
        Case{"DigitsInTheKeyTable",
             u"Q9.com"_s,
             only(&MisspellKinds::qwerty),
             {u"Q9.com"_s, u"W9.com"_s, u"19.com"_s, u"29.com"_s, u"A9.com"_s}},
        Case{"HyphenPositionGivesNothing",
             u"x-y.org"_s,
             only(&MisspellKinds::swapped),
             {u"x-y.org"_s, u"-xy.org"_s}},
        Case{"SuffixFromTheFirstDot",
             u"news.co.uk"_s,
             only(&MisspellKinds::missing),
             {u"news.co.uk"_s, u"ews.co.uk"_s, u"nws.co.uk"_s, u"nes.co.uk"_s, u"new.co.uk"_s}},
        Case{"UnicodeLetterCounts", u"\u00e9.com"_s, {}, {u"\u00e9.com"_s, u"\u00e9\u00e9.com"_s}},
        // A split mark travels in the suffix.
        Case{"MarkKept",
             u"ab.com\n!"_s,
             only(&MisspellKinds::missing),
             {u"ab.com\n!"_s, u"b.com\n!"_s, u"a.com\n!"_s}},
        Case{"NoDot", u"localhost"_s, {}, {}}, Case{"LeadingDot", u".com"_s, {}, {}},
        Case{"Empty", QString(), {}, {}}));

// Bit flips run from the lowest bit up: m is 0x6D, so it gives l (0x6C), o (0x6F), i (0x69) and e
// (0x65). Flipping 0x10 gives a brace, which no host name holds, 0x20 only changes case, and 0x40
// gives a hyphen, accepted in 1m1 but not at either end of mm. A lookalike may replace a pair as
// well as a single character: the rn of modern becomes m.
INSTANTIATE_TEST_SUITE_P(
    ExtraKinds, MisspellEntryTest,
    ::testing::Values(
        Case{"VowelSwap",
             u"cat.com"_s,
             only(&MisspellKinds::vowelSwap),
             {u"cat.com"_s, u"cet.com"_s, u"cit.com"_s, u"cot.com"_s, u"cut.com"_s}},
        Case{"VowelSwapKeepsCase",
             u"Ox.com"_s,
             only(&MisspellKinds::vowelSwap),
             {u"Ox.com"_s, u"Ax.com"_s, u"Ex.com"_s, u"Ix.com"_s, u"Ux.com"_s}},
        // Flips leaving host characters, no case-only flip, no hyphen at a label's ends.
        Case{"BitFlips",
             u"mm.com"_s,
             only(&MisspellKinds::bitFlip),
             {u"mm.com"_s, u"lm.com"_s, u"om.com"_s, u"im.com"_s, u"em.com"_s, u"ml.com"_s,
              u"mo.com"_s, u"mi.com"_s, u"me.com"_s}},
        Case{"BitFlipToHyphenInside",
             u"1m1.net"_s,
             only(&MisspellKinds::bitFlip),
             {u"1m1.net"_s, u"0m1.net"_s, u"3m1.net"_s, u"5m1.net"_s, u"9m1.net"_s, u"qm1.net"_s,
              u"1l1.net"_s, u"1o1.net"_s, u"1i1.net"_s, u"1e1.net"_s, u"1-1.net"_s, u"1m0.net"_s,
              u"1m3.net"_s, u"1m5.net"_s, u"1m9.net"_s, u"1mq.net"_s}},
        Case{"HyphenBetweenCharacters",
             u"abc.com"_s,
             only(&MisspellKinds::hyphen),
             {u"abc.com"_s, u"a-bc.com"_s, u"ab-c.com"_s}},
        Case{"NoHyphenBesideAHyphen", u"a-b.com"_s, only(&MisspellKinds::hyphen), {u"a-b.com"_s}},
        Case{"LookalikesAsciiAndCyrillic",
             u"modern.com"_s,
             only(&MisspellKinds::lookalike),
             {u"modern.com"_s, u"rnodern.com"_s, u"m0dern.com"_s, u"m\u043edern.com"_s,
              u"moclern.com"_s, u"mod\u0435rn.com"_s, u"modem.com"_s}},
        Case{"LookalikeDigits",
             u"l1.io"_s,
             only(&MisspellKinds::lookalike),
             {u"l1.io"_s, u"11.io"_s, u"i1.io"_s, u"ll.io"_s}}));

TEST(MisspellerTest, AddedCharactersComeAfterTheLastPosition) {
    MisspellKinds kinds = only(&MisspellKinds::addition);
    kinds.missing = true;
    const QStringList out = misspell(u"ab.com"_s, kinds);
    ASSERT_EQ(out.size(), 1 + 2 + 36);
    EXPECT_EQ(out.mid(0, 4), (QStringList{u"ab.com"_s, u"b.com"_s, u"a.com"_s, u"aba.com"_s}));
    EXPECT_EQ(out.last(), u"ab9.com");
}

// The first eight classic outputs are the entry and the seven variants of position 0. The extras
// for that position go in right there, before position 1 begins; b adds none, being no vowel and
// having nothing after it to hyphenate.
TEST(MisspellerTest, ExtraKindsFollowTheClassicOnesAtEachPosition) {
    MisspellKinds kinds;
    const QStringList classic = misspell(u"ab.com"_s, kinds);
    kinds.vowelSwap = kinds.hyphen = true;
    const QStringList extra{u"eb.com"_s, u"ib.com"_s, u"ob.com"_s, u"ub.com"_s, u"a-b.com"_s};
    EXPECT_EQ(misspell(u"ab.com"_s, kinds), classic.mid(0, 8) + extra + classic.mid(8));
}

// variants() takes a bare label without a suffix and returns only the changed forms, whereas
// misspellEntry() puts the entry first.
TEST(MisspellerTest, VariantsOfALabelLeaveTheLabelOut) {
    EXPECT_EQ(Misspeller(only(&MisspellKinds::duplicate)).variants(u"ab"),
              (QStringList{u"aab"_s, u"abb"_s}));
}

}  // namespace
}  // namespace zantry

#include <gtest/gtest.h>

#include "app/MemorySettingsStore.h"
#include "words/Dictionary.h"
#include "words/DictionarySettings.h"
#include "words/RankedSplitter.h"
#include "words/WordSplitter.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

QString joined(const QStringList& pieces) {
    return pieces.join(u'|');
}

struct RankedCase {
    const char16_t* name;
    const char16_t* pieces;
};

class RankedSplitterCases : public ::testing::TestWithParam<RankedCase> {};

// Common words rank 100, "flight" 200, the rest 5,000; "redhot" is a word of its own, and two
// places are written as one word.
TEST_P(RankedSplitterCases, ReadsTheCheapestWords) {
    Dictionary d;
    d.setSourceRank(100);
    d.addFromText(u"cheap now best car in a the"_s, ListKind::Words);
    d.setSourceRank(200);
    d.addFromText(u"flight flights"_s, ListKind::Words);
    d.setSourceRank(5000);
    d.addFromText(u"snow insurance surance games fun red hot redhot dog dogs box boxing"_s,
                  ListKind::Words);
    d.addFromText(u"NewYork new york LasVegas vegas"_s, ListKind::Words);
    d.addFromText(u"in a box"_s, ListKind::SplitPhrases);
    RankedSplitter splitter(d);
    EXPECT_EQ(joined(splitter.splitDomainName(QString::fromUtf16(GetParam().name))),
              QString::fromUtf16(GetParam().pieces));
}

INSTANTIATE_TEST_SUITE_P(
    Readings, RankedSplitterCases,
    ::testing::Values(
        // The common reading wins over the one the shortest-first search finds.
        RankedCase{u"cheapflightsnow", u"cheap|flights|now"},
        // Of two readings with words of one tier, the one with fewer words.
        RankedCase{u"bestcarinsurance", u"best|car|insurance"},
        // A name that is a word stays whole; hyphens, spaces and case cut as they always do.
        RankedCase{u"redhot", u"redhot"}, RankedCase{u"  Red-HOT dog ", u"red|hot|dog"},
        RankedCase{u"", u""}, RankedCase{u"- -", u""},
        // Digit runs are pieces wherever they stand, and never cut.
        RankedCase{u"bestgames4fun", u"best|games|4|fun"}, RankedCase{u"2024dogs", u"2024|dogs"},
        RankedCase{u"dogs24", u"dogs|24"}, RankedCase{u"2024", u"2024"},
        // One part that is no word stands between the words; no word at all, the name whole.
        RankedCase{u"simbagames", u"simba|games"}, RankedCase{u"qqqzzxq", u"qqqzzxq"},
        RankedCase{u"xqaqzt", u"xqaqzt"},
        // A split phrase applies first, and the parts beside it are split on their own.
        RankedCase{u"redinaboxing", u"red|in|a|box|ing"},
        // A word with an English ending is one word; a lone letter that is no word goes with
        // the part beside it rather than standing alone.
        RankedCase{u"cheaperflights", u"cheaper|flights"}, RankedCase{u"hotdogz", u"hot|dogz"},
        RankedCase{u"redhots", u"redhots"},
        // A place written as one word is read as its words, when each is a word.
        RankedCase{u"newyork", u"new|york"}, RankedCase{u"bestnewyorkdogs", u"best|new|york|dogs"},
        RankedCase{u"lasvegas", u"lasvegas"}));

TEST(RankedSplitter, ALongTokenComesBackWholeAndAnAlmostSplittableOneQuickly) {
    Dictionary d;
    d.addFromText(u"a aa aaa aaaa"_s, ListKind::Words);
    RankedSplitter splitter(d);
    const QString longest = QString(RankedSplitter::kLongestSearchedToken + 1, u'a');
    EXPECT_EQ(splitter.splitDomainName(longest), QStringList{longest});
    const QString almost = QString(252, u'a') + u'b';
    const QStringList pieces = splitter.splitDomainName(almost);
    EXPECT_EQ(pieces.join(QString()), almost);
    // The letter that is no word goes with the word before it rather than standing alone.
    EXPECT_EQ(pieces.last(), u"aaaab"_s);
}

TEST(RankedSplitter, TheFirstRankGivenToAWordHolds) {
    Dictionary d;
    d.setSourceRank(10);
    d.addFromText(u"sun"_s, ListKind::Words);
    d.setSourceRank(90000);
    d.addFromText(u"Sun set sunset"_s, ListKind::Words);
    std::uint32_t ranks[32] = {};
    EXPECT_EQ(d.foldedPrefixRanks(u"sunset", ranks), 0b100100u);
    EXPECT_EQ(ranks[2], 10u);
    EXPECT_EQ(ranks[5], 90000u);
    d.setSourceRank(0);
    d.addFromText(u"sunsets"_s, ListKind::Words);
    EXPECT_EQ(d.foldedPrefixRanks(u"sunsets", ranks), 0b1100100u);
    EXPECT_EQ(ranks[6], Dictionary::kUnranked);
}

// The built-in table is read only when a rank is first asked for, yet takes its place among the
// ranks given: after those given before it, before those given after, also once the word list
// has changed since.
TEST(RankedSplitter, TheBuiltInRanksKeepTheirPlaceAmongTheRanksGiven) {
    const auto rankOf = [](const Dictionary& d, const QString& word) {
        std::uint32_t ranks[32] = {};
        const std::uint32_t lengths = d.foldedPrefixRanks(word, ranks);
        return (lengths >> (word.size() - 1) & 1) != 0 ? ranks[word.size() - 1] : 0u;
    };
    Dictionary table;
    table.loadBuiltInList(BuiltInList::Main, ListKind::Words);
    table.loadBuiltInRanks();
    const std::uint32_t cheap = rankOf(table, u"cheap"_s);
    ASSERT_LT(cheap, Dictionary::kUnranked);

    Dictionary d;
    d.setSourceRank(7);
    d.addFromText(u"flights"_s, ListKind::Words);
    d.setSourceRank(0);
    d.loadBuiltInList(BuiltInList::Main, ListKind::Words);
    d.loadBuiltInRanks();
    EXPECT_TRUE(d.isWord(u"cheap"));
    d.setSourceRank(90000);
    d.addFromText(u"cheap qqzzx"_s, ListKind::Words);
    EXPECT_EQ(rankOf(d, u"flights"_s), 7u);
    EXPECT_EQ(rankOf(d, u"cheap"_s), cheap);
    EXPECT_EQ(rankOf(d, u"qqzzx"_s), 90000u);
    d.addFromText(u"zzqqy"_s, ListKind::Words);
    EXPECT_EQ(rankOf(d, u"cheap"_s), cheap);
    EXPECT_EQ(rankOf(d, u"zzqqy"_s), 90000u);
}

// The built-in lists and their ranks, loaded as the program loads them.
TEST(RankedSplitter, ReadsRealNamesWithTheBuiltInLists) {
    Dictionary d;
    loadDictionaries(d, MemorySettingsStore());
    RankedSplitter ranked(d);
    WordSplitter documented(d);
    const struct {
        const char16_t* name;
        const char16_t* pieces;
    } cases[] = {
        {u"cheapflightsnow", u"cheap|flights|now"},
        {u"expertsexchange", u"experts|exchange"},
        {u"simbagames", u"simba|games"},
        {u"makebigmoneybro", u"make|big|money|bro"},
        {u"inspiraseniorliving", u"inspira|senior|living"},
        {u"bestgames4fun", u"best|games|4|fun"},
        {u"notasitseems", u"not|as|it|seems"},
        {u"babysfavoritepictures", u"babys|favorite|pictures"},
        {u"childrenswear", u"childrens|wear"},
        {u"newyorkcityhotels", u"new|york|city|hotels"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(joined(ranked.splitDomainName(QString::fromUtf16(c.name))),
                  QString::fromUtf16(c.pieces));
    }
    // The documented splitter keeps reading the first as it always has.
    EXPECT_EQ(joined(documented.splitDomainName(u"cheapflightsnow")), u"cheap|flight|snow"_s);
}

// The larger list installed beside the program, chosen as the main list: it holds the short and
// rare words the built-in one leaves out, and its words keep the built-in ranks, so the ranked
// reading stays as good.
TEST(RankedSplitter, TheLargerMainListKeepsTheBuiltInRanks) {
    MemorySettingsStore settings;
    Dictionary builtIn;
    loadDictionaries(builtIn, settings);
    settings.writeSettingString(u"Settings"_s, u"Main Dictionary"_s, u"Custom"_s);
    settings.writeSettingString(u"Settings"_s, u"Main Custom Dictionary"_s,
                                QStringLiteral(ZANTRY_LARGE_WORD_LIST));
    Dictionary large;
    loadDictionaries(large, settings);
    EXPECT_GT(large.words().size(), builtIn.words().size());
    for (const QString& word : builtIn.words()) {
        ASSERT_TRUE(large.isWord(word)) << word.toStdString();
    }
    EXPECT_FALSE(builtIn.isWord(u"ors"));
    EXPECT_TRUE(large.isWord(u"ors"));
    std::uint32_t builtInRanks[32] = {};
    std::uint32_t largeRanks[32] = {};
    ASSERT_NE(builtIn.foldedPrefixRanks(u"cheap", builtInRanks) & 0b10000u, 0u);
    ASSERT_NE(large.foldedPrefixRanks(u"cheap", largeRanks) & 0b10000u, 0u);
    EXPECT_EQ(builtInRanks[4], largeRanks[4]);
    EXPECT_LT(largeRanks[4], Dictionary::kUnranked);
    RankedSplitter ranked(large);
    EXPECT_EQ(joined(ranked.splitDomainName(u"cheapflightsnow")), u"cheap|flights|now"_s);
}

}  // namespace
}  // namespace zantry

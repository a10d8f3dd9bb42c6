/*
 * Checks the text helpers against small sets of literal inputs: case folding limited to ASCII, a
 * general search that ignores case, splitting and trimming by sets of characters, and the
 * single-byte ANSI conversion. The folding tests run each row through two functions, so that the
 * copying and in-place forms, or ordering and equality, cannot drift apart.
 */
#include <gtest/gtest.h>

#include "core/TextRules.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::text {
namespace {

TEST(TextRules, LowerCasingTouchesOnlyAsciiLetters) {
    struct Case {
        const char16_t* in;
        const char16_t* out;
    };
    const Case cases[] = {
        {u"ExAmple.COM", u"example.com"},
        {u"\u00C4PFEL.de", u"\u00C4pfel.de"},  // Ä stays upper case
        {u"\u0130STANBUL", u"\u0130stanbul"},  // so does the dotted capital I
        {u"[@]", u"[@]"},
        {u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lowerAscii(QStringView(c.in)), QStringView(c.out));
        QString inPlace = QString::fromUtf16(c.in);
        // The in-place form returns whether it changed the text: true for ExAmple.COM, false for
        // [@] and for the empty text.
        EXPECT_EQ(lowerAsciiInPlace(inPlace), QStringView(c.in) != QStringView(c.out));
        EXPECT_EQ(inPlace, QStringView(c.out));
    }
}

TEST(TextRules, ComparisonFoldsOnlyAsciiLetters) {
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int sign;
    };
    const Case cases[] = {
        {u"abc", u"ABC", 0},
        {u"a", u"B", -1},
        {u"Zeta", u"alpha", 1},
        {u"ab", u"abc", -1},
        // '_' (0x5F) sorts after 'Z' but before 'a': folding to lower case puts it first.
        {u"_", u"A", -1},
        {u"\u00E4", u"\u00C4", 1},  // ä and Ä differ
        {u"", u"", 0},
    };
    for (const Case& c : cases) {
        const int r = compareFoldAscii(QStringView(c.a), QStringView(c.b));
        // Only the sign of the comparison is fixed, so the result is reduced to -1, 0 or 1 first.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << QString::fromUtf16(c.a).toStdString();
        EXPECT_EQ(equalsFoldAscii(QStringView(c.a), QStringView(c.b)), c.sign == 0);
    }
}

TEST(TextRules, SubstringSearchIgnoresCaseInGeneral) {
    // Unlike the ASCII folding above, this search does match ä with Ä.
    EXPECT_TRUE(containsIgnoreCase(u"www.\u00C4PFEL.de", u"\u00E4pfel"));
    EXPECT_TRUE(containsIgnoreCase(u"Example", u"AMP"));
    EXPECT_FALSE(containsIgnoreCase(u"Example", u"ample!"));
}

TEST(TextRules, SplitsAtRunsOfSeparators) {
    EXPECT_EQ(splitAtSeparators(u" com, net;;org \r\n", u" ,;\r\n"),
              (QStringList{u"com"_s, u"net"_s, u"org"_s}));
    // Empty pieces are dropped, so a text made of separators alone gives an empty list.
    EXPECT_TRUE(splitAtSeparators(u",,, ", u", ").isEmpty());
    EXPECT_EQ(splitAtSeparators(u"one", u","), QStringList{u"one"_s});
}

TEST(TextRules, TrimsSetsOfCharacters) {
    EXPECT_EQ(trimBoth(u"..-a.b-..", u".-"), u"a.b");
    EXPECT_EQ(trimLeft(u"..a..", u"."), u"a..");
    EXPECT_EQ(trimRight(u"..a..", u"."), u"..a");
    EXPECT_EQ(trimBoth(u"....", u"."), u"");
}

TEST(TextRules, AnsiCodePageIsWindows1252) {
    const QByteArray bytes("caf\xE9 \x80 \x93q\x94 \x9F", 12);
    const QString text = decodeAnsi(bytes);
    EXPECT_EQ(text, u"caf\u00E9 \u20AC \u201Cq\u201D \u0178");
    EXPECT_EQ(encodeAnsi(text), bytes);
    // A character the code page lacks becomes a question mark, so encoding such text loses
    // information.
    EXPECT_EQ(encodeAnsi(u"\u4E2D"), QByteArray("?"));
}

}  // namespace
}  // namespace zantry::text

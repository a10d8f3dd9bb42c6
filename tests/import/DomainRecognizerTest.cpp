/*
 * Checks how one piece of imported text becomes at most one stored domain name. A table of tokens
 * drives a parameterised test that hands each row to importDomainToken with a fresh list, then
 * compares the return value and the list with the row. Two plain tests cover repeated names and a
 * very long line. The character filter and the two conversions between Unicode and "xn--" labels
 * are then called directly, with a second kind of table for the conversions.
 */
#include <QString>

#include <gtest/gtest.h>

#include <optional>

#include "core/DomainList.h"
#include "import/DomainRecognizer.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

// Rows are filled by position: a third value sets allowWords and a fourth allowIdn, so switching
// only IDN off still needs an explicit false before it.
struct TokenCase {
    QString token;
    std::optional<QString> stored;  // nullopt: rejected
    bool allowWords = false;
    bool allowIdn = true;
};

void PrintTo(const TokenCase& c, std::ostream* os) {
    *os << '"' << c.token.toStdString() << "\" words=" << c.allowWords << " idn=" << c.allowIdn;
}

QString repeated(QChar c, qsizetype n) {
    return QString(n, c);
}

class ImportToken : public ::testing::TestWithParam<TokenCase> {};

TEST_P(ImportToken, StoresTheNormalisedNameOrNothing) {
    const TokenCase& c = GetParam();
    DomainList list;
    const bool appended = importDomainToken(c.token, list, c.allowWords, c.allowIdn);
    EXPECT_EQ(appended, c.stored.has_value());
    if (c.stored) {
        ASSERT_EQ(list.count(), 1);
        EXPECT_EQ(list.value(0), *c.stored);
    } else {
        EXPECT_EQ(list.count(), 0);
    }
}

// A name of 255 characters is the longest accepted: 251 letters plus ".com" pass, 252 do not. With
// words refused, "1;22;333; name.com" loses "1", "22" and "333" until name.com is left; with words
// allowed, "12345;name.com" stops at "12345". Lower-casing comes before the character filter,
// which is why the upper-case B survives as b in "bcher.de". The texts with \0 inside pass their
// length to fromUtf16, which would otherwise stop at the first NUL.
const TokenCase kTokenCases[] = {
    TokenCase{u"ExAmPle.COM"_s, u"example.com"_s},
    TokenCase{u"  example.com.. \r\n"_s, u"example.com"_s},
    TokenCase{u"\r\n.example.com."_s, u"example.com"_s},
    TokenCase{u"example.com,2026-12-14,15,USD"_s, u"example.com"_s},
    TokenCase{u"first.com second.net"_s, u"first.com"_s},
    TokenCase{u"first.com\tsecond.net"_s, u"first.com"_s},
    TokenCase{u"\"quoted.com\""_s, u"quoted.com"_s},
    TokenCase{u"http://example.com/path"_s, std::nullopt},
    TokenCase{u"example.com/"_s, std::nullopt},
    TokenCase{u""_s, std::nullopt},
    TokenCase{u"  \r\n"_s, std::nullopt},
    TokenCase{u",example.com"_s, std::nullopt},
    TokenCase{repeated(u'a', 252) + u".com"_s, std::nullopt},
    TokenCase{repeated(u'a', 251) + u".com"_s, repeated(u'a', 251) + u".com"_s},
    // Trailing dots go before the length is checked.
    TokenCase{repeated(u'a', 251) + u".com..."_s, repeated(u'a', 251) + u".com"_s},
    TokenCase{u"example"_s, std::nullopt},
    TokenCase{u"Example"_s, u"example"_s, true},
    TokenCase{u"12345;name.com"_s, u"name.com"_s},
    TokenCase{u"12345;name.com"_s, u"12345"_s, true},
    TokenCase{u"1;22;333; name.com"_s, u"name.com"_s},
    TokenCase{u"12345;  "_s, std::nullopt},
    TokenCase{u"12345;words"_s, std::nullopt},
    TokenCase{u"name.com;anything"_s, u"name.com"_s},
    // A leading ';' counts as found but cuts nothing.
    TokenCase{u";name.com"_s, u";name.com"_s},
    TokenCase{u";word;name.com"_s, u";word;name.com"_s},
    TokenCase{u"xn--bcher-kva.de"_s, u"b\u00FCcher.de"_s},
    TokenCase{u"XN--BCHER-KVA.de"_s, u"b\u00FCcher.de"_s},
    TokenCase{u"xn--bcher-kva.de"_s, u"xn--bcher-kva.de"_s, false, false},
    // A label that does not decode stays as it is.
    TokenCase{u"xn--b.xn--bcher-kva.de"_s, u"xn--b.b\u00FCcher.de"_s},
    TokenCase{u"-B\u00FCcher.de-"_s, u"-b\u00FCcher.de-"_s},
    TokenCase{u"-B\u00FCcher.de-"_s, u"bcher.de"_s, false, false},
    // Without allowIdn ';', '/' and ':' are deleted before they are looked for.
    TokenCase{u"12345;name.com"_s, u"12345name.com"_s, false, false},
    TokenCase{u"http://example.com/path"_s, u"httpexample.compath"_s, false, false},
    // Only a label that starts with "xn--" and decodes to a real IDN label is converted.
    TokenCase{u"taxn--free.com"_s, u"taxn--free.com"_s},
    TokenCase{u"boxn--a.com"_s, u"boxn--a.com"_s},
    TokenCase{u"xn--.com"_s, u"xn--.com"_s},
    TokenCase{u"xn--a.com"_s, u"xn--a.com"_s},        // decodes to the control U+0080
    TokenCase{u"xn--abc-.com"_s, u"xn--abc-.com"_s},  // decodes to plain "abc"
    // Control characters come from binary files or a wrong encoding, never from names.
    TokenCase{QString::fromUtf16(u"na\0me.com", 9), std::nullopt},
    TokenCase{u"na\rme.com"_s, std::nullopt},
    TokenCase{u"a\u0085b.com"_s, std::nullopt},
    TokenCase{u"a\u007Fb.com"_s, std::nullopt},
    TokenCase{QString::fromUtf16(u"\0n\0a\0m\0e\0.\0c\0o\0m", 16), std::nullopt},
    TokenCase{QString::fromUtf16(u"na\0me.com", 9), u"name.com"_s, false, false},
};

// Each row becomes a test of its own with its index in the name, so a failing ASSERT ends only
// that row.
INSTANTIATE_TEST_SUITE_P(DomainRecognizer, ImportToken, ::testing::ValuesIn(kTokenCases));

TEST(DomainRecognizer, KeepsDuplicatesInInputOrder) {
    DomainList list;
    // "A.com" is lower-cased and stored a second time as a.com, while "nothing" has no dot and
    // adds no entry: four tokens, three names.
    for (const QString& token : {u"a.com"_s, u"b.com"_s, u"A.com"_s, u"nothing"_s}) {
        importDomainToken(token, list, false, true);
    }
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.value(0), u"a.com");
    EXPECT_EQ(list.value(1), u"b.com");
    EXPECT_EQ(list.value(2), u"a.com");
}

TEST(DomainRecognizer, SemicolonGroupsOfAnyNumber) {
    // Each "word; " group sends the rest of the line round again.
    QString line;
    // The line grows to 800,000 characters before the one real name. Handling each group by a
    // nested call would take 200,000 stack frames and could exhaust the stack.
    for (int i = 0; i < 200000; ++i) {
        line += u"12; "_s;
    }
    line += u"last.com"_s;
    DomainList list;
    EXPECT_TRUE(importDomainToken(line, list, false, true));
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.value(0), u"last.com");
}

TEST(DomainRecognizer, RemoveNonHostChars) {
    // Upper-case letters are deleted here, not lowered, so a caller must lower-case first. "_",
    // "B" and the accented letter go, the hyphens at both ends are trimmed, and the one inside
    // stays.
    EXPECT_EQ(removeNonHostChars(u"--a_B-c.\u00E9x9--"), u"a-c.x9");
    EXPECT_EQ(removeNonHostChars(u"-\u00FC-"), u"");
}

// converted is the expected return value and does not say that the text changed: "xn--b.com" gives
// true because it has an "xn--" label, yet comes back as it was.
struct ConversionCase {
    QString name;
    QString out;
    bool converted;
};

void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << '"' << c.name.toStdString() << '"';
}

// 256 CJK characters far apart: their encoded form is longer than 512 characters.
QString spreadOutLabel() {
    QString label;
    // The characters run from U+9FFF down to U+504F (0x9FFF - 255 * 80), below the surrogates, so
    // each takes one code unit. The label has exactly 256 units, within the input limit, which
    // leaves only the output length to fail.
    for (int i = 0; i < 256; ++i) {
        label += QChar(char16_t(0x9FFF - i * 80));
    }
    return label;
}

class ToAscii : public ::testing::TestWithParam<ConversionCase> {};
class ToUnicode : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ToAscii, ConvertsNonAsciiLabels) {
    QString out;
    EXPECT_EQ(domainToAscii(GetParam().name, out), GetParam().converted);
    EXPECT_EQ(out, GetParam().out);
}

TEST_P(ToUnicode, ConvertsXnLabels) {
    QString out;
    EXPECT_EQ(domainToUnicode(GetParam().name, out), GetParam().converted);
    EXPECT_EQ(out, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    DomainRecognizer, ToAscii,
    ::testing::Values(ConversionCase{u"example.com"_s, u"example.com"_s, false},
                      ConversionCase{u"..a..b.c.."_s, u"a.b.c"_s, false},
                      ConversionCase{u"B\u00FCcher.DE"_s, u"xn--bcher-kva.DE"_s, true},
                      ConversionCase{u"\U0001F4A9.la"_s, u"xn--ls8h.la"_s, true},
                      // Beyond the encoder's 256 code units or 512 characters: left as is.
                      ConversionCase{QString(257, u'\u00FC') + u".de"_s,
                                     QString(257, u'\u00FC') + u".de"_s, true},
                      ConversionCase{spreadOutLabel() + u".de"_s, spreadOutLabel() + u".de"_s,
                                     true}));

// The "xn--" prefix is recognised in either case, and the plain letters keep the case they came
// in. Empty labels disappear, as in the other direction.
INSTANTIATE_TEST_SUITE_P(
    DomainRecognizer, ToUnicode,
    ::testing::Values(ConversionCase{u"example.com"_s, u"example.com"_s, false},
                      ConversionCase{u".xn--bcher-kva..de."_s, u"b\u00FCcher.de"_s, true},
                      ConversionCase{u"XN--BCHER-KVA.de"_s, u"B\u00FCCHER.de"_s, true},
                      ConversionCase{u"xn--ls8h.la"_s, u"\U0001F4A9.la"_s, true},
                      // Bad input, overflow, a code point beyond U+10FFFF: kept as they are.
                      ConversionCase{u"xn--b.com"_s, u"xn--b.com"_s, true},
                      ConversionCase{u"taxn--free.com"_s, u"taxn--free.com"_s, false},
                      ConversionCase{u"xn--99999999b.com"_s, u"xn--99999999b.com"_s, true},
                      ConversionCase{u"xn--en32g.com"_s, u"xn--en32g.com"_s, true},
                      // The label passes through the ANSI code page, which has no 'ж'.
                      ConversionCase{u"xn--\u0436-eha"_s, u"?\u00FC"_s, true}));

}  // namespace
}  // namespace zantry

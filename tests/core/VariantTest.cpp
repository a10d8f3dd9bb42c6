/*
 * Fixes how a variant value turns into text, compares with another and reads as a number. One
 * parameterized check serves all the text tables, which are grouped by kind of value so that a
 * failure names the group. Equality and numeric reading have plain tests of their own.
 */
#include "core/Variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace zantry {
namespace {

struct TextCase {
    Variant value;
    QString text;
};

class VariantText : public testing::TestWithParam<TextCase> {};

TEST_P(VariantText, MatchesOleConversion) {
    EXPECT_EQ(GetParam().value.toText(), GetParam().text);
}

// Empty, null, error and bare-type values all give empty text instead of failing, so the text
// alone cannot tell them apart. A string goes through unchanged.
INSTANTIATE_TEST_SUITE_P(
    NoText, VariantText,
    testing::Values(TextCase{Variant(), u""_s}, TextCase{Variant::null(), u""_s},
                    TextCase{Variant::fromError(static_cast<qint32>(0x80020004)), u""_s},
                    TextCase{Variant::bare(VT_DECIMAL), u""_s},
                    TextCase{Variant::fromString(u"Ab c"_s), u"Ab c"_s}));

// Each integer width is tried at an extreme, where a wrong sign or width shows: 0xFFFFFFFF must
// print as 4294967295, not -1. True prints as -1, and a boolean word of 1 does too, so the text
// follows the truth value and not the stored number.
INSTANTIATE_TEST_SUITE_P(
    Integers, VariantText,
    testing::Values(
        TextCase{Variant::fromI1(-128), u"-128"_s}, TextCase{Variant::fromUI1(255), u"255"_s},
        TextCase{Variant::fromI2(-32768), u"-32768"_s},
        TextCase{Variant::fromUI2(65535), u"65535"_s},
        TextCase{Variant::fromI4(std::numeric_limits<qint32>::min()), u"-2147483648"_s},
        TextCase{Variant::fromUI4(0xFFFFFFFF), u"4294967295"_s},
        TextCase{Variant::fromI8(std::numeric_limits<qint64>::min()), u"-9223372036854775808"_s},
        TextCase{Variant::fromUI8(std::numeric_limits<quint64>::max()), u"18446744073709551615"_s},
        TextCase{Variant::fromBool(true), u"-1"_s}, TextCase{Variant::fromBool(false), u"0"_s},
        TextCase{Variant::fromBoolWord(1), u"-1"_s}));

// A float is rounded to seven significant digits and a double to fifteen, with trailing zeros
// dropped: 16777216 becomes 1.677722E+07 and 0.1 + 0.2 becomes 0.3. The switch to an exponent for
// small values lies between 0.0001, still plain, and 2.5E-05. Negative zero loses its sign, and
// NaN gives empty text.
INSTANTIATE_TEST_SUITE_P(
    Reals, VariantText,
    testing::Values(TextCase{Variant::fromR4(1.5f), u"1.5"_s},
                    // The float nearest 3.14 is 3.1400001; seven digits hide the error.
                    TextCase{Variant::fromR4(3.14f), u"3.14"_s},
                    TextCase{Variant::fromR4(16777216.0f), u"1.677722E+07"_s},
                    TextCase{Variant::fromR8(3), u"3"_s}, TextCase{Variant::fromR8(0.1), u"0.1"_s},
                    TextCase{Variant::fromR8(0.1 + 0.2), u"0.3"_s},
                    TextCase{Variant::fromR8(1.0 / 3), u"0.333333333333333"_s},
                    TextCase{Variant::fromR8(-0.0), u"0"_s},
                    TextCase{Variant::fromR8(-1234.5), u"-1234.5"_s},
                    TextCase{Variant::fromR8(123456789012345.0), u"123456789012345"_s},
                    TextCase{Variant::fromR8(1e20), u"1E+20"_s},
                    TextCase{Variant::fromR8(0.0001), u"0.0001"_s},
                    TextCase{Variant::fromR8(2.5e-5), u"2.5E-05"_s},
                    TextCase{Variant::fromR8(std::nan("")), u""_s}));

// Currency is a 64-bit count of ten-thousandths, so 15000 is 1.5 and -5 is -0.0005. The smallest
// value has no positive counterpart in 64 bits and more digits than a double holds, so neither
// plain negation nor a detour through a double would print it correctly.
INSTANTIATE_TEST_SUITE_P(
    Currency, VariantText,
    testing::Values(TextCase{Variant::fromCurrency(0), u"0"_s},
                    TextCase{Variant::fromCurrency(10000), u"1"_s},
                    TextCase{Variant::fromCurrency(15000), u"1.5"_s},
                    TextCase{Variant::fromCurrency(-5), u"-0.0005"_s},
                    TextCase{Variant::fromCurrency(123456789), u"12345.6789"_s},
                    TextCase{Variant::fromCurrency(std::numeric_limits<qint64>::min()),
                             u"-922337203685477.5808"_s}));

// The whole part counts days from 12/30/1899 and the fraction is the time of day: 0.75 of 24 hours
// is 6:00:00 PM. Day zero shows the time alone, and a date at midnight shows no time. Day 2958465
// is the last one accepted; the next gives empty text.
INSTANTIATE_TEST_SUITE_P(
    Dates, VariantText,
    testing::Values(TextCase{Variant::fromDate(0), u"12:00:00 AM"_s},
                    TextCase{Variant::fromDate(0.75), u"6:00:00 PM"_s},
                    TextCase{Variant::fromDate(1), u"12/31/1899"_s},
                    TextCase{Variant::fromDate(2.5), u"1/1/1900 12:00:00 PM"_s},
                    TextCase{Variant::fromDate(45000 + (13 * 3600 + 5 * 60 + 9) / 86400.0),
                             u"3/15/2023 1:05:09 PM"_s},
                    // Before the epoch the fraction still counts forward from midnight.
                    TextCase{Variant::fromDate(-1.25), u"12/29/1899 6:00:00 AM"_s},
                    // Times round to the second, which may carry into the next day.
                    TextCase{Variant::fromDate(36525.9999999), u"1/1/2000"_s},
                    TextCase{Variant::fromDate(2958465), u"12/31/9999"_s},
                    TextCase{Variant::fromDate(2958466), u""_s}));

// Doubles follow floating-point rules here, so 0.0 equals -0.0, while a NaN value does not even
// equal a second NaN. Bare values hold nothing to compare but their type.
TEST(Variant, EqualityNeedsSameTypeAndValue) {
    const struct {
        Variant a;
        Variant b;
        bool equal;
    } cases[] = {
        {Variant(), Variant(), true},
        {Variant(), Variant::null(), false},
        {Variant::fromI4(1), Variant::fromI4(1), true},
        {Variant::fromI4(1), Variant::fromI2(1), false},
        {Variant::fromI4(1), Variant::fromI4(2), false},
        {Variant::fromString(u"ab"_s), Variant::fromString(u"ab"_s), true},
        {Variant::fromString(u"ab"_s), Variant::fromString(u"AB"_s), false},
        {Variant::fromR8(0.0), Variant::fromR8(-0.0), true},
        {Variant::fromR8(std::nan("")), Variant::fromR8(std::nan("")), false},
        {Variant::fromR8(2.0), Variant::fromDate(2.0), false},
        {Variant::fromBool(true), Variant::fromBoolWord(0xFFFF), true},
        {Variant::bare(VT_VARIANT), Variant::bare(VT_VARIANT), true},
        {Variant::bare(VT_VARIANT), Variant::bare(VT_DECIMAL), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.a.toText() + u" / "_s + c.b.toText()).toStdString());
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
    }
}

TEST(Variant, ToDoubleReadsEveryNumericForm) {
    EXPECT_EQ(Variant::fromI2(-3).toDouble(), -3.0);
    EXPECT_EQ(Variant::fromR4(1.5f).toDouble(), 1.5);
    EXPECT_EQ(Variant::fromCurrency(15000).toDouble(), 1.5);
    EXPECT_EQ(Variant::fromUI8(std::numeric_limits<quint64>::max()).toDouble(), 0x1p64);
    EXPECT_EQ(Variant::fromUI8(std::numeric_limits<quint64>::max()).toUInt64(),
              std::numeric_limits<quint64>::max());
}

}  // namespace
}  // namespace zantry

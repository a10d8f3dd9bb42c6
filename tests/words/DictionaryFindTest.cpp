#include <gtest/gtest.h>

#include "words/DictionaryFind.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

const QStringList kWords{u"art"_s, u"Artist"_s, u"cart"_s, u"party"_s, u"star"_s};

// Each step repeats a find with the same finder; the position carries from step to step.
struct FindCase {
    const char* name;
    QStringList list;
    std::vector<std::pair<const char16_t*, qsizetype>> steps;  // text, expected row
};

class FindCases : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindCases, FindsEqualBeforeContainedAndWrapsFromTheRememberedPosition) {
    DictionaryFind finder;
    for (const auto& [text, row] : GetParam().steps) {
        EXPECT_EQ(finder.find(GetParam().list, QStringView(text)), row)
            << QString::fromUtf16(text).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FindCases,
    ::testing::Values(
        // An exact entry wins over an earlier one that only contains the text, and the case of
        // A-Z does not matter.
        FindCase{"ExactBeatsContained", kWords, {{u"ARTIST", 1}, {u"ART", 0}}},
        // No entry equals "ar": the next containing entry each time, wrapping past the end.
        FindCase{"RepeatMovesOnAndWraps",
                 kWords,
                 {{u"ar", 0}, {u"ar", 1}, {u"ar", 2}, {u"ar", 3}, {u"ar", 4}, {u"ar", 0}}},
        // A miss leaves the position where it was.
        FindCase{"MissKeepsPosition", kWords, {{u"party", 3}, {u"zzz", -1}, {u"ar", 4}}},
        FindCase{"EmptyListFindsNothing", {}, {{u"art", -1}}},
        FindCase{"EmptyTextFindsNothing", kWords, {{u"", -1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DictionaryFind, APositionBeyondAShorterListStartsAgainAtTheTop) {
    DictionaryFind finder;
    EXPECT_EQ(finder.find(kWords, u"star"), 4);
    EXPECT_EQ(finder.find({u"star"_s, u"art"_s}, u"art"), 1);
}

}  // namespace
}  // namespace zantry

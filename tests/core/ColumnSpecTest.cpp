/*
 * Checks the text form of column layouts, in which an item is a name with an optional ":w", a
 * width and an "f" for frozen. Text is parsed into items, written back, and merged with the
 * chooser's names into a list of shown and hidden choices.
 */
#include <gtest/gtest.h>

#include "core/ColumnSpec.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

struct ParseCase {
    const char16_t* spec;
    // An item given by name alone has width 100 and is not frozen.
    QList<ColumnSpecItem> columns;
};

class ColumnSpecParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ColumnSpecParse, GivesColumnsInOrder) {
    EXPECT_EQ(parseColumnSpec(QString::fromUtf16(GetParam().spec)), GetParam().columns);
}

INSTANTIATE_TEST_SUITE_P(
    SpecTexts, ColumnSpecParse,
    ::testing::Values(
        ParseCase{u"Name,Size:w60,Date:w120f",
                  {{u"Name"_s, 100, false}, {u"Size"_s, 60, false}, {u"Date"_s, 120, true}}},
        ParseCase{u"#:w80f,Domain:w250", {{u"#"_s, 80, true}, {u"Domain"_s, 250, false}}},
        // Every separator, runs of them and empty items.
        ParseCase{u"A\r\nB\tC;;D,,E,", {{u"A"_s}, {u"B"_s}, {u"C"_s}, {u"D"_s}, {u"E"_s}}},
        ParseCase{u"", {}}, ParseCase{u",;\t", {}},
        // The hidden column goes whatever its case; names ending in "f" keep it.
        ParseCase{u"Ref,ALTAVISTA links:w40,Url", {{u"Ref"_s}, {u"Url"_s}}},
        // "f" alone freezes at the default width; a width that is no number keeps the default.
        ParseCase{u"A:wf,B:wxyz,C:w0", {{u"A"_s, 100, true}, {u"B"_s}, {u"C"_s, 0, false}}}));

// Any separator is read but only commas are written. "Size" comes back as "Size:w100" because the
// default width is written out, so parsing the result gives equal columns.
TEST(ColumnSpec, WritesLayoutAndPlainListBack) {
    const QList<ColumnSpecItem> columns = parseColumnSpec(u"#:w80f;Domain:w250\nSize");
    EXPECT_EQ(columnSpecText(columns), u"#:w80f,Domain:w250,Size:w100"_s);
    EXPECT_EQ(plainColumnList(columns), u"#,Domain,Size"_s);
    EXPECT_EQ(parseColumnSpec(columnSpecText(columns)), columns);
    EXPECT_EQ(columnSpecText({}), QString());
    EXPECT_EQ(splitColumnList(u"#,Domain;;Size\r\n"),
              (QStringList{u"#"_s, u"Domain"_s, u"Size"_s}));
}

// Names match ignoring case, so "date" keeps its spelling and layout and "Date" is not offered
// again. "Extra" stays although the chooser lacks it, and the hidden column is left out.
TEST(ColumnSpec, ChoicesShowLayoutFirstThenTheRestOfTheChooser) {
    const QStringList chooser{u"#"_s, u"Domain"_s, u"Size"_s, u"Date"_s, u"Altavista Links"_s};
    const QList<ColumnSpecItem> current{
        {u"date"_s, 90, true}, {u"#"_s, 40, false}, {u"Extra"_s, 70, false}};
    const QList<ColumnChoice> choices = columnChoicesFor(chooser, current);
    const QList<ColumnChoice> expected{{{u"date"_s, 90, true}, true},
                                       {{u"#"_s, 40, false}, true},
                                       {{u"Extra"_s, 70, false}, true},
                                       {{u"Domain"_s}, false},
                                       {{u"Size"_s}, false}};
    EXPECT_EQ(choices, expected);

    QList<ColumnChoice> edited = choices;
    // Index 1 is "#" and index 4 is "Size", so the first drops out and the second joins at the
    // default width.
    edited[1].shown = false;
    edited[4].shown = true;
    EXPECT_EQ(columnSpecText(chosenColumns(edited)), u"date:w90f,Extra:w70,Size:w100"_s);
}

}  // namespace
}  // namespace zantry

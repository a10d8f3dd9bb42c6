/*
 * Checks how list rows become delimited text for copying and export. A fake list supplies cells
 * through a callback, buildRowsText joins the requested columns and rows, and a scripted progress
 * factory records whether a window was made and can cancel the work. A last test turns such text
 * into CSV export form.
 */
#include <gtest/gtest.h>

#include "commands/RowText.h"
#include "support/ScriptedProgress.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

// A list with the columns "#", "Domain" and "Note"; row r holds "d<r>.test" and a note that a
// test may set.
struct FakeList {
    // The callback captures this, so the FakeList must outlive the source it returns. Any column
    // other than 0 and 1 reads the note.
    RowTextSource source() const {
        return {{u"#"_s, u"Domain"_s, u"Note"_s}, [this](int row, int column) {
                    switch (column) {
                        case 0:
                            return QString::number(row + 1);
                        case 1:
                            return u"d%1.test"_s.arg(row);
                        default:
                            return notes.value(row);
                    }
                }};
    }
    // Also sets the number of rows, as the tests take the row range from its size.
    QList<QString> notes;
};

struct TextCase {
    const char16_t* columns;
    QList<QString> notes;
    QString expected;
};

class RowTextCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(RowTextCases, BuildsFieldsAndRows) {
    FakeList list{GetParam().notes};
    testing::ScriptedProgressFactory progress;
    EXPECT_EQ(buildRowsText(QString::fromUtf16(GetParam().columns), list.source(),
                            RowRange::all(int(list.notes.size())), progress, u"Copying"_s),
              GetParam().expected);
    // These lists are short, so the factory must not even be asked for a window.
    EXPECT_EQ(progress.made, 0);
}

INSTANTIATE_TEST_SUITE_P(
    ColumnLists, RowTextCases,
    ::testing::Values(
        // One column is never quoted, whatever it holds.
        TextCase{u"Note", {u"a,b"_s, u""_s, u"say \"hi\""_s}, u"a,b\r\n\r\nsay \"hi\"\r\n"_s},
        // With two columns, empty fields and fields with CR, LF, ',' or '"' are quoted.
        TextCase{u"Domain,Note",
                 {u"a,b"_s, u""_s, u"say \"hi\""_s, u"x\ny"_s, u"r\r"_s, u"plain"_s},
                 u"d0.test,\"a,b\"\r\nd1.test,\"\"\r\nd2.test,\"say \"\"hi\"\"\"\r\n"
                 u"d3.test,\"x\ny\"\r\nd4.test,\"r\r\"\r\nd5.test,plain\r\n"_s},
        // Names match ignoring case, in the order asked; a missing name gives an empty field.
        TextCase{u"note;#\tMissing", {u"n"_s}, u"n,1,\"\"\r\n"_s},
        TextCase{u"Missing", {u"n"_s, u"m"_s}, u"\r\n\r\n"_s},
        // No columns, no text.
        TextCase{u",;", {u"n"_s}, u""_s}, TextCase{u"Domain", {}, u""_s}));

TEST(RowText, SelectedRowsComeInTheGivenOrder) {
    FakeList list{QList<QString>(10)};
    testing::ScriptedProgressFactory progress;
    // Zero-based rows, while the "#" cell counts from one: row 2 gives "3,d2.test".
    const QList<int> rows{2, 5, 7};
    EXPECT_EQ(buildRowsText(u"#,Domain", list.source(), RowRange::only(rows), progress, {}),
              u"3,d2.test\r\n6,d5.test\r\n8,d7.test\r\n"_s);
}

struct ProgressCase {
    int rows;
    int cancelAt;  // the SetProgress call that raises Cancel; 0: none
    int rowsBuilt;
    bool window;
};

class RowTextProgress : public ::testing::TestWithParam<ProgressCase> {};

// The row whose report raises the cancel is still built, so a cancel at report 1 leaves one row,
// not none.
TEST_P(RowTextProgress, ShowsAWindowFrom101RowsAndStopsOnCancel) {
    const ProgressCase& c = GetParam();
    FakeList list{QList<QString>(c.rows)};
    testing::ScriptedProgressFactory progress;
    progress.script.cancelAtSetProgress = c.cancelAt;
    const QString text = buildRowsText(u"Domain", list.source(), RowRange::all(c.rows), progress,
                                       u"Exporting Data"_s);
    EXPECT_EQ(text.count(u"\r\n"_s), c.rowsBuilt);
    // Rows are built from the top, so the last line must be row rowsBuilt - 1, ended by its own
    // line break.
    EXPECT_TRUE(text.endsWith(u"d%1.test\r\n"_s.arg(c.rowsBuilt - 1)));
    const testing::ScriptedProgress& window = progress.script;
    EXPECT_EQ(window.creates, c.window ? 1 : 0);
    EXPECT_EQ(window.closes, c.window ? 1 : 0);
    EXPECT_EQ(window.callsWhileClosed, 0);
    if (c.window) {
        EXPECT_EQ(window.messages, QStringList{u"Exporting Data"_s});
        ASSERT_EQ(window.positions.size(), c.rowsBuilt);
        for (int i = 0; i < c.rowsBuilt; ++i) {
            // Reported once per row with integer division: of 500 rows, row 249 reports 249 * 100
            // / 500 = 49.
            EXPECT_EQ(window.positions.at(i), i * 100 / c.rows);
        }
    }
}

// 100 and 101 rows lie on either side of the limit for showing a window.
INSTANTIATE_TEST_SUITE_P(RowCounts, RowTextProgress,
                         ::testing::Values(ProgressCase{100, 0, 100, false},
                                           ProgressCase{101, 0, 101, true},
                                           ProgressCase{500, 0, 500, true},
                                           ProgressCase{500, 1, 1, true},
                                           ProgressCase{500, 250, 250, true}));

// Line breaks inside quoted fields become LF as well, as in the field holding x and y. Empty text
// stays empty and gets no header line.
TEST(RowText, CsvExportTextUsesLfAndAHeaderLine) {
    EXPECT_EQ(csvExportText(u"1,a.test\r\n2,\"x\r\ny\"\r\n"_s, u"#,Domain"_s),
              u"#,Domain\n1,a.test\n2,\"x\ny\"\n"_s);
    EXPECT_EQ(csvExportText(QString(), u"#,Domain"_s), QString());
}

}  // namespace
}  // namespace zantry

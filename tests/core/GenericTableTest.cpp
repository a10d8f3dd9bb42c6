/*
 * Exercises a table of typed cells from end to end: editing rows and columns, comparing and
 * sorting cells, copying text, and saving to and loading from a binary archive. Each test builds
 * its own table, so none depends on the order in which they run. Archive tests check the reader
 * and writer against byte sequences assembled by hand in Bytes, because a round trip alone would
 * miss a mistake that both sides share. Clipboard output goes to a recorder in memory, and files
 * go to a temporary directory owned by the fixture. Tables of named cases drive the comparison,
 * sorting and broken file tests.
 */
#include "core/GenericTable.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <string>

#include "core/Clipboard.h"
#include "core/PivotedTable.h"

using namespace Qt::StringLiterals;

namespace zantry {
namespace {

// Keeps the last text handed over and counts the calls. The count is what tells "never called"
// from "called with empty text", since text is empty in both cases.
struct RecordingClipboard : Clipboard {
    void setText(const QString& t) override {
        text = t;
        ++calls;
    }
    QString text;
    int calls = 0;
};

// Little-endian archive bytes, built piece by piece.
struct Bytes {
    // Callers chain the builders on a temporary and finish with .data. The builders return a
    // reference to the object, so .data copies the array out before the temporary dies at the end
    // of the expression.
    QByteArray data;

    // Low byte first: 0x8003 becomes 03 80. dword relies on this and puts the low half first, so 7
    // becomes 07 00 00 00.
    Bytes& word(quint16 v) {
        data.append(char(v & 0xFF)).append(char(v >> 8));
        return *this;
    }
    Bytes& dword(quint32 v) { return word(quint16(v & 0xFFFF)).word(quint16(v >> 16)); }
    // A UTF-16 archived string shorter than 255 units.
    Bytes& string(const QString& s) {
        // The count is one byte and holds UTF-16 units, not bytes: "Bc" becomes FF FE FF 02 42 00
        // 63 00, with no terminator.
        data.append("\xFF\xFE\xFF", 3).append(char(s.size()));
        for (QChar c : s) {
            word(c.unicode());
        }
        return *this;
    }
    // Introduces a class at its first use: the marker 0xFFFF, the schema, the name length, then
    // the name without a terminator. "CGenericData" therefore starts FF FF 01 00 0C 00, followed
    // by 12 letters. Later uses of the same class are a single word, 0x8000 plus the class index.
    Bytes& classRecord(const char* name, quint16 schema = 1) {
        word(0xFFFF).word(schema).word(quint16(qstrlen(name)));
        data.append(name);
        return *this;
    }
    Bytes& raw(QByteArrayView b) {
        data.append(b);
        return *this;
    }
};

// A table with the columns "#" and "Name" and the rows (1, "x"), (2, "y").
void fillTwoRows(GenericTable& t) {
    // Rows must be filled in ascending order, because setValue adds a row only when the index
    // equals the current row count. The first call for each row appends it and the second fills
    // the row that now exists.
    t.setValue(0, u"#", Variant::fromI4(1));
    t.setValue(0, u"Name", Variant::fromString(u"x"_s));
    t.setValue(1, u"#", Variant::fromI4(2));
    t.setValue(1, u"Name", Variant::fromString(u"y"_s));
}

// Gives each test its own directory, as gtest constructs a new fixture object per test. The
// directory and its files go away with the dir member.
class GenericTableFileTest : public ::testing::Test {
protected:
    // Only joins names and creates nothing, so a test can also ask for a path that doesn't exist.
    QString path(const QString& name) const { return dir.filePath(name); }
    // Reuses one file name, and WriteOnly truncates, so a second call in the same test replaces
    // the earlier bytes. The file is flushed and closed when f goes out of scope at the return,
    // before the caller can open it for reading.
    QString writeFile(const QByteArray& bytes) const {
        const QString p = path(u"table.bin"_s);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return p;
    }
    static QByteArray readFile(const QString& p) {
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QTemporaryDir dir;
};

TEST(GenericTable, ColumnsAreFoundIgnoringCaseAndStayUnique) {
    GenericTable t;
    EXPECT_TRUE(t.addColumn(u"Name"_s));
    EXPECT_TRUE(t.addColumn(u"Size"_s));
    EXPECT_FALSE(t.addColumn(u"nAME"_s));
    EXPECT_EQ(t.columnCount(), 2);
    EXPECT_EQ(t.findColumn(u"SIZE"), 1);
    // A prefix is not a match: the whole name has to agree, apart from case.
    EXPECT_EQ(t.findColumn(u"Siz"), -1);
    EXPECT_EQ(t.findColumn(u""), -1);
    EXPECT_EQ(t.getColumnName(1), u"Size"_s);
    EXPECT_EQ(t.getColumnName(2), QString());
    EXPECT_EQ(t.getColumnName(-1), QString());
}

TEST(GenericTable, SetValueAppendsOnlyAtTheRowCount) {
    GenericTable t;
    EXPECT_TRUE(t.setValue(0, u"A", Variant::fromI4(1)));
    EXPECT_EQ(t.rowCount(), 1);

    // Past the end: refused, yet the new column stays.
    EXPECT_FALSE(t.setValue(2, u"B", Variant::fromI4(2)));
    EXPECT_FALSE(t.setValue(-1, u"A", Variant::fromI4(2)));
    EXPECT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.findColumn(u"B"), 1);

    // Row 0 predates column B: the cell is missing and reads as empty.
    EXPECT_EQ(t.row(0).cellCount(), 1);
    EXPECT_TRUE(t.getValue(0, u"b").isEmpty());

    // The appended row gets a cell for every column, the new one included.
    EXPECT_TRUE(t.setValue(1, u"c", Variant::fromI4(3)));
    EXPECT_EQ(t.row(1).cellCount(), 3);
    EXPECT_EQ(t.getValue(1, u"C"), Variant::fromI4(3));

    // Overwriting replaces the type along with the value: this cell held an I4 and now holds a
    // string.
    EXPECT_TRUE(t.setValue(0, u"a", Variant::fromString(u"now text"_s)));
    EXPECT_EQ(t.getValue(0, u"A"), Variant::fromString(u"now text"_s));
    EXPECT_TRUE(t.getValue(5, u"A").isEmpty());
    EXPECT_TRUE(t.getValue(0, u"missing").isEmpty());
}

TEST(GenericTable, InsertRowAtStartShiftsTheOthers) {
    GenericTable t;
    fillTwoRows(t);
    // The new row comes with an empty cell for both existing columns, unlike a row that predates a
    // column. What was row 0 is found at index 1 afterwards.
    GenericRow& r = t.insertRowAtStart();
    EXPECT_EQ(r.cellCount(), 2);
    EXPECT_EQ(t.rowCount(), 3);
    EXPECT_TRUE(t.getValue(0, u"Name").isEmpty());
    EXPECT_EQ(t.getValueText(1, u"Name"), u"x"_s);
}

TEST(GenericRow, SetCellGrowsWithEmptyCells) {
    GenericRow r;
    EXPECT_FALSE(r.setCell(-1, Variant::fromI4(1)));
    // Setting cell 2 of a row without cells creates cells 0 and 1 as empty ones, giving a count of
    // 3. Reading past the end, as with getCell(3), yields an empty value and doesn't grow the row.
    EXPECT_TRUE(r.setCell(2, Variant::fromI4(7)));
    EXPECT_EQ(r.cellCount(), 3);
    EXPECT_TRUE(r.getCell(0).isEmpty());
    EXPECT_EQ(r.getCell(2), Variant::fromI4(7));
    EXPECT_TRUE(r.getCell(3).isEmpty());
}

TEST(GenericTable, GetValueTextUsesTheVariantText) {
    GenericTable t;
    t.setValue(0, u"N", Variant::fromI4(-42));
    t.setValue(0, u"S", Variant::fromString(u"Abc"_s));
    // Added after row 0 was made, so that row has no cell here. A missing cell and a row out of
    // range both read as empty text.
    t.addColumn(u"E"_s);
    EXPECT_EQ(t.getValueText(0, u"N"), u"-42"_s);
    EXPECT_EQ(t.getValueText(0, u"S"), u"Abc"_s);
    EXPECT_EQ(t.getValueText(0, u"E"), QString());
    EXPECT_EQ(t.getValueText(3, u"N"), QString());
}

// Matching is stricter than compareCell: the I2 value 5 in row 0 doesn't satisfy a search for the
// I4 value 5, which finds row 1, and text is case sensitive. Among duplicates the lowest row wins,
// so "abc" gives 2 and not 3. Only the column name is matched without regard to case.
TEST(GenericTable, FindRowNeedsTheSameTypeAndValue) {
    GenericTable t;
    t.setValue(0, u"V", Variant::fromI2(5));
    t.setValue(1, u"V", Variant::fromI4(5));
    t.setValue(2, u"V", Variant::fromString(u"abc"_s));
    t.setValue(3, u"V", Variant::fromString(u"abc"_s));
    t.addRow();

    struct Case {
        const char* column;
        Variant value;
        int expected;
    };
    const Case cases[] = {
        {"V", Variant::fromI4(5), 1},
        {"v", Variant::fromI2(5), 0},
        {"V", Variant::fromString(u"abc"_s), 2},
        {"V", Variant::fromString(u"ABC"_s), -1},
        {"V", Variant::fromR8(5), -1},
        {"V", Variant(), -1},  // an empty value never matches, not even the empty last row
        {"W", Variant::fromI4(5), -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t.findRow(QString::fromLatin1(c.column), c.value), c.expected)
            << c.column << " " << c.value.toText().toStdString();
    }
}

TEST(GenericTable, DeleteRowsTakesIndicesInAnyOrder) {
    GenericTable t;
    for (int i = 0; i < 5; ++i) {
        t.setValue(i, u"V", Variant::fromI4(i));
    }
    EXPECT_FALSE(t.deleteRow(5));
    // The out-of-range index 9 is skipped and not counted, hence 2. Values 0, 2 and 4 remain,
    // which shows that both indices referred to positions before any deletion.
    EXPECT_FALSE(t.deleteRow(-1));
    // Deleting 1 first would shift 3 onto the old 4.
    EXPECT_EQ(t.deleteRows({1, 9, 3}), 2);
    ASSERT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.getValue(0, u"V"), Variant::fromI4(0));
    EXPECT_EQ(t.getValue(1, u"V"), Variant::fromI4(2));
    EXPECT_EQ(t.getValue(2, u"V"), Variant::fromI4(4));

    // The flag decides whether the columns go too: false keeps the single column, true leaves a
    // table with neither rows nor columns.
    t.removeAllRows(false);
    EXPECT_EQ(t.rowCount(), 0);
    EXPECT_EQ(t.columnCount(), 1);
    t.addRow();
    t.removeAllRows(true);
    EXPECT_EQ(t.rowCount(), 0);
    EXPECT_EQ(t.columnCount(), 0);
}

// The sign of expected depends on the type. For numbers, 1 means the cell is larger, but for dates
// and text 1 means the cell comes earlier: "a" against "B" gives 1, and date 100 against 200 gives
// 1. An empty side ranks below a filled one, and an empty string counts as filled. Types without
// an ordering here, such as bool and I8, give 0 even for different values.
struct CompareCase {
    // Becomes part of the gtest name, so it must be unique within its suite and contain no spaces
    // or punctuation.
    const char* name;
    Variant cell;
    Variant value;
    int expected;
};

class CompareCellTest : public ::testing::TestWithParam<CompareCase> {};

// Mixed types follow the cell: text "5" against the number 10 compares "5" with "10" as text,
// where "10" comes first, so the result is -1. As numbers, 2 against 2.5 also gives -1, so the
// fraction isn't simply cut off, which would make them equal.
TEST_P(CompareCellTest, ReadsBothValuesAsTheCellsType) {
    EXPECT_EQ(compareCell(GetParam().cell, GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompareCellTest,
    ::testing::Values(
        CompareCase{"EmptyCellFirst", Variant(), Variant::fromI4(0), -1},
        CompareCase{"EmptyValueLast", Variant::fromString(QString()), Variant(), 1},
        CompareCase{"BothEmpty", Variant(), Variant(), 0},
        CompareCase{"I4Greater", Variant::fromI4(30), Variant::fromI4(20), 1},
        CompareCase{"I4Less", Variant::fromI4(-5), Variant::fromI4(20), -1},
        CompareCase{"I4Equal", Variant::fromI4(20), Variant::fromI4(20), 0},
        CompareCase{"I1Negative", Variant::fromI1(-1), Variant::fromI1(1), -1},
        CompareCase{"UI1High", Variant::fromUI1(200), Variant::fromUI1(100), 1},
        CompareCase{"I2AgainstR8", Variant::fromI2(2), Variant::fromR8(2.5), -1},
        CompareCase{"R4", Variant::fromR4(1.5f), Variant::fromR4(1.25f), 1},
        CompareCase{"R8Equal", Variant::fromR8(0.5), Variant::fromR8(0.5), 0},
        CompareCase{"DateEarlierIsGreater", Variant::fromDate(100), Variant::fromDate(200), 1},
        CompareCase{"DateLaterIsLess", Variant::fromDate(300), Variant::fromDate(200), -1},
        CompareCase{"TextIgnoresCase", Variant::fromString(u"abc"_s), Variant::fromString(u"ABC"_s),
                    0},
        CompareCase{"TextValueAfter", Variant::fromString(u"a"_s), Variant::fromString(u"B"_s), 1},
        CompareCase{"TextValueBefore", Variant::fromString(u"c"_s), Variant::fromString(u"B"_s),
                    -1},
        CompareCase{"TextAgainstNumberText", Variant::fromString(u"5"_s), Variant::fromI4(10), -1},
        CompareCase{"OtherTypeEqual", Variant::fromBool(true), Variant::fromBool(false), 0},
        CompareCase{"I8NotCompared", Variant::fromI8(1), Variant::fromI8(2), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Ascending order puts the row with the greater compareCell result first. Numbers 10, 30, 20
// therefore come out as 30, 20, 10, tags 1, 2, 0, while text runs a, B, c and dates run from the
// earliest. Descending reverses this, which moves blank cells from the end to the front.
struct SortCase {
    const char* name;
    std::vector<std::optional<Variant>> values;  // row i is tagged i; nullopt: no cell at all
    const char* column;
    bool ascending;
    std::vector<int> expectedTags;
};

class SortByColumnTest : public ::testing::TestWithParam<SortCase> {};

// The Tag column records where each row started, so reading it back after the sort shows the
// permutation even when the sorted cells are blank or missing.
TEST_P(SortByColumnTest, OrdersRows) {
    const SortCase& c = GetParam();
    GenericTable t;
    t.addColumn(u"Tag"_s);
    t.addColumn(u"V"_s);
    for (size_t i = 0; i < c.values.size(); ++i) {
        // The reference points at the row inside the table, so assigning a fresh GenericRow to it
        // below replaces the stored row. It is used only until the next addRow.
        GenericRow& r = t.addRow();
        r.setCell(0, Variant::fromI4(int(i)));
        if (c.values[i]) {
            r.setCell(1, *c.values[i]);
        } else {
            // Drop the V cell so the row is shorter than the table.
            r = GenericRow();
            r.setCell(0, Variant::fromI4(int(i)));
        }
    }
    t.sortByColumn(QString::fromLatin1(c.column), c.ascending);
    std::vector<int> tags;
    for (int r = 0; r < t.rowCount(); ++r) {
        tags.push_back(int(t.getValue(r, u"Tag").toInt64()));
    }
    EXPECT_EQ(tags, c.expectedTags);
}

const Variant kI10 = Variant::fromI4(10);
const Variant kI20 = Variant::fromI4(20);
const Variant kI30 = Variant::fromI4(30);

// In MissingAndEmptyCellsLast the two blank rows come out as 2 then 0, not in their input order,
// so the expected tags there fix more than "blanks go last". A column name that isn't found leaves
// the rows as they were.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortByColumnTest,
    ::testing::Values(
        SortCase{"NumbersAscendRunLargestFirst", {kI10, kI30, kI20}, "V", true, {1, 2, 0}},
        SortCase{"NumbersDescend", {kI10, kI30, kI20}, "v", false, {0, 2, 1}},
        SortCase{
            "TextIgnoresCase",
            {Variant::fromString(u"c"_s), Variant::fromString(u"a"_s), Variant::fromString(u"B"_s)},
            "V",
            true,
            {1, 2, 0}},
        SortCase{
            "TextDescends",
            {Variant::fromString(u"c"_s), Variant::fromString(u"a"_s), Variant::fromString(u"B"_s)},
            "V",
            false,
            {0, 2, 1}},
        SortCase{"DatesAscend",
                 {Variant::fromDate(3), Variant::fromDate(1), Variant::fromDate(2)},
                 "V",
                 true,
                 {1, 2, 0}},
        SortCase{
            "MissingAndEmptyCellsLast",
            {std::nullopt, Variant::fromString(u"b"_s), Variant(), Variant::fromString(u"a"_s)},
            "V",
            true,
            {3, 1, 2, 0}},
        SortCase{"MissingAndEmptyCellsFirstDescending",
                 {Variant::fromString(u"b"_s), std::nullopt, Variant::fromString(u"a"_s)},
                 "V",
                 false,
                 {1, 0, 2}},
        SortCase{"UnknownColumnKeepsOrder", {kI10, kI30, kI20}, "Nope", true, {0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// The result counts fields, not rows or characters: two rows of two columns give 4. "#" prints the
// row position starting at 1, which is why the stored text never shows up.
TEST(GenericTable, CopyRowsAsTextWritesTabbedLines) {
    GenericTable t;
    fillTwoRows(t);
    t.setValue(0, u"#", Variant::fromString(u"stored"_s));  // "#" is the row number, not a column
    RecordingClipboard clip;
    EXPECT_EQ(t.copyRowsAsText(u"#,Name", clip), 4);
    EXPECT_EQ(clip.text, u"1\tx\r\n2\ty\r\n"_s);

    // Commas, semicolons, tabs and line breaks all separate names, and empty names between them
    // are dropped, leaving name, # and missing. The unknown column still produces an empty field,
    // so each line ends with a tab and the count is 2 x 3 = 6.
    EXPECT_EQ(t.copyRowsAsText(u"\r\nname;;\t#,missing\n", clip), 6);
    EXPECT_EQ(clip.text, u"x\t1\t\r\ny\t2\t\r\n"_s);
}

// Row numbers come from the position in the table and not from the position in the selection:
// index 2 is listed first yet prints 3.
TEST(GenericTable, CopySelectedRowsKeepsTheGivenOrder) {
    GenericTable t;
    fillTwoRows(t);
    t.setValue(2, u"Name", Variant::fromString(u"z"_s));
    RecordingClipboard clip;
    EXPECT_EQ(t.copySelectedRowsAsText({2, 0}, u"Name\t#", clip), 4);
    EXPECT_EQ(clip.text, u"z\t3\r\nx\t1\r\n"_s);
}

TEST(GenericTable, CopyWithNoRowsLeavesTheClipboardAlone) {
    GenericTable t;
    t.addColumn(u"Name"_s);
    RecordingClipboard clip;
    EXPECT_EQ(t.copyRowsAsText(u"#,Name", clip), 0);
    EXPECT_EQ(t.copySelectedRowsAsText({}, u"#,Name", clip), 0);
    // Checks the call count because setting an empty text would already wipe what the user had on
    // the clipboard.
    EXPECT_EQ(clip.calls, 0);
}

// The values include ones that a narrower or signed read would damage: 4000000000 exceeds a signed
// 32-bit integer, -(1 << 40) needs more than 32 bits, and the emoji takes two UTF-16 units. Empty,
// null and the empty string must also stay distinct.
TEST_F(GenericTableFileTest, RoundTripKeepsColumnsRowsTypesAndValues) {
    const std::vector<Variant> values = {
        Variant(),
        Variant::null(),
        Variant::fromI1(-7),
        Variant::fromUI1(250),
        Variant::fromI2(-300),
        Variant::fromUI2(60000),
        Variant::fromI4(-70000),
        Variant::fromUI4(4000000000u),
        Variant::fromI8(-(qint64(1) << 40)),
        Variant::fromUI8(~quint64(0)),
        Variant::fromR4(1.5f),
        Variant::fromR8(-2.25),
        Variant::fromCurrency(123456),
        Variant::fromDate(45000.5),
        Variant::fromString(u"Straße\n🙂"_s),
        Variant::fromString(QString()),
        Variant::fromError(-5),
        Variant::fromBool(true),
    };
    // Saved as a PivotedTable but loaded as a GenericTable, so the two have to share one file
    // layout.
    PivotedTable t;
    for (size_t i = 0; i < values.size(); ++i) {
        t.setValue(int(i), u"Value", values[i]);
        t.setValue(int(i), u"Type", Variant::fromI4(values[i].type()));
    }
    t.addColumn(u"Later"_s);  // every row is now one cell short
    const QString p = path(u"t.bin"_s);
    ASSERT_TRUE(t.saveToFile(p));
    // Saving doesn't tie the table to the file; only a successful load sets filePath.
    EXPECT_TRUE(t.filePath().isEmpty());

    GenericTable back;
    ASSERT_TRUE(back.loadFromFile(p));
    EXPECT_EQ(back.filePath(), p);
    ASSERT_EQ(back.columnCount(), 3);
    EXPECT_EQ(back.getColumnName(0), u"Value"_s);
    EXPECT_EQ(back.getColumnName(2), u"Later"_s);
    ASSERT_EQ(back.rowCount(), int(values.size()));
    for (int r = 0; r < back.rowCount(); ++r) {
        // The cell count is stored per row and isn't padded to the number of columns on load, so
        // the Later column stays without cells.
        EXPECT_EQ(back.row(r).cellCount(), 2);
        EXPECT_EQ(back.getValue(r, u"Value"), values[size_t(r)]) << "row " << r;
        EXPECT_EQ(back.getValue(r, u"Value").type(), values[size_t(r)].type());
    }
}

// Classes and objects draw their indices from one counter that starts at 1, in the order they
// appear. That is why the cell class gets 3, after the row class and the first row, and why 0x8003
// below names it again.
TEST_F(GenericTableFileTest, WritesTheArchiveLayout) {
    GenericTable t;
    t.setValue(0, u"A", Variant::fromI4(7));
    t.setValue(0, u"Bc", Variant::fromString(u"x"_s));
    t.setValue(1, u"A", Variant::fromI2(1));
    const QString p = path(u"t.bin"_s);
    ASSERT_TRUE(t.saveToFile(p));

    Bytes want;
    // The column count takes a word, while the row count takes a dword.
    want.word(2).string(u"A"_s).string(u"Bc"_s).dword(2);
    // Row 0: class index 1, object 2; its first cell: class index 3, object 4.
    want.classRecord("CGenericDataRow").dword(2);
    want.classRecord("CGenericData").word(3).dword(7);
    // The string length is in bytes, so the single unit of "x" is written as 2, with no
    // terminator.
    want.word(0x8003).word(8).dword(2).word(u'x');
    // Row 1 reuses both classes.
    want.word(0x8001).dword(2);
    want.word(0x8003).word(2).word(1);
    // Row 1 never had Bc set, but it was appended when both columns existed, so it holds an empty
    // cell. That is written as type 0 without a payload.
    want.word(0x8003).word(0);
    // Compared as spaced hex so that a mismatch prints readable bytes.
    EXPECT_EQ(readFile(p).toHex(' '), want.data.toHex(' '));
}

// A file that can't be opened is an ordinary false and not an exception; ArchiveError is for files
// that open but hold bad data. Neither failure touches the rows.
TEST_F(GenericTableFileTest, UnopenableFilesGiveFalse) {
    GenericTable t;
    fillTwoRows(t);
    EXPECT_FALSE(t.saveToFile(path(u"no/such/dir/t.bin"_s)));
    EXPECT_FALSE(t.loadFromFile(path(u"missing.bin"_s)));
    EXPECT_EQ(t.rowCount(), 2);
    EXPECT_TRUE(t.filePath().isEmpty());
}

// One column "A", then the row count.
Bytes oneColumn(quint32 rows) {
    Bytes b;
    b.word(1).string(u"A"_s).dword(rows);
    return b;
}

struct BrokenCase {
    const char* name;
    QByteArray bytes;
    ArchiveErrorKind kind;
};

// Combines the temporary directory fixture with a parameter, so one TEST_P can use both writeFile
// and GetParam.
class BrokenTableFile : public GenericTableFileTest,
                        public ::testing::WithParamInterface<BrokenCase> {};

// A load that throws must not change the table at all, not even the columns, although several of
// these files have a valid heading. The column Keep shows whether anything leaked through.
TEST_P(BrokenTableFile, ThrowsAndLeavesTheTableAlone) {
    GenericTable t;
    t.setValue(0, u"Keep", Variant::fromI4(1));
    const QString p = writeFile(GetParam().bytes);
    try {
        t.loadFromFile(p);
        // Reached when loadFromFile returns at all, whether true or false; only an exception
        // counts as a pass.
        ADD_FAILURE() << "no error";
    } catch (const ArchiveError& e) {
        EXPECT_EQ(e.kind(), GetParam().kind);
    }
    EXPECT_EQ(t.columnCount(), 1);
    EXPECT_EQ(t.getColumnName(0), u"Keep"_s);
    ASSERT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.getValue(0, u"Keep"), Variant::fromI4(1));
    EXPECT_TRUE(t.filePath().isEmpty());
}

// Truncated files end inside a heading, inside the four-byte cell count, or before a promised row.
// The giant counts have no data behind them and must end in the same EndOfFile error, so a count
// can't be trusted as an amount to allocate. BadClass covers a known class in the wrong place as
// well as an unknown name. BadIndex covers an index not yet assigned and a second reference to an
// object already read.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTableFile,
    ::testing::Values(
        BrokenCase{"TruncatedHeadings", Bytes().word(2).string(u"A"_s).data,
                   ArchiveErrorKind::EndOfFile},
        BrokenCase{"TruncatedCellCount", oneColumn(1).classRecord("CGenericDataRow").word(1).data,
                   ArchiveErrorKind::EndOfFile},
        BrokenCase{"MissingSecondRow", oneColumn(2).classRecord("CGenericDataRow").dword(0).data,
                   ArchiveErrorKind::EndOfFile},
        BrokenCase{"GiantRowCount", oneColumn(0xFFFFFFFF).data, ArchiveErrorKind::EndOfFile},
        BrokenCase{"GiantCellCount",
                   oneColumn(1).classRecord("CGenericDataRow").dword(0xFFFFFFF0).data,
                   ArchiveErrorKind::EndOfFile},
        BrokenCase{"RowOfCellClass", oneColumn(1).classRecord("CGenericData").word(0).data,
                   ArchiveErrorKind::BadClass},
        BrokenCase{"CellOfRowClass",
                   oneColumn(1).classRecord("CGenericDataRow").dword(1).word(0x8001).dword(0).data,
                   ArchiveErrorKind::BadClass},
        BrokenCase{"UnknownClass", oneColumn(1).classRecord("CNoSuchRow").data,
                   ArchiveErrorKind::BadClass},
        BrokenCase{"RowIsBackReferenceToACell",
                   oneColumn(2)
                       .classRecord("CGenericDataRow")
                       .dword(1)
                       .classRecord("CGenericData")
                       .word(0)
                       .word(4)  // object 4 is the cell
                       .data,
                   ArchiveErrorKind::BadClass},
        BrokenCase{"UnassignedIndex", oneColumn(1).word(5).data, ArchiveErrorKind::BadIndex},
        // Object 2 is the first row; a second reference to it is never written.
        BrokenCase{"RowReferencedTwice",
                   oneColumn(2).classRecord("CGenericDataRow").dword(0).word(2).data,
                   ArchiveErrorKind::BadIndex},
        // Object 4 is the first cell; a copy per two-byte reference once let a 10 MB file take
        // half a gigabyte.
        BrokenCase{"CellReferencedTwice",
                   oneColumn(1)
                       .classRecord("CGenericDataRow")
                       .dword(2)
                       .classRecord("CGenericData")
                       .word(3)
                       .dword(9)
                       .word(4)
                       .data,
                   ArchiveErrorKind::BadIndex}),
    [](const auto& info) { return std::string(info.param.name); });

// The word 0 stands for a null object and isn't an error: the load returns true and replaces the
// old table. A null row leaves no rows, and the bytes after it cause no error. A null cell empties
// its row but keeps the row itself, so the I4 value 9 read before it is gone.
TEST_F(GenericTableFileTest, NullObjectsEndReadingAndDropWhatWasRead) {
    struct Case {
        const char* name;
        QByteArray bytes;
        int rows;
        int cellsInFirstRow;
    };
    const Case cases[] = {
        // A null row mid-table drops the rows before it; the columns stay.
        {"NullRow", oneColumn(3).classRecord("CGenericDataRow").dword(0).word(0).raw("junk").data,
         0, 0},
        {"NullCell",
         oneColumn(1)
             .classRecord("CGenericDataRow")
             .dword(3)
             .classRecord("CGenericData")
             .word(3)
             .dword(9)
             .word(0)
             .data,
         1, 0},
        // A row under another schema word, which a versionable class accepts.
        {"RowUnderOtherSchema",
         oneColumn(1)
             .classRecord("CGenericDataRow", 7)
             .dword(1)
             .classRecord("CGenericData")
             .word(3)
             .dword(9)
             .data,
         1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GenericTable t;
        t.setValue(0, u"Old", Variant::fromI4(1));
        ASSERT_TRUE(t.loadFromFile(writeFile(c.bytes)));
        ASSERT_EQ(t.columnCount(), 1);
        EXPECT_EQ(t.getColumnName(0), u"A"_s);
        ASSERT_EQ(t.rowCount(), c.rows);
        // With no rows there is nothing to look at, so cellsInFirstRow has no meaning in the
        // NullRow case.
        if (c.rows > 0) {
            EXPECT_EQ(t.row(0).cellCount(), c.cellsInFirstRow);
        }
    }
}

// Damage inside a cell's value is handled more mildly than damage to the structure around it: the
// error goes to the callback, the load still returns true, and the row keeps its cell, now empty.
TEST_F(GenericTableFileTest, BrokenCellIsReportedAndLeftEmpty) {
    // The string claims 16 bytes; the file ends after 2.
    const QByteArray bytes = oneColumn(1)
                                 .classRecord("CGenericDataRow")
                                 .dword(1)
                                 .classRecord("CGenericData")
                                 .word(8)
                                 .dword(16)
                                 .word(u'x')
                                 .data;
    QStringList reported;
    GenericTable t;
    ASSERT_TRUE(t.loadFromFile(writeFile(bytes), [&](const QString& m) { reported << m; }));
    // Comparing the whole list also checks that the error is reported exactly once.
    EXPECT_EQ(reported, QStringList{ArchiveError(ArchiveErrorKind::EndOfFile).message()});
    ASSERT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.row(0).cellCount(), 1);
    EXPECT_TRUE(t.getValue(0, u"A").isEmpty());
}

}  // namespace
}  // namespace zantry

/*
 * Runs the filter set store against real files in a temporary directory and checks both the bytes
 * it writes and the sets it reads back. The usual path is load, change sets, save, then compare
 * the raw bytes or load the file into a second store, so that the values checked come from disk. A
 * missing file is a successful load that yields the built-in sets. A damaged file leaves the store
 * empty and makes save refuse until a later load succeeds. Set names are matched exactly,
 * including case.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include "filter/FilterSetStore.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

// A file that cannot be opened gives the same empty result as an empty file, so this only proves
// something when the expected bytes are not empty.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file is closed when f goes out of scope, so the bytes are on disk before a store opens the
// path. WriteOnly truncates, so shorter content leaves no tail of the old one. A failed ASSERT
// leaves this helper but not the test that called it.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Builds the expected archive bytes.
struct Bytes {
    QByteArray data;
    Bytes& u8(quint8 v) {
        data.append(char(v));
        return *this;
    }
    // Low byte first, whatever the byte order of the host: 0x8003 is appended as 03 80. u32 builds
    // on this with the low half first, so 7 becomes 07 00 00 00.
    Bytes& u16(quint16 v) { return u8(v & 0xFF).u8(v >> 8); }
    Bytes& u32(quint32 v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Bytes& utf16(const QString& s) {
        for (QChar c : s) {
            u16(c.unicode());
        }
        return *this;
    }
    Bytes& ascii(const char* s) {
        data.append(s);
        return *this;
    }
    // The length is counted in UTF-16 units and takes one byte, which limits headings to 255
    // units. "Name" becomes FF FE FF 04 followed by eight bytes of text.
    Bytes& heading(const QString& s) { return u8(0xFF).u16(0xFFFE).u8(quint8(s.size())).utf16(s); }
    // Here the length is counted in bytes and takes four of them: "com\r\n" has 5 units, so 10 is
    // written.
    Bytes& text(const QString& s) { return u16(8).u32(quint32(s.size() * 2)).utf16(s); }
    Bytes& number(quint8 v) { return u16(17).u8(v); }
};

// Deleting the third set removes its row but not the columns only it used, so nine headings stand
// above two rows that fill five and seven cells.
TEST(FilterSetStore, NewStoreIsWrittenInTheArchiveLayout) {
    QTemporaryDir dir;
    const QString path = filterSetsFilePath(dir.path());
    EXPECT_TRUE(path.endsWith(u"filtersets.bin"_s));
    FilterSetStore store;
    ASSERT_TRUE(store.load(path).ok);
    ASSERT_TRUE(store.deleteSet(u"Simple COMs + Ending Words"_s));
    ASSERT_TRUE(store.save(path));

    Bytes b;
    const QString headings[] = {u"Name"_s,
                                u"Min Domain length"_s,
                                u"Max Domain length"_s,
                                u"Exclude TLD Length"_s,
                                u"Filter On IDN"_s,
                                u"Unwanted Characters"_s,
                                u"Wanted TLDs"_s,
                                u"Use Word At End"_s,
                                u"Word At End"_s};
    b.u16(9);
    for (const QString& h : headings) {
        b.heading(h);
    }
    b.u32(2);
    // The first row and the first cell spell out their class name, preceded by its length of 15 or
    // 12. Later cells start with 0x8003 instead, and the second row with 0x8001. The 5 counts the
    // cells that follow: the name and four numbers, with the unused trailing columns left out.
    b.u16(0xFFFF).u16(1).u16(15).ascii("CGenericDataRow").u32(5);
    b.u16(0xFFFF).u16(1).u16(12).ascii("CGenericData").text(u"Default Work Set"_s);
    for (quint8 v : {1, 67, 1, 0}) {
        b.u16(0x8003).number(v);
    }
    b.u16(0x8001).u32(7);
    b.u16(0x8003).text(u"Simple COMs"_s);
    for (quint8 v : {1, 20, 1, 0}) {
        b.u16(0x8003).number(v);
    }
    b.u16(0x8003).text(u"0123456789-"_s);
    b.u16(0x8003).text(u"com\r\n"_s);
    // Comparing spaced hex makes a mismatch readable in the test output.
    EXPECT_EQ(readAll(path).toHex(' '), b.data.toHex(' '));
}

TEST(FilterSetStore, BuiltInSetsAndTheirValues) {
    QTemporaryDir dir;
    FilterSetStore store;
    ASSERT_TRUE(store.load(dir.filePath(u"missing.bin"_s)).ok);
    EXPECT_EQ(store.names(), (QStringList{u"Default Work Set"_s, u"Simple COMs"_s,
                                          u"Simple COMs + Ending Words"_s}));
    FilterSettings v;
    // The TLD length switch is not part of FilterSettings and comes back separately. It starts as
    // false so that the true checked below must come from the set.
    bool exclude = false;
    ASSERT_TRUE(store.readSet(u"Simple COMs + Ending Words"_s, v, exclude));
    FilterSettings expected;
    expected.minLength = 1;
    expected.maxLength = 20;
    expected.unwantedCharacters = u"0123456789-"_s;
    expected.wantedTlds = u"com\r\n"_s;
    expected.useWordAtEnd = 1;
    expected.wordAtEnd = u"web\r\nsite\r\nnet\r\n"_s;
    EXPECT_EQ(v, expected);
    EXPECT_TRUE(exclude);

    // Unknown names: reading fails and changes nothing, storing does nothing.
    FilterSettings untouched = v;
    EXPECT_FALSE(store.readSet(u"simple coms"_s, untouched, exclude));
    EXPECT_EQ(untouched, v);
    store.storeValues(u"simple coms"_s, FilterSettings{}, false);
    EXPECT_EQ(store.table().rowCount(), 3);
    EXPECT_FALSE(store.addSet(u"Simple COMs"_s));
    EXPECT_FALSE(store.addSet(QString()));
}

TEST(FilterSetStore, NewColumnsAndClampedNumbersSurviveTheFile) {
    QTemporaryDir dir;
    const QString path = filterSetsFilePath(dir.path());
    FilterSetStore store;
    ASSERT_TRUE(store.load(path).ok);
    const int before = store.table().columnCount();

    FilterSettings mine;
    // The numbers are out of range on purpose: 300 and 256 do not fit in a byte, and 5 and -1 are
    // neither 0 nor 1.
    mine.minLength = 300;
    mine.maxLength = 256;
    mine.repeatedCharCheck = 5;
    mine.wordAnywhere = u"shop"_s;
    mine.ignoreAtStart = u"xx"_s;
    mine.exactMatch = -1;
    mine.idnMode = FilterSettings::ExcludeIdns;
    ASSERT_TRUE(store.addSet(u"Mine"_s));
    store.storeValues(u"Mine"_s, mine, false);
    // Columns appear when a stored value needs them, so the table grows here and not when the file
    // is loaded.
    EXPECT_GT(store.table().columnCount(), before);
    EXPECT_EQ(store.table().getColumnName(store.table().columnCount() - 1),
              u"Do Exact Match Filter"_s);
    ASSERT_TRUE(store.save(path));

    FilterSetStore reloaded;
    ASSERT_TRUE(reloaded.load(path).ok);
    FilterSettings v;
    bool exclude = true;
    ASSERT_TRUE(reloaded.readSet(u"Mine"_s, v, exclude));
    FilterSettings expected = mine;
    // The store keeps a byte: lengths beyond it are clamped, never wrapped (256 used to read
    // back as 0 and accept nothing, 300 as 44).
    expected.minLength = 255;
    expected.maxLength = 255;
    // Switches are reduced to 0 or 1, so both 5 and -1 read back as 1.
    expected.repeatedCharCheck = 1;
    expected.exactMatch = 1;
    EXPECT_EQ(v, expected);
    EXPECT_FALSE(exclude);

    // The older rows never had the new columns: they read as 0 or empty.
    ASSERT_TRUE(reloaded.readSet(u"Default Work Set"_s, v, exclude));
    FilterSettings defaults;
    defaults.minLength = 1;
    defaults.maxLength = 67;
    EXPECT_EQ(v, defaults);
    EXPECT_TRUE(exclude);
}

// The default set is recognised by its exact spelling. The lower-case set does not stand in for
// it, and both exist side by side afterwards.
TEST(FilterSetStore, FileWithoutDefaultSetGainsItAtTheFront) {
    QTemporaryDir dir;
    const QString path = filterSetsFilePath(dir.path());
    {
        FilterSetStore store;
        ASSERT_TRUE(store.load(path).ok);
        ASSERT_TRUE(store.deleteSet(u"Default Work Set"_s));
        ASSERT_TRUE(store.addSet(u"default work set"_s));
        ASSERT_TRUE(store.save(path));
    }
    FilterSetStore plain;
    // loadFileOnly shows what is really in the file: two remaining built-ins and the added set,
    // without the default that load puts in front.
    ASSERT_TRUE(plain.loadFileOnly(path).ok);
    EXPECT_EQ(plain.names().size(), 3);

    FilterSetStore store;
    ASSERT_TRUE(store.load(path).ok);
    EXPECT_EQ(store.names(), (QStringList{u"Default Work Set"_s, u"Simple COMs"_s,
                                          u"Simple COMs + Ending Words"_s, u"default work set"_s}));
    FilterSettings v;
    bool exclude = false;
    ASSERT_TRUE(store.readSet(u"Default Work Set"_s, v, exclude));
    EXPECT_EQ(v.minLength, 1);
    EXPECT_EQ(v.maxLength, 67);
    EXPECT_TRUE(exclude);
}

// A readable file without rows is treated like a missing one and gets all three built-ins, not
// just the default set.
TEST(FilterSetStore, FileWithoutRowsGetsTheBuiltIns) {
    QTemporaryDir dir;
    const QString path = filterSetsFilePath(dir.path());
    // Headings only: one column, no rows.
    writeAll(path, Bytes{}.u16(1).heading(u"Name"_s).u32(0).data);
    FilterSetStore store;
    ASSERT_TRUE(store.load(path).ok);
    EXPECT_EQ(store.names().size(), 3);
}

TEST(FilterSetStore, UnreadableFileIsReportedAndKept) {
    QTemporaryDir dir;
    const QString path = filterSetsFilePath(dir.path());
    // The explicit length is needed because the second byte is zero and would end a plain C
    // string. The bytes announce two columns and stop inside the first heading, before its length
    // byte.
    const QByteArray garbage("\x02\x00\xFF\xFE\xFF", 5);
    writeAll(path, garbage);
    FilterSetStore store;
    const FilterSetLoadResult r = store.load(path);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.startsWith(u"The filter sets in "_s)) << r.message.toStdString();
    EXPECT_TRUE(r.message.endsWith(u"cannot be read: Unexpected file format."_s))
        << r.message.toStdString();
    EXPECT_TRUE(store.loadFailed());
    EXPECT_TRUE(store.names().isEmpty());
    // The refusal protects the user's file: saving the now empty store would replace content that
    // might still be recovered.
    EXPECT_FALSE(store.save(path));
    EXPECT_EQ(readAll(path), garbage);

    // A later successful load lifts the refusal.
    ASSERT_TRUE(store.load(dir.filePath(u"other.bin"_s)).ok);
    EXPECT_TRUE(store.save(dir.filePath(u"other.bin"_s)));
}

// Every truncation of a real store is reported and never saved over. Some used to end inside a
// cell, whose error the archive dropped: the store then listed a set with an empty name.
TEST(FilterSetStore, EveryTruncationIsReportedAndKept) {
    QTemporaryDir dir;
    const QString path = filterSetsFilePath(dir.path());
    {
        FilterSetStore store;
        ASSERT_TRUE(store.load(path).ok);
        ASSERT_TRUE(store.save(path));
    }
    const QByteArray whole = readAll(path);
    // Guards the loop below, which would pass without testing anything if the saved file were
    // empty.
    ASSERT_GT(whole.size(), 100);
    // Runs from one byte up to one short of the whole file, so the cuts fall in the headings, the
    // row count and the cells. The complete file is left out because it loads.
    for (qsizetype n = 1; n < whole.size(); ++n) {
        writeAll(path, whole.first(n));
        // A new store for each length keeps the failure of one round from deciding the next.
        FilterSetStore store;
        const FilterSetLoadResult r = store.load(path);
        EXPECT_FALSE(r.ok) << n;
        EXPECT_TRUE(r.message.endsWith(u"cannot be read: Unexpected file format."_s))
            << n << " " << r.message.toStdString();
        EXPECT_FALSE(store.save(path)) << n;
        EXPECT_EQ(readAll(path), whole.first(n)) << n;
    }
}

}  // namespace
}  // namespace zantry

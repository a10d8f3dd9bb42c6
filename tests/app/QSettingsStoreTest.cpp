/*
 * Tests the settings store that keeps its values in a text file, both through its read and write
 * calls and by comparing the exact text on disk. Each test has its own temporary directory. The
 * helpers write a file before a store opens it, or read it back after sync() has saved it.
 */
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/QSettingsStore.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

// The marker text keeps a file that can't be opened apart from an empty one, which reads as an
// empty string.
QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : u"<unreadable>"_s;
}

// ASSERT_TRUE needs a function returning void and leaves just this helper: after a failed open the
// test is marked as failed, but the caller goes on. The file is closed when f goes out of scope,
// so its text is complete before a store opens it.
void writeText(const QString& path, const QString& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

class QSettingsStoreFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path() const { return dir_.filePath(u"zantry.ini"_s); }

    QTemporaryDir dir_;
};

TEST_F(QSettingsStoreFile, ValuesAndKindsSurviveTheFile) {
    // Each value could be misread if it were written out plainly: a backslash before the closing
    // quote, line breaks, quotes with '=', text that looks like a stored number, outer spaces,
    // letters outside ASCII, a section header and an empty string.
    const QString awkward[] = {
        u"C:\\Data\\"_s, u"two\nlines\r\n"_s,           u"\"quoted\" = yes"_s, u"dword:0000000c"_s,
        u"  padded  "_s, u"B\u00FCcher \u65E5\u672C"_s, u"[Not a section]"_s,  QString(),
    };
    {
        QSettingsStore store(path());
        EXPECT_TRUE(QFileInfo::exists(path()));  // created before anything is written
        store.writeSettingInt(u"Settings"_s, u"Run Count"_s, 12);
        store.writeSettingInt(u"Settings"_s, u"Negative"_s, -12);
        for (int i = 0; i < int(std::size(awkward)); ++i) {
            store.writeSettingString(u"Strings"_s, u"Key "_s + QString::number(i), awkward[i]);
        }
        // Section and key names need the same care as values, here with '=', quotes and brackets
        // in them.
        store.writeSettingString(u"Key = \"odd\""_s, u"[x]"_s, u"v"_s);
        ASSERT_TRUE(store.sync());
    }
    // QSettings keeps the values it wrote in a per-process cache; a copy makes it parse the file.
    const QString copy = dir_.filePath(u"copy.ini"_s);
    ASSERT_TRUE(QFile::copy(path(), copy));
    const QSettingsStore store(copy);
    EXPECT_EQ(store.read(u"Settings"_s, u"Run Count"_s), SettingsStore::Value(qint32(12)));
    EXPECT_EQ(store.read(u"Settings"_s, u"Negative"_s), SettingsStore::Value(qint32(-12)));
    for (int i = 0; i < int(std::size(awkward)); ++i) {
        EXPECT_EQ(store.read(u"Strings"_s, u"Key "_s + QString::number(i)),
                  SettingsStore::Value(awkward[i]))
            << i;
    }
    // After escaping and parsing, the odd names must still match without regard to case.
    EXPECT_EQ(store.getSettingString(u"key = \"ODD\""_s, u"[X]"_s, QString()), u"v"_s);
}

TEST_F(QSettingsStoreFile, FileIsReadableAndKeepsTheFirstSpellingOfANameAndKind) {
    {
        QSettingsStore store(path());
        store.writeSettingInt(u"Settings"_s, u"Run Count"_s, 1);
        // Addresses the entry above in another case: the value 1 becomes 12, while the names keep
        // their first spelling.
        store.writeSettingInt(u"settings"_s, u"run count"_s, 12);
        store.writeSettingString(u"File Path"_s, u"csv"_s, u"/home/me/*.csv"_s);
        ASSERT_TRUE(store.sync());
    }
    // Sections come out sorted, although "Settings" was written first. The number 12 is stored as
    // eight hexadecimal digits, 0000000c.
    EXPECT_EQ(readText(path()),
              u"[File Path]\n"
              u"\"csv\"=\"/home/me/*.csv\"\n"
              u"\n"
              u"[Settings]\n"
              u"\"Run Count\"=dword:0000000c\n"_s);
}

TEST_F(QSettingsStoreFile, HandEditedFileIsReadLeniently) {
    // The line without '=' and the one with an unclosed quote must not stop the lines after them
    // from being read.
    writeText(path(),
              u"; comment\r\n"
              u"[Settings]\r\n"
              u"Run Count = dword:0000002A\r\n"
              u"Data Directory = /srv/zantry\r\n"
              u"no equals sign here\r\n"
              u"\"unclosed=1\r\n"
              u"Big=dword:ffffffff\r\n"
              u"TooLong=dword:123456789\r\n"_s);
    const QSettingsStore store(path());
    // Upper-case digits are accepted: 0x2A is 2 * 16 + 10 = 42.
    EXPECT_EQ(store.getSettingInt(u"Settings"_s, u"Run Count"_s, 0), 42);
    EXPECT_EQ(store.getSettingString(u"Settings"_s, u"Data Directory"_s, QString()),
              u"/srv/zantry"_s);
    // The eight digits are taken as a 32-bit pattern, so ffffffff reads as -1 and does not count
    // as too large.
    EXPECT_EQ(store.getSettingInt(u"Settings"_s, u"Big"_s, 0), -1);
    // Nine digits don't fit the number form, so the whole text is kept as a string.
    EXPECT_EQ(store.getSettingString(u"Settings"_s, u"TooLong"_s, QString()), u"dword:123456789"_s);
}

// QSettings takes a '/' in a name as a group separator; a hand-edited name with stray ones is
// read as the name QSettings looks for, and saved back in that form.
TEST_F(QSettingsStoreFile, StraySlashesInHandEditedNamesFallAway) {
    writeText(path(),
              u"\"/lead\"=\"1\"\n"
              u"[Settings]\n"
              u"\"Run Count/\"=dword:00000005\n"
              u"\"x//y\"=\"v\"\n"_s);
    {
        QSettingsStore store(path());
        EXPECT_EQ(store.getSettingInt(u"Settings"_s, u"Run Count"_s, 0), 5);
        // Gives sync() a change to save, so that the text below shows the names in their saved
        // form.
        store.writeSettingInt(u"Settings"_s, u"New"_s, 1);
        ASSERT_TRUE(store.sync());
    }
    // "lead" belongs to no section and therefore stands before the first header. A slash at either
    // end is dropped, while the double one inside "x//y" becomes a single one.
    EXPECT_EQ(readText(path()),
              u"\"lead\"=\"1\"\n"
              u"\n"
              u"[Settings]\n"
              u"\"New\"=dword:00000001\n"
              u"\"Run Count\"=dword:00000005\n"
              u"\"x/y\"=\"v\"\n"_s);
}

TEST_F(QSettingsStoreFile, NamesWithGroupSeparatorsOrEmptyAreNeverStored) {
    QSettingsStore store(path());
    // Each name is tried both as a section and as a key; reading it back must give the default 0,
    // not the 1 that was written.
    const QString bad[] = {u"a/b"_s, u"a\\b"_s, QString()};
    for (const QString& name : bad) {
        store.writeSettingInt(name, u"Key"_s, 1);
        store.writeSettingInt(u"Settings"_s, name, 1);
        EXPECT_EQ(store.getSettingInt(name, u"Key"_s, 0), 0);
        EXPECT_EQ(store.getSettingInt(u"Settings"_s, name, 0), 0);
    }
    ASSERT_TRUE(store.sync());
    // An empty text here also proves that the file exists, since a missing one would read as
    // "<unreadable>".
    EXPECT_EQ(readText(path()), QString());
    // The store is otherwise unharmed.
    store.writeSettingInt(u"a"_s, u"b"_s, 5);
    EXPECT_EQ(store.getSettingInt(u"A"_s, u"B"_s, 0), 5);
}

}  // namespace
}  // namespace zantry

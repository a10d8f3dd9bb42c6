/*
 * Checks how a downloaded file is remembered and offered again instead of being fetched twice. A
 * download time is stored in the settings under a key made from the file's path; a later request
 * looks that time up, asks the user if it is recent enough, and then imports the existing copy,
 * downloads or stops. The first tests cover the key, the time format and the question by
 * themselves, and the fixture tests run the whole path through a scripted project. The current
 * time is passed in as an argument, so ages are exact and do not depend on the clock.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/MemorySettingsStore.h"
#include "app/QSettingsStore.h"
#include "commands/CommandLayer.h"
#include "import/DownloadReuse.h"
#include "import/DownloadedFileImport.h"
#include "import/run/DownloadedFileImportRun.h"
#include "project/ProjectDocument.h"
#include "support/ScriptedInteraction.h"
#include "support/ScriptedProgress.h"
#include "support/ScriptedProject.h"
#include "support/ScriptedViews.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

using testing::ScriptedInteraction;
using testing::ScriptedListViewState;
using testing::ScriptedProgressFactory;
using testing::ScriptedStatusPanes;

// A winter date, far from any daylight-saving change.
const QDateTime kNow(QDate(2024, 1, 15), QTime(12, 30, 0));

// Replaces what the file held before, and closes it on return so that the code under test reads
// the full contents. The folder has to exist already. A failed open ends only this helper, not the
// test that called it.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(DownloadTime, KeyFormatAndParsing) {
    EXPECT_EQ(downloadTimeKey(u"/data/Zantry/list.zip"_s), u"%2Fdata%2FZantry%2Flist.zip");
    EXPECT_EQ(downloadTimeKey(u"C:\\Data\\50%.zip"_s), u"C:%5CData%5C50%25.zip");
    // The percent sign has to be escaped as well, or two paths could share one key: "/a%2Fb"
    // becomes "%2Fa%252Fb", while "/a/b" becomes "%2Fa%2Fb".
    EXPECT_NE(downloadTimeKey(u"/a%2Fb"_s), downloadTimeKey(u"/a/b"_s));

    EXPECT_EQ(formatDownloadTime(QDateTime(QDate(2024, 1, 5), QTime(7, 3, 9))), u"2024-1-5 7:3:9");

    // Both ends of the accepted years, 1971 to 2299, are tried with the nearest second outside
    // them. The other refusals are a day that does not exist, hour 24, a date without a time, free
    // text and an empty string.
    const std::pair<QString, bool> cases[] = {
        {u"2024-1-5 7:3:9"_s, true},      {u"1971-1-1 0:0:0"_s, true},
        {u"2299-12-31 23:59:59"_s, true}, {u"1970-12-31 23:59:59"_s, false},
        {u"2300-1-1 0:0:0"_s, false},     {u"2024-2-30 1:1:1"_s, false},
        {u"2024-1-5 24:0:0"_s, false},    {u"2024-1-5"_s, false},
        {u"yesterday"_s, false},          {QString(), false},
    };
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(parseDownloadTime(text).has_value(), valid) << text.toStdString();
    }
    // Times are written without leading zeros, but a value that has them is read as the same
    // moment.
    EXPECT_EQ(parseDownloadTime(u"2024-01-05 07:03:09"_s),
              QDateTime(QDate(2024, 1, 5), QTime(7, 3, 9)));
}

TEST(DownloadTime, AsksOnlyWithinTwelveWholeHours) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"list.zip"_s);
    writeFile(path, "x");
    const QString question =
        u"This file was already downloaded within the last 12 hours. Use the existing file "
        u"instead of downloading again?"_s;

    struct Case {
        QString stored;  // empty: nothing stored
        Answer answer;
        ReuseChoice expected;
        bool asks;
    };
    const QString elevenHoursAgo = formatDownloadTime(kNow.addSecs(-11 * 3600));
    // Age counts in whole hours: 43199 seconds are 11 hours and still ask, 43200 are 12 and do
    // not. A time one hour ahead asks too. The rows that must not ask are set to answer Yes, so a
    // question asked by mistake would also change the result from Download to UseExisting.
    const Case cases[] = {
        {elevenHoursAgo, Answer::Yes, ReuseChoice::UseExisting, true},
        {elevenHoursAgo, Answer::No, ReuseChoice::Download, true},
        {elevenHoursAgo, Answer::Cancel, ReuseChoice::Stop, true},
        {formatDownloadTime(kNow.addSecs(-12 * 3600 + 1)), Answer::Yes, ReuseChoice::UseExisting,
         true},
        {formatDownloadTime(kNow.addSecs(3600)), Answer::Yes, ReuseChoice::UseExisting, true},
        {formatDownloadTime(kNow.addSecs(-12 * 3600)), Answer::Yes, ReuseChoice::Download, false},
        {u"not a time"_s, Answer::Yes, ReuseChoice::Download, false},
        {QString(), Answer::Yes, ReuseChoice::Download, false},
    };
    // Settings and interaction are new for each case, so a question or a stored time cannot carry
    // over into the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        MemorySettingsStore settings;
        ScriptedInteraction ui;
        ui.defaultAnswer = c.answer;
        // The last case leaves the key out altogether, which is not the same as storing an empty
        // value.
        if (!c.stored.isEmpty()) {
            settings.writeSettingString(u"Settings"_s, downloadTimeKey(path), c.stored);
        }
        EXPECT_EQ(askToReuseDownload(settings, ui, path, kNow), c.expected);
        EXPECT_EQ(ui.questions, c.asks ? QStringList{question} : QStringList{});
    }

    // Without the file there is nothing to reuse.
    MemorySettingsStore settings;
    ScriptedInteraction ui;
    // The recorded time is zero hours old, so the missing file is the one thing that can keep the
    // question away.
    recordDownloadTime(settings, path, kNow);
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(askToReuseDownload(settings, ui, path, kNow), ReuseChoice::Download);
    EXPECT_TRUE(ui.questions.isEmpty());
}

TEST(DownloadTime, SurvivesAFileStoreDespiteTheSeparatorsInThePath) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"list.zip"_s);
    writeFile(path, "x");
    const QString storePath = dir.filePath(u"zantry.ini"_s);
    {
        QSettingsStore store(storePath);
        recordDownloadTime(store, path, kNow.addSecs(-3600));
        ASSERT_TRUE(store.sync());
    }
    QSettingsStore store(storePath);
    ScriptedInteraction ui;
    // A key damaged on the way through the file would look like no stored time, which gives
    // Download and no question.
    EXPECT_EQ(askToReuseDownload(store, ui, path, kNow), ReuseChoice::UseExisting);
    EXPECT_EQ(ui.questions.size(), 1);
}

// The command layer, settings and scripted interaction come from ScriptedProject; this class adds
// a temporary data directory and points the layer at it. The downloads folder is created up front
// because writeFile does not create folders.
class DownloadedFileImportTest : public ::testing::Test, protected testing::ScriptedProject {
protected:
    DownloadedFileImportTest() {
        QDir(dir.path()).mkpath(u"data/downloads"_s);
        layer.setDataDirectoryOverride(dir.filePath(u"data"_s) + QDir::separator());
    }

    // Downloads are kept in a folder of their own in the data directory.
    QString pathOf(const QString& name) const { return dir.filePath(u"data/downloads/"_s + name); }
    // Empty when no time was recorded for the file, which the tests use to show that a failed
    // import stores nothing.
    QString storedTime(const QString& name) const {
        return settings.getSettingString(u"Settings"_s, downloadTimeKey(pathOf(name)), QString());
    }

    QTemporaryDir dir;
};

TEST_F(DownloadedFileImportTest, ImportsFromTheDataDirectoryAndRecordsTheTime) {
    writeFile(pathOf(u"list.txt"_s), "a.com\r\nb.com\r\n");
    writeFile(pathOf(u"empty.txt"_s), "no names here\r\n");
    // Not an archive, so nothing is found even though the text holds a name.
    writeFile(pathOf(u"fake.zip"_s), "a.com\r\n");

    // The spaces around the name are dropped before the file is looked up and its time recorded,
    // as the next check under the plain name shows.
    EXPECT_TRUE(importDownloadedFile(layer, u" list.txt "_s, true, kNow));
    EXPECT_EQ(layer.activeList()->count(), 2);
    EXPECT_EQ(storedTime(u"list.txt"_s), formatDownloadTime(kNow));

    // With the flag false the names are imported again but the time stays at the first import,
    // although this one runs 60 seconds later.
    EXPECT_TRUE(importDownloadedFile(layer, u"list.txt"_s, false, kNow.addSecs(60)));
    EXPECT_EQ(storedTime(u"list.txt"_s), formatDownloadTime(kNow));

    // Recording is requested for all three, yet a file without names, a missing file and a broken
    // archive must leave no time behind, or the next request would offer a useless copy.
    for (const QString& name : {u"empty.txt"_s, u"missing.txt"_s, u"fake.zip"_s}) {
        EXPECT_FALSE(importDownloadedFile(layer, name, true, kNow)) << name.toStdString();
        EXPECT_TRUE(storedTime(name).isEmpty());
    }
    writeFile(dir.filePath(u"outside.txt"_s), "c.com\r\n");
    EXPECT_FALSE(importDownloadedFile(layer, u"../outside.txt"_s, true, kNow));
    // Two imports of two names make 4: repeated names are kept, and the failed imports added
    // nothing.
    EXPECT_EQ(layer.activeList()->count(), 4);
}

TEST_F(DownloadedFileImportTest, AReusedImportDoesNotRenewTheTime) {
    writeFile(pathOf(u"list.txt"_s), "a.com\r\n");
    ASSERT_TRUE(importDownloadedFile(layer, u"list.txt"_s, true, kNow));

    ui.defaultAnswer = Answer::Yes;
    const QDateTime later = kNow.addSecs(11 * 3600);
    EXPECT_EQ(offerRecentDownload(layer, u"list.txt"_s, later), DownloadStart::Imported);
    EXPECT_EQ(storedTime(u"list.txt"_s), formatDownloadTime(kNow));
    // Twelve hours after the first import the copy is too old. Had the reuse at eleven hours
    // renewed the time, it would be one hour old here and a second question would be asked.
    EXPECT_EQ(offerRecentDownload(layer, u"list.txt"_s, kNow.addSecs(12 * 3600)),
              DownloadStart::Download);
    EXPECT_EQ(ui.questions.size(), 1);
    EXPECT_EQ(layer.activeList()->count(), 2);

    // A recent copy that holds no names is reported, and nothing is fetched.
    writeFile(pathOf(u"list.txt"_s), "nothing\r\n");
    // The stored time is still recent and the answer is still Yes, so the import is tried; finding
    // nothing ends in Stop rather than falling back to a download.
    EXPECT_EQ(offerRecentDownload(layer, u"list.txt"_s, later), DownloadStart::Stop);
    EXPECT_EQ(ui.messages, QStringList{u"Nothing Found in File!"_s});

    EXPECT_EQ(offerRecentDownload(layer, u"sub/list.txt"_s, later), DownloadStart::Stop);
    EXPECT_EQ(ui.messages.last(), translated(kNotPlainFileName));
}

}  // namespace
}  // namespace zantry

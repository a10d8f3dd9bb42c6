/*
 * Drives the download, catalog and import --catalog commands against a loopback HTTP server and
 * checks exit status, standard error, standard output and the files left on disk. The fixture
 * keeps the settings file and the data directory in one temporary directory, so runs within a test
 * share stored entries and downloaded copies, while each test starts with none. Catalog entries
 * must be stored before the run that looks them up. The progress bar test calls CliApp directly
 * and the timeout test starts the built program; the others go through run().
 */
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/QSettingsStore.h"
#include "cli/CliApp.h"
#include "import/DownloadReuse.h"
#include "support/CliRunner.h"
#include "support/LoopbackServer.h"
#include "support/TestFiles.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {
namespace {

using testing::CliRun;

// Runs against a throwaway settings store and data directory, with the loopback server.
class DownloadCommandTest : public ::testing::Test {
protected:
    CliRun run(const QStringList& args) { return testing::runCli(globals() + args); }
    // Tests that bypass run() prepend this list themselves, so they use the same throwaway store.
    QStringList globals() const {
        return {u"--settings"_s, settingsPath(), u"--data-dir"_s, dataDir()};
    }
    QString settingsPath() const { return dir.filePath(u"zantry.ini"_s); }
    QString dataDir() const { return dir.filePath(u"data"_s); }
    // Stores the catalog entries the user added.
    void storeEntries(const QStringList& lines) {
        QSettingsStore settings(settingsPath());
        // Key numbers start at 0: two lines give a count of 2 with the keys DL-0 and DL-1.
        settings.writeSettingInt(u"Settings"_s, u"Drop List URL Count"_s, lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            settings.writeSettingString(u"Settings"_s, u"DL-"_s + QString::number(i), lines[i]);
        }
        settings.sync();
    }

    QTemporaryDir dir;
    testing::HttpTestServer server;
};

// An empty resource must leave an existing file of zero length, while a failed download must leave
// no file; the text "<missing>" tells the two apart.
TEST_F(DownloadCommandTest, SavesTheResourceOrPrintsTheClientsError) {
    const QString out = dir.filePath(u"b.txt"_s);
    const struct {
        QString path;
        int status;
        QByteArray err;
        QByteArray saved;
    } cases[] = {
        {u"/a"_s, 0, "", "content of /b"},
        {u"/empty"_s, 0, "", ""},
        {u"/missing"_s, 3, "Error: 404\n", "<missing>"},
        {u"/same"_s, 3, "Site redirects to same location\n", "<missing>"},
    };
    for (const auto& c : cases) {
        // Without this, the empty file saved for /empty would still be there when /missing is
        // checked.
        QFile::remove(out);
        const CliRun r = run({u"download"_s, server.url(c.path), u"-o"_s, out});
        EXPECT_EQ(r.status, c.status) << c.path.toStdString();
        EXPECT_EQ(r.err, c.err) << c.path.toStdString();
        EXPECT_EQ(testing::readTestFile(out), c.saved) << c.path.toStdString();
    }
}

TEST_F(DownloadCommandTest, DrawsAProgressBarOnlyOnATerminal) {
    const QString out = dir.filePath(u"big.bin"_s);
    // Comparing with the flag itself checks both ways: the bar must appear when it is true and be
    // absent when it is false.
    for (const bool terminal : {true, false}) {
        QBuffer in;
        QBuffer stdOut;
        QBuffer err;
        in.open(QIODevice::ReadOnly);
        stdOut.open(QIODevice::WriteOnly);
        err.open(QIODevice::WriteOnly);
        // Called directly because run() here takes the terminal flag, and the buffers must be open
        // before it writes to them.
        CliApp app;
        const int status = app.run(
            globals() + QStringList{u"download"_s, server.url(u"/big?n=300000"_s), u"-o"_s, out},
            in, stdOut, err, terminal);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(QFileInfo(out).size(), 300000);
        EXPECT_EQ(err.data().contains("300000 Bytes Received."), terminal) << err.data().data();
        EXPECT_EQ(err.data().contains("100%"), terminal);
    }
}

TEST_F(DownloadCommandTest, RefusesWrongUsage) {
    const QString url = server.url(u"/b"_s);
    const QString out = dir.filePath(u"b.txt"_s);
    // The four cases are a missing output option, a missing URL, a timeout that is not a number
    // and a timeout of zero.
    for (const QStringList& args :
         {QStringList{u"download"_s, url}, QStringList{u"download"_s, u"-o"_s, out},
          QStringList{u"download"_s, url, u"--timeout"_s, u"soon"_s, u"-o"_s, out},
          QStringList{u"download"_s, url, u"--timeout"_s, u"0"_s, u"-o"_s, out}}) {
        EXPECT_EQ(run(args).status, 2) << args.join(u' ').toStdString();
    }
    // Three of the four refused calls name this file, so finding it would mean that one of them
    // had gone on to save.
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(DownloadCommandTest, TheProgramEndsASilentServerAtItsTimeout) {
    QProcess cli;
    cli.start(QStringLiteral(ZANTRY_CLI_PATH),
              globals() + QStringList{u"download"_s, server.url(u"/silent"_s), u"--timeout"_s,
                                      u"1"_s, u"-o"_s, dir.filePath(u"s.txt"_s)});
    QElapsedTimer clock;
    clock.start();
    // The exit code and the error text below mean something only once the process has ended, hence
    // the assertion. The wait is longer than the 4000 ms bound, so a late stop is reported by the
    // time check.
    ASSERT_TRUE(cli.waitForFinished(8000));
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_EQ(cli.exitCode(), 3);
    EXPECT_EQ(cli.readAllStandardError(), "Operation timed out after 333 milliseconds\n");
    EXPECT_FALSE(QFile::exists(dir.filePath(u"s.txt"_s)));
}

TEST_F(DownloadCommandTest, CatalogListShowsTheMergedCatalog) {
    storeEntries({u"Local List;"_s + server.url(u"/droplist.zip"_s) + u";local.zip"_s});
    const CliRun r = run({u"catalog"_s, u"list"_s});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QList<QByteArray> lines = r.out.split('\n');
    // Asserted because the lines are indexed below.
    ASSERT_EQ(lines.size(), 42);  // the user's entry, the 40 built-in ones, the final line end
    EXPECT_EQ(lines[0], "Local List\t" + server.url(u"/droplist.zip"_s).toUtf8() + "\tlocal.zip");
    EXPECT_TRUE(lines[1].startsWith("SnapNames Available Soon - 01\thttps://"));
    EXPECT_EQ(run({u"catalog"_s, u"show"_s}).status, 2);
}

TEST_F(DownloadCommandTest, ImportCatalogDownloadsUnpacksAndReusesARecentCopy) {
    storeEntries({u"Local List;"_s + server.url(u"/droplist.zip"_s) + u";local.zip"_s,
                  u"Plain;"_s + server.url(u"/files/plain.txt"_s) + u";plain.txt"_s});
    // The entry is stored as "Local List", so this also checks that the lookup ignores case. The
    // names come out of the archive, while the archive itself stays in the data directory under
    // the entry's file name.
    const CliRun first = run({u"import"_s, u"--catalog"_s, u"local list"_s});
    EXPECT_EQ(first.status, 0) << first.err.toStdString();
    EXPECT_EQ(first.out, "alpha.com\nbeta.net\ngamma.org\n");
    const QString stored = QDir(dataDir()).filePath(u"local.zip"_s);
    EXPECT_TRUE(QFile::exists(stored));

    // The server's copy changes; a copy imported within 12 hours is used unless refused.
    testing::writeTestFile(QDir(server.root()).filePath(u"plain.txt"_s), "one.com\n");
    // No copy exists yet, so this run fetches the file. The order of the next runs matters: they
    // see one.com from this copy although the server already offers two.com, until --no-reuse
    // forces a new download.
    EXPECT_EQ(run({u"import"_s, u"--catalog"_s, u"Plain"_s}).out, "one.com\n");
    testing::writeTestFile(QDir(server.root()).filePath(u"plain.txt"_s), "two.com\n");
    EXPECT_EQ(run({u"import"_s, u"--catalog"_s, u"Plain"_s}).out, "one.com\n");
    EXPECT_EQ(run({u"import"_s, u"--catalog"_s, u"Plain"_s, u"--reuse"_s}).out, "one.com\n");
    EXPECT_EQ(run({u"import"_s, u"--catalog"_s, u"Plain"_s, u"--no-reuse"_s}).out, "two.com\n");

    const CliRun unknown = run({u"import"_s, u"--catalog"_s, u"Nowhere"_s});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err, "The catalog has no entry named 'Nowhere'.\n");
    // A catalog entry and a file argument exclude each other.
    EXPECT_EQ(run({u"import"_s, u"--catalog"_s, u"Plain"_s, stored}).status, 2);
}

TEST_F(DownloadCommandTest, AFailedCatalogDownloadKeepsTheEarlierCopy) {
    storeEntries({u"Gone;"_s + server.url(u"/missing"_s) + u";gone.txt"_s});
    // No command has run yet, so the data directory has to be made before a file can be put into
    // it.
    QDir().mkpath(dataDir());
    const QString stored =
        testing::writeTestFile(QDir(dataDir()).filePath(u"gone.txt"_s), "kept.com\n");
    // The file was put there directly and not by an import; the run still tries the download, as
    // the 404 shows.
    const CliRun r = run({u"import"_s, u"--catalog"_s, u"Gone"_s});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "Error: 404\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(testing::readTestFile(stored), "kept.com\n");
}

}  // namespace
}  // namespace zantry::cli

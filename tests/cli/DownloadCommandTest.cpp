/*
 * Covers downloading and importing from the catalog against HTTP and FTP servers run by the test
 * itself. Most tests store settings or catalog entries first, run a command through run(), and
 * then compare status, error text and the files left on disk. The real program is started where
 * its environment, its running time or the end of its process matters. A theme throughout is that
 * a failed transfer must leave the earlier file, or the absence of one, as it was.
 */
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // Puts the global options first, so every run uses this fixture's settings and data.
    CliRun run(const QStringList& args) { return testing::runCli(globals() + args); }
    QStringList globals() const {
        return {u"--settings"_s, settingsPath(), u"--data-dir"_s, dataDir()};
    }
    QString settingsPath() const { return dir.filePath(u"zantry.ini"_s); }
    QString dataDir() const { return dir.filePath(u"data"_s); }
    // Stores the catalog entries the user added.
    void storeEntries(const QStringList& lines) {
        QSettingsStore settings(settingsPath());
        settings.writeSettingInt(u"Settings"_s, u"Drop List URL Count"_s, lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            settings.writeSettingString(u"Settings"_s, u"DL-"_s + QString::number(i), lines[i]);
        }
        // The command opens the settings file through a store of its own, so the entries have to
        // be on disk before it runs.
        settings.sync();
    }

    QTemporaryDir dir;
    testing::HttpTestServer server;
};

TEST_F(DownloadCommandTest, SavesTheResourceOrPrintsTheClientsError) {
    const QString out = dir.filePath(u"b.txt"_s);
    // "<missing>" stands for a file that does not exist, which keeps it apart from the empty file
    // that a successful download of /empty leaves. /a yields the content of /b, so the redirect
    // must be followed.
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
        // Without this a file saved by the case before could pass for the result of this one.
        QFile::remove(out);
        const CliRun r = run({u"download"_s, server.url(c.path), u"-o"_s, out});
        EXPECT_EQ(r.status, c.status) << c.path.toStdString();
        EXPECT_EQ(r.err, c.err) << c.path.toStdString();
        EXPECT_EQ(testing::readTestFile(out), c.saved) << c.path.toStdString();
    }
}

TEST_F(DownloadCommandTest, DrawsAProgressBarOnlyOnATerminal) {
    const QString out = dir.filePath(u"big.bin"_s);
    // The last argument of CliApp::run tells whether to treat the run as one on a terminal. The
    // download must be the same either way; only the error stream may differ.
    for (const bool terminal : {true, false}) {
        QBuffer in;
        QBuffer stdOut;
        QBuffer err;
        in.open(QIODevice::ReadOnly);
        stdOut.open(QIODevice::WriteOnly);
        err.open(QIODevice::WriteOnly);
        CliApp app;
        const int status = app.run(
            globals() + QStringList{u"download"_s, server.url(u"/big?n=300000"_s), u"-o"_s, out},
            in, stdOut, err, terminal);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(QFileInfo(out).size(), 300000);
        // Comparing with terminal checks both directions at once: the text must be there on a
        // terminal and must not be there otherwise.
        EXPECT_EQ(err.data().contains("300000 Bytes Received."), terminal) << err.data().data();
        EXPECT_EQ(err.data().contains("100%"), terminal);
    }
}

TEST_F(DownloadCommandTest, RefusesWrongUsage) {
    const QString url = server.url(u"/b"_s);
    const QString out = dir.filePath(u"b.txt"_s);
    // In turn: no output file, no address, a timeout that is not a number, and a timeout of zero.
    // A zero stored in the settings is treated differently and raised, as a later test checks.
    for (const QStringList& args :
         {QStringList{u"download"_s, url}, QStringList{u"download"_s, u"-o"_s, out},
          QStringList{u"download"_s, url, u"--timeout"_s, u"soon"_s, u"-o"_s, out},
          QStringList{u"download"_s, url, u"--timeout"_s, u"0"_s, u"-o"_s, out}}) {
        EXPECT_EQ(run(args).status, 2) << args.join(u' ').toStdString();
    }
    // One check after the loop is enough, since none of the refused commands may create the file.
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(DownloadCommandTest, TheProgramEndsASilentServerAtItsTimeout) {
    QProcess cli;
    cli.start(QStringLiteral(ZANTRY_CLI_PATH),
              globals() + QStringList{u"download"_s, server.url(u"/silent"_s), u"--timeout"_s,
                                      u"1"_s, u"-o"_s, dir.filePath(u"s.txt"_s)});
    QElapsedTimer clock;
    clock.start();
    // The wait only guards against a hang; the real bound is the 4000 milliseconds below.
    ASSERT_TRUE(cli.waitForFinished(8000));
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_EQ(cli.exitCode(), 3);
    // The time reported is a third of the timeout given: 1000 / 3 is 333 in whole milliseconds.
    EXPECT_EQ(cli.readAllStandardError(), "Operation timed out after 333 milliseconds\n");
    EXPECT_FALSE(QFile::exists(dir.filePath(u"s.txt"_s)));
}

TEST_F(DownloadCommandTest, WithoutLibcurlOnlyTheTransfersFailAndTheySayWhy) {
    // libcurl is opened by the first transfer: a command without one runs where it cannot be
    // loaded, and a download ends with the loader's reason instead of a crash.
    testing::FtpTestServer ftp;
    const QString ftpUrl = u"ftp://127.0.0.1:"_s + QString::number(ftp.port()) + u"/a.txt"_s;
    const QString out = dir.filePath(u"out.txt"_s);
    // Starts from the current environment, so that the program differs from a normal run in the
    // library path alone.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The dynamic loader searches this path before the system's directories, so a libcurl found
    // there is taken ahead of the installed one. insert() replaces a value that was already set.
    env.insert(u"LD_LIBRARY_PATH"_s, QStringLiteral(ZANTRY_STUB_CURL_DIR));
    const struct {
        QStringList args;
        int status;
        QByteArray out;
        QByteArray errStart;
    } cases[] = {
        {{u"lowercase"_s}, 0, "shop.com\n", ""},
        {{u"download"_s, server.url(u"/b"_s), u"-o"_s, out},
         3,
         "",
         "Downloads need libcurl, which could not be loaded: "},
        {{u"download"_s, ftpUrl, u"-o"_s, out},
         3,
         "",
         "Downloads need libcurl, which could not be loaded: "},
    };
    for (const auto& c : cases) {
        QProcess cli;
        cli.setProcessEnvironment(env);
        cli.start(QStringLiteral(ZANTRY_CLI_PATH), globals() + c.args);
        cli.write("SHOP.com\n");
        // Ends the input, which lowercase reads to its end before the test can expect its result.
        cli.closeWriteChannel();
        ASSERT_TRUE(cli.waitForFinished(10000)) << c.args.join(u' ').toStdString();
        const QByteArray err = cli.readAllStandardError();
        // The exit code has a meaning only after a normal exit, so a crash has to be ruled out
        // separately.
        EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit) << c.args.join(u' ').toStdString();
        EXPECT_EQ(cli.exitCode(), c.status) << err.toStdString();
        EXPECT_EQ(cli.readAllStandardOutput(), c.out) << err.toStdString();
        EXPECT_TRUE(err.startsWith(c.errStart)) << err.toStdString();
        // The loader's reason differs between systems, so only the start of the message is
        // compared. Counting line ends still holds it to a single line.
        EXPECT_EQ(err.count('\n'), c.errStart.isEmpty() ? 0 : 1) << err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
}

TEST_F(DownloadCommandTest, CatalogListShowsTheMergedCatalog) {
    storeEntries({u"Local List;"_s + server.url(u"/droplist.zip"_s) + u";local.zip"_s});
    const CliRun r = run({u"catalog"_s, u"list"_s});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QList<QByteArray> lines = r.out.split('\n');
    ASSERT_EQ(lines.size(), 42);  // the user's entry, the 40 built-in ones, the final line end
    // The three parts stored with semicolons come out separated by tabs, and the user's entry
    // stands before the built-in ones.
    EXPECT_EQ(lines[0], "Local List\t" + server.url(u"/droplist.zip"_s).toUtf8() + "\tlocal.zip");
    EXPECT_TRUE(lines[1].startsWith("SnapNames Available Soon - 01\thttps://"));
    // "show" is no subcommand of catalog, so it ends as wrong usage.
    EXPECT_EQ(run({u"catalog"_s, u"show"_s}).status, 2);
}

TEST_F(DownloadCommandTest, ImportCatalogDownloadsUnpacksAndReusesARecentCopy) {
    storeEntries({u"Local List;"_s + server.url(u"/droplist.zip"_s) + u";local.zip"_s,
                  u"Plain;"_s + server.url(u"/files/plain.txt"_s) + u";plain.txt"_s});
    // The entry is stored as "Local List"; the lower case name must find it too.
    const CliRun first = run({u"import"_s, u"--catalog"_s, u"local list"_s});
    EXPECT_EQ(first.status, 0) << first.err.toStdString();
    EXPECT_EQ(first.out, "alpha.com\nbeta.net\ngamma.org\n");
    // The downloaded archive is kept under the file name from the entry's third part, in the
    // downloads folder of the data directory.
    const QString stored = QDir(dataDir()).filePath(u"downloads/local.zip"_s);
    EXPECT_TRUE(QFile::exists(stored));

    // The server's copy changes; a copy imported within 12 hours is used unless refused.
    testing::writeTestFile(QDir(server.root()).filePath(u"plain.txt"_s), "one.com\n");
    // This import downloads one.com and so creates the recent copy that the next lines rely on.
    EXPECT_EQ(run({u"import"_s, u"--catalog"_s, u"Plain"_s}).out, "one.com\n");
    testing::writeTestFile(QDir(server.root()).filePath(u"plain.txt"_s), "two.com\n");
    EXPECT_EQ(run({u"import"_s, u"--catalog"_s, u"Plain"_s}).out, "one.com\n");
    EXPECT_EQ(run({u"import"_s, u"--catalog"_s, u"Plain"_s, u"--reuse"_s}).out, "one.com\n");
    // Has to come after the two runs that reuse the copy, since they must still find one.com
    // although the server already offers two.com.
    EXPECT_EQ(run({u"import"_s, u"--catalog"_s, u"Plain"_s, u"--no-reuse"_s}).out, "two.com\n");

    const CliRun unknown = run({u"import"_s, u"--catalog"_s, u"Nowhere"_s});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err, "The catalog has no entry named 'Nowhere'.\n");
    // A catalog entry and an input file cannot be given together.
    EXPECT_EQ(run({u"import"_s, u"--catalog"_s, u"Plain"_s, stored}).status, 2);
}

TEST_F(DownloadCommandTest, AFailedCatalogDownloadKeepsTheEarlierCopy) {
    storeEntries({u"Gone;"_s + server.url(u"/missing"_s) + u";gone.txt"_s});
    QDir().mkpath(QDir(dataDir()).filePath(u"downloads"_s));
    // The file is put there without an import, so it does not count as a recent copy: the run
    // still asks the server and ends with its 404.
    const QString stored =
        testing::writeTestFile(QDir(dataDir()).filePath(u"downloads/gone.txt"_s), "kept.com\n");
    const CliRun r = run({u"import"_s, u"--catalog"_s, u"Gone"_s});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "Error: 404\n");
    EXPECT_EQ(r.out, "");
    // The failed transfer must neither empty nor remove what was stored before.
    EXPECT_EQ(testing::readTestFile(stored), "kept.com\n");
}

// Changes one number in the settings file and closes the store again, so that the next command
// reads the new value.
void setSetting(const QString& settingsPath, const QString& key, qint32 value) {
    QSettingsStore settings(settingsPath);
    settings.writeSettingInt(u"Settings"_s, key, value);
    settings.sync();
}

TEST_F(DownloadCommandTest, ADeviceOrFifoIsWrittenInPlaceByEveryWriter) {
    testing::FtpTestServer ftp;
    testing::writeTestFile(QDir(ftp.root()).filePath(u"list.txt"_s), "ftp.com\n");
    const QString names = testing::writeTestFile(dir.filePath(u"names.txt"_s), "one.com\n");
    const QString pipe = dir.filePath(u"pipe"_s);
    // Mode 0600 lets the test's own user both read and write the pipe.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The test holds the pipe open for reading (and writing, so that opening never waits); a
    // writer that renames a file over the pipe leaves nothing to read here.
    const int fd = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    // The project case has an empty start, so it only checks that some bytes arrive.
    const struct {
        QStringList args;
        QByteArray start;  // what the reader sees first
    } cases[] = {
        {{u"download"_s, server.url(u"/a"_s), u"-o"_s, pipe}, "content of /b"},
        {{u"download"_s, u"ftp://127.0.0.1:"_s + QString::number(ftp.port()) + u"/list.txt"_s,
          u"-o"_s, pipe},
         "ftp.com\n"},
        {{u"project"_s, u"create"_s, pipe, u"--list"_s, names}, QByteArray()},
        {{u"-o"_s, pipe, u"lowercase"_s, names}, "one.com\n"},
    };
    for (const auto& c : cases) {
        // The run ends before anything is read, so all its output has to fit into the pipe's
        // buffer; a writer with more would wait for a reader that never comes.
        const CliRun r = run(c.args);
        EXPECT_EQ(r.status, 0) << c.args.join(u' ').toStdString() << r.err.toStdString();
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &st), 0);
        // A writer that replaces its target by renaming would leave a regular file under this
        // name.
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << c.args.join(u' ').toStdString();
        char buffer[65536];
        // Taking the bytes out also leaves the pipe empty for the next case. With O_NONBLOCK an
        // empty pipe gives -1 at once instead of stopping the test.
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        EXPECT_GT(got, 0) << c.args.join(u' ').toStdString();
        // A failed read returns -1, and QByteArray takes a negative size as a request to measure a
        // terminated string, so the length is kept at zero or more.
        EXPECT_TRUE(QByteArray(buffer, std::max<ssize_t>(got, 0)).startsWith(c.start))
            << c.args.join(u' ').toStdString();
    }
    ::close(fd);
}

TEST_F(DownloadCommandTest, ACatalogDownloadNeverReplacesAFileTheProgramKeeps) {
    testing::writeTestFile(QDir(server.root()).filePath(u"plain.txt"_s), "new.com\n");
    // The entry's file name is the same as that of the filter set store in the data directory, the
    // worst name a catalog could give.
    storeEntries({u"Sets;"_s + server.url(u"/files/plain.txt"_s) + u";filtersets.bin"_s});
    QDir().mkpath(dataDir());
    const QString own =
        testing::writeTestFile(QDir(dataDir()).filePath(u"filtersets.bin"_s), "the user's sets");
    for (int round = 0; round < 2; ++round) {
        // The second round reuses the copy just imported.
        const CliRun r = run({u"import"_s, u"--catalog"_s, u"Sets"_s});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, "new.com\n");
    }
    EXPECT_EQ(testing::readTestFile(own), "the user's sets");
    // The download went to the downloads folder, where the same name does no harm.
    EXPECT_EQ(testing::readTestFile(QDir(dataDir()).filePath(u"downloads/filtersets.bin"_s)),
              "new.com\n");
}

TEST_F(DownloadCommandTest, EncodingsNobodyAskedForAreNotDecodedAndEveryDownloadIsBounded) {
    testing::FtpTestServer ftp;
    // 3 << 20 is 3145728 bytes, three times the limit set below.
    testing::writeTestFile(QDir(ftp.root()).filePath(u"big.txt"_s), QByteArray(3 << 20, 'f'));
    const QString ftpBig = u"ftp://127.0.0.1:"_s + QString::number(ftp.port()) + u"/big.txt"_s;
    setSetting(settingsPath(), u"Max Download MB"_s, 1);
    const QString out = dir.filePath(u"out.bin"_s);
    // The setting counts in units of 1048576 bytes, so a value of 1 gives exactly this number.
    const QByteArray tooLarge = "The download is larger than 1048576 bytes\n";
    const struct {
        QString url;
        int status;
        QByteArray err;
    } cases[] = {
        {server.url(u"/gzip-te"_s), 3,
         "The server sent an encoding that was not asked for: gzip\n"},
        {server.url(u"/big?n=3000000"_s), 3, tooLarge},
        {server.url(u"/forever"_s), 3, tooLarge},
        {ftpBig, 3, tooLarge},
        // Stored as it came, a few kilobytes rather than the 8 MB it packs.
        {server.url(u"/gzip-ce"_s), 0, ""},
    };
    for (const auto& c : cases) {
        // Earlier content in the target shows whether a failed download touched it. The successful
        // case has to replace it.
        testing::writeTestFile(out, "earlier");
        const CliRun r = run({u"download"_s, c.url, u"-o"_s, out});
        EXPECT_EQ(r.status, c.status) << c.url.toStdString();
        EXPECT_EQ(r.err, c.err) << c.url.toStdString();
        if (c.status != 0) {
            EXPECT_EQ(testing::readTestFile(out), "earlier") << c.url.toStdString();
        } else {
            EXPECT_LT(QFileInfo(out).size(), 100000);
            // These two bytes open every gzip stream, so the body was stored packed, as the server
            // sent it.
            EXPECT_TRUE(testing::readTestFile(out).startsWith("\x1f\x8b"));
        }
    }
    // Partial files beside the target must be gone after success and failure alike. Hidden files
    // are included, since entryList leaves them out by default.
    EXPECT_EQ(QDir(dir.path()).entryList({u"out.bin.*"_s}, QDir::Files | QDir::Hidden),
              QStringList());

    // Without a limit of its own a download still has to fit the disk.
    setSetting(settingsPath(), u"Max Download MB"_s, 2147483647);
    testing::writeTestFile(out, "earlier");
    // 2147483647 is the largest value the setting can hold as a 32-bit number. It moves the size
    // limit out of the way, so that the check of free disk space is the one that refuses.
    const CliRun r = run({u"download"_s, server.url(u"/huge-length"_s), u"-o"_s, out});
    EXPECT_EQ(r.status, 3);
    // The rest of the message is left open because the free space differs between machines.
    EXPECT_TRUE(r.err.startsWith("Not enough free disk space for the download: "))
        << r.err.toStdString();
    EXPECT_EQ(testing::readTestFile(out), "earlier");
}

TEST_F(DownloadCommandTest, ASlowSteadyTransferIsNoTimeout) {
    // 500 bytes a second with a third of a three-second timeout between reads.
    const QString out = dir.filePath(u"steady.txt"_s);
    const CliRun r =
        run({u"download"_s, server.url(u"/steady"_s), u"--timeout"_s, u"3"_s, u"-o"_s, out});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // The whole body is compared, so a transfer cut short during a pause fails here even if it
    // ended with status 0.
    EXPECT_EQ(testing::readTestFile(out), QByteArray(1000, 's'));
}

TEST_F(DownloadCommandTest, AnHttpTimeoutOfNoneOrLessIsRaisedToTenSeconds) {
    // No --timeout is given, so the stored setting decides. Both values must act like 10 seconds,
    // and a third of 10000 milliseconds is reported as 3333.
    for (const qint32 seconds : {0, -5}) {
        setSetting(settingsPath(), u"HTTP Timeout"_s, seconds);
        QProcess cli;
        cli.start(QStringLiteral(ZANTRY_CLI_PATH),
                  globals() + QStringList{u"download"_s, server.url(u"/silent"_s), u"-o"_s,
                                          dir.filePath(u"s.txt"_s)});
        ASSERT_TRUE(cli.waitForFinished(10000)) << seconds;
        EXPECT_EQ(cli.exitCode(), 3);
        EXPECT_EQ(cli.readAllStandardError(), "Operation timed out after 3333 milliseconds\n");
    }
}

TEST_F(DownloadCommandTest, FtpRefusesFoldersWrongSizesAndSilence) {
    testing::FtpTestServer ftp;
    QDir(ftp.root()).mkpath(u"sub"_s);
    testing::writeTestFile(QDir(ftp.root()).filePath(u"sub/list.txt"_s), "a.com\n");
    // The server announces 10 bytes for this name but sends all 24000, so the mismatch must be
    // noticed after the transfer has started.
    testing::writeTestFile(QDir(ftp.root()).filePath(u"understated.txt"_s), QByteArray(24000, 'u'));
    testing::writeTestFile(QDir(ftp.root()).filePath(u"silent.txt"_s), "never sent");
    const QString origin = u"ftp://127.0.0.1:"_s + QString::number(ftp.port());
    const QString out = dir.filePath(u"out.txt"_s);
    const QByteArray folder = "The address names a folder on the server, not a file.\n";
    // The address counts as a folder with a closing slash, and also when it has no path at all.
    const struct {
        QString url;
        QByteArray err;
    } cases[] = {
        {origin + u"/"_s, folder},
        {origin + u"/sub/"_s, folder},
        {origin, folder},
        {origin + u"/understated.txt"_s, "The server announced 10 bytes but sent 24000.\n"},
        {origin + u"/silent.txt"_s, "Operation timed out after 333 milliseconds\n"},
    };
    for (const auto& c : cases) {
        QElapsedTimer clock;
        clock.start();
        const CliRun r = run({u"download"_s, c.url, u"--timeout"_s, u"1"_s, u"-o"_s, out});
        // Bounds every case, not only the silent one, so that a refusal cannot hide a long wait.
        EXPECT_LT(clock.elapsed(), 4000) << c.url.toStdString();
        EXPECT_EQ(r.status, 3) << c.url.toStdString();
        EXPECT_EQ(r.err, c.err) << c.url.toStdString();
        // Nothing removes the file between rounds, because no case may create it.
        EXPECT_FALSE(QFile::exists(out)) << c.url.toStdString();
    }
}

TEST_F(DownloadCommandTest, TheCatalogOpensFastWhateverItsStoredCount) {
    // Written as the settings file holds them: 20,000 entries and a count far beyond them.
    QByteArray ini = "[Settings]\n\"Drop List URL Count\"=dword:7fffffff\n";
    constexpr int kEntries = 20000;
    for (int i = 0; i < kEntries; ++i) {
        ini += "\"DL-" + QByteArray::number(i) + "\"=\"List " + QByteArray::number(i) +
               ";http://127.0.0.1:9/" + QByteArray::number(i) + ";f" + QByteArray::number(i) +
               ".txt\"\n";
    }
    testing::writeTestFile(settingsPath(), ini);
    QProcess cli;
    cli.start(QStringLiteral(ZANTRY_CLI_PATH), globals() + QStringList{u"catalog"_s, u"list"_s});
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0);
    const QList<QByteArray> lines = cli.readAllStandardOutput().split('\n');
    // The 20000 stored entries, the 40 built-in ones and the empty piece after the final line end
    // make 20041.
    ASSERT_EQ(lines.size(), kEntries + 41);
    EXPECT_EQ(lines[0], "List 0\thttp://127.0.0.1:9/0\tf0.txt");
    // The last stored entry must still be there and in its place, so a reader that gives up early
    // is noticed.
    EXPECT_EQ(lines[kEntries - 1], "List 19999\thttp://127.0.0.1:9/19999\tf19999.txt");
}

}  // namespace
}  // namespace zantry::cli

/*
 * Checks the command line program from its arguments to its exit status, output and error text.
 * Most tests run the program inside the test process, through runCli or through CliApp::run with
 * input and output devices of their own. Those devices refuse reads or writes on purpose, so that
 * I/O failures can be produced at will. The fixture supplies a temporary directory and the global
 * options that keep settings and data inside it. The last test starts the built program instead,
 * to cover a real standard output.
 */
#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "cli/CliApp.h"
#include "cli/CliContext.h"
#include "project/ProjectDocument.h"
#include "project/ProjectFile.h"
#include "support/CliRunner.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {
namespace {

using testing::CliRun;
using testing::runCli;

// Compared for equality, line end included, so any further text on the error stream fails the
// test. The in-process runs and the real program must both give this text.
const QByteArray kStdoutFailure = "An unexpected error occurred while writing standard output.\n";

// Accepts `limit` bytes, then fails every write, as a full disk or a closed pipe does.
class FailingDevice : public QIODevice {
public:
    // The device opens itself, because QIODevice refuses writes until it is open.
    explicit FailingDevice(qint64 limit) : limit_(limit) { open(WriteOnly | Unbuffered); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override {
        // A write that would pass the limit is refused whole and leaves written_ as it was. With a
        // limit of 1, writing the six bytes of "a.com\n" gives 0 + 6 > 1 and so -1, while a single
        // byte goes through.
        if (written_ + size > limit_) {
            return -1;
        }
        written_ += size;
        return size;
    }

private:
    qint64 limit_;
    qint64 written_ = 0;
};

// A standard input whose first read fails.
class UnreadableDevice : public QIODevice {
public:
    UnreadableDevice() { open(ReadOnly | Unbuffered); }
    // Sequential like a pipe: there is no size or position to consult, so the failure can only
    // come from the read itself.
    bool isSequential() const override { return true; }

protected:
    // -1 reports an error; 0 would only say that no bytes are there at the moment.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override { return -1; }
};

// googletest builds a new fixture for each test, so settings and files left by one test are never
// seen by the next, and the directory goes away with the fixture.
class CliAppTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // Returns the full path, ready to be used as an argument. The file is closed, and so flushed,
    // by the time the caller has the path.
    QString write(const QString& name, const QByteArray& bytes) {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path(name);
    }
    // These have to come before the command's own words, since after the command they would be
    // taken as its arguments. Neither path is created here.
    QStringList globals() const {
        return {u"--settings"_s, path(u"s.ini"_s), u"--data-dir"_s, path(u"data"_s)};
    }
    // For output devices that the test supplies. What was written stays with that device, so the
    // returned CliRun has an empty out and only status and err mean anything.
    CliRun runInto(QIODevice& out, const QStringList& args, const QByteArray& stdinBytes = {}) {
        // QBuffer takes a pointer to a QByteArray it may change, hence the copy of the const
        // parameter.
        QByteArray inBytes = stdinBytes;
        QBuffer in(&inBytes);
        in.open(QIODevice::ReadOnly);
        QBuffer err;
        err.open(QIODevice::WriteOnly);
        const int status = CliApp().run(globals() + args, in, out, err);
        return {status, {}, err.data()};
    }

    QTemporaryDir dir;
};

TEST_F(CliAppTest, AFailedWriteOfTheResultExitsWithStatus3) {
    QString project;
    {
        // One list with one name is enough to give both forms of "project show" below something to
        // print. An empty string from saveProjectFile means success.
        ProjectDocument doc;
        DomainList list;
        list.append(u"x.com");
        doc.appendList(std::move(list));
        project = path(u"p.zntl"_s);
        ASSERT_EQ(saveProjectFile(doc, project), u"");
    }
    // Every entry has to print something, or the device would have nothing to refuse. The filter,
    // for example, keeps a.com from the input because the name starts with "a".
    const QStringList commands[] = {
        {u"lowercase"_s},
        {u"sort"_s, u"--by"_s, u"domain"_s},
        {u"filter"_s, u"--word-start"_s, u"a"_s},
        {u"project"_s, u"show"_s, project},
        {u"project"_s, u"show"_s, project, u"--list"_s, u"1"_s},
        {u"settings"_s, u"get"_s, u"Settings"_s, u"Run Count"_s, u"--int"_s},
        {u"punycode"_s, u"to-ascii"_s, u"b\u00FCcher.de"_s},
        {u"filtersets"_s, u"list"_s},
        {u"import"_s, u"-"_s},
        {u"--version"_s},
        {u"--help"_s},
        {u"dedupe"_s, u"--help"_s},
    };
    // Nothing gets through, or the first bytes do and the rest fail.
    for (const qint64 limit : {0, 1}) {
        for (const QStringList& args : commands) {
            // A new device for each run, because written_ adds up over the life of the device.
            FailingDevice out(limit);
            const CliRun r = runInto(out, args, "a.com\nb.com\n");
            EXPECT_EQ(r.status, kExitFileError) << limit << ' ' << args.join(u' ').toStdString();
            EXPECT_EQ(r.err, kStdoutFailure) << args.join(u' ').toStdString();
        }
    }
}

TEST_F(CliAppTest, AnOutputDeviceThatFailsExitsWithStatus3) {
    // Linux provides this device: it can be opened, but writing to it fails as on a full disk.
    if (!QFile::exists(u"/dev/full"_s)) {
        GTEST_SKIP() << "no /dev/full here";
    }
    const CliRun r = runCli({u"-o"_s, u"/dev/full"_s, u"lowercase"_s}, "a.com\n");
    EXPECT_EQ(r.status, kExitFileError);
    // The message names the file given with -o instead of standard output.
    EXPECT_EQ(r.err, "An unexpected error occurred while writing /dev/full.\n");
}

TEST_F(CliAppTest, AFailedReadOfAListExitsWithStatus3AndWritesNothing) {
    // Only the third command names this file. It reads its list from standard input through "-",
    // so the failed read must stop it before a project is written.
    const QString project = path(u"new.zntl"_s);
    const QStringList commands[] = {
        {u"lowercase"_s},
        {u"filter"_s},
        {u"project"_s, u"create"_s, project, u"--list"_s, u"-"_s},
    };
    for (const QStringList& args : commands) {
        UnreadableDevice in;
        QBuffer out;
        QBuffer err;
        out.open(QIODevice::WriteOnly);
        err.open(QIODevice::WriteOnly);
        const int status = CliApp().run(globals() + args, in, out, err);
        EXPECT_EQ(status, kExitFileError) << args.join(u' ').toStdString();
        EXPECT_EQ(err.data(), "An unexpected error occurred while reading standard input.\n");
        EXPECT_TRUE(out.data().isEmpty());
    }
    EXPECT_FALSE(QFile::exists(project));
}

// Global options stand before the command; after it every word is the command's.
TEST_F(CliAppTest, ArgumentsAfterTheCommandBelongToIt) {
    // The capital letter shows that the command really ran: "A.com" must come out as "a.com".
    const QString in = write(u"in.txt"_s, "A.com\n");
    const QString out = path(u"out.txt"_s);
    struct Case {
        QStringList args;
        QByteArray stdinBytes;
        int status;
        QByteArray out;
    };
    // After "--" the word --version is an input file name; no such file exists, which gives
    // kExitFileError and not the version text. Before the command the same word is a global
    // option, so the last case prints the version and lowercase never runs.
    const Case cases[] = {
        // A value option takes the next word even when it looks like an option.
        {{u"filter"_s, u"--word-start"_s, u"-h"_s, u"--min"_s, u"1"_s},
         "web.com\n-hx.com\n",
         0,
         "-hx.com\n"},
        {{u"settings"_s, u"set"_s, u"S"_s, u"K"_s, u"--version"_s}, {}, kExitUsage, ""},
        {{u"lowercase"_s, u"--allow-idn"_s}, {}, kExitUsage, ""},
        {{u"lowercase"_s, u"--settings"_s, u"x.ini"_s}, {}, kExitUsage, ""},
        {{u"lowercase"_s, u"-x"_s}, {}, kExitUsage, ""},
        // "--" ends the options; "-" is stdin.
        {{u"lowercase"_s, u"--"_s, u"--version"_s}, {}, kExitFileError, ""},
        {{u"lowercase"_s, u"-"_s}, "B.com\n", 0, "b.com\n"},
        {{u"lowercase"_s, in, u"-q"_s}, {}, 0, "a.com\n"},
        {{u"--version"_s, u"lowercase"_s}, {}, 0, "zantry-cli 3.0.0\n"},
    };
    for (const Case& c : cases) {
        const CliRun r = runCli(globals() + c.args, c.stdinBytes);
        EXPECT_EQ(r.status, c.status) << c.args.join(u' ').toStdString() << r.err.toStdString();
        EXPECT_EQ(r.out, c.out) << c.args.join(u' ').toStdString();
    }
    // Both places for -o work; after the command it wins over one before it.
    for (const QStringList& args :
         {QStringList{u"-o"_s, out, u"lowercase"_s, in},
          QStringList{u"lowercase"_s, in, u"--output"_s, out},
          QStringList{u"-o"_s, path(u"unused.txt"_s), u"lowercase"_s, u"-o"_s, out, in}}) {
        // Removes the result of the round before, so that the file read below can only come from
        // this run.
        QFile::remove(out);
        const CliRun r = runCli(globals() + args);
        EXPECT_EQ(r.status, 0) << args.join(u' ').toStdString() << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "a.com\n");
    }
    // The -o that loses must not even leave an empty file behind.
    EXPECT_FALSE(QFile::exists(path(u"unused.txt"_s)));
}

TEST_F(CliAppTest, UnknownOptionsAreNamedOnOneLine) {
    // The prefix tells which parser refused the word: the program's name before the command, the
    // command's name after it.
    const struct {
        QStringList args;
        QByteArray firstLine;
    } cases[] = {
        {{u"--bogus"_s, u"lowercase"_s}, "zantry-cli: unknown option '--bogus'."},
        {{u"lowercase"_s, u"--bogus"_s}, "lowercase: unknown option '--bogus'."},
        {{u"sort"_s, u"-z"_s}, "sort: unknown option '-z'."},
        {{u"sort"_s, u"--by"_s}, "sort: --by needs a value."},
    };
    for (const auto& c : cases) {
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.status, kExitUsage) << c.args.join(u' ').toStdString();
        // Only the first line is fixed; text after it may change freely. split() returns at least
        // one element, so first() is valid even when err is empty.
        EXPECT_EQ(r.err.split('\n').first(), c.firstLine);
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST_F(CliAppTest, EveryCommandHelpIsGeneratedFromItsOptions) {
    // The names are listed by hand, so a new command is covered only once it is added here.
    for (const QString& name :
         {u"project"_s, u"import"_s, u"lowercase"_s, u"remove-spaces"_s, u"remove-hyphens"_s,
          u"hyphenate"_s, u"dedupe"_s, u"sort"_s, u"filter"_s, u"filtersets"_s, u"batch"_s,
          u"settings"_s, u"punycode"_s}) {
        const CliRun r = runCli({name, u"-h"_s});
        EXPECT_EQ(r.status, 0) << name.toStdString();
        EXPECT_TRUE(r.out.startsWith("Usage: zantry-cli " + name.toUtf8() + " [options]"))
            << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("-o, --output <FILE>")) << name.toStdString();
        // Both ways of asking for help must print the same text.
        EXPECT_EQ(runCli({u"--help"_s, name}).out, r.out) << name.toStdString();
    }
    // The shared criteria flags appear wherever they are accepted.
    for (const QString& name : {u"filter"_s, u"filtersets"_s}) {
        EXPECT_TRUE(runCli({name, u"--help"_s}).out.contains("--ignore-anywhere <TEXT>"));
    }
    const CliRun overview = runCli({u"--help"_s});
    // The leading line end ties the name to the start of a line. The description starts 16
    // characters after the name does: nine letters and seven spaces.
    EXPECT_TRUE(overview.out.contains("\n  hyphenate       trim white space"));
}

// Here standard output is a real file descriptor of a separate process, which the devices above
// cannot stand in for.
TEST(ZantryCliBinary, AFullStandardOutputEndsInStatus3) {
    if (!QFile::exists(u"/dev/full"_s)) {
        GTEST_SKIP() << "no /dev/full here";
    }
    for (const QStringList& args : {QStringList{u"lowercase"_s}, QStringList{u"--version"_s}}) {
        QProcess proc;
        proc.setStandardOutputFile(u"/dev/full"_s);
        proc.start(QStringLiteral(ZANTRY_CLI_PATH), args);
        ASSERT_TRUE(proc.waitForStarted(30000));
        proc.write("A.com\nB.com\n");
        // Ends the input. lowercase reads a list from it and would otherwise wait for more until
        // the timeout.
        proc.closeWriteChannel();
        ASSERT_TRUE(proc.waitForFinished(30000));
        EXPECT_EQ(proc.exitCode(), kExitFileError) << args.join(u' ').toStdString();
        EXPECT_EQ(proc.readAllStandardError(), kStdoutFailure);
    }
}

}  // namespace
}  // namespace zantry::cli

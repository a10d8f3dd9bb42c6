/*
 * Runs the project and import commands on files in a temporary directory and checks the exit
 * status, stdout, stderr and what the project file then holds. The ProjectCommand tests call
 * runCli in process and look at the result through openProjectFile, a later show, or the raw
 * bytes. The ZantryCliBinary tests start the built program with QProcess, so its real pipes and
 * exit code are covered too. Status 2 stands for a refused command line or request, 3 for a file
 * error.
 */
#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "cli/CliApp.h"
#include "project/ProjectDocument.h"
#include "project/ProjectFile.h"
#include "support/CliRunner.h"
#include "support/TestFiles.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {
namespace {

using testing::CliRun;
using testing::runCli;

class ProjectCommand : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QString writeFile(const QString& name, const QByteArray& bytes) {
        return testing::writeTestFile(path(name), bytes);
    }
    QTemporaryDir dir;
};

TEST_F(ProjectCommand, CreateShowAndAdd) {
    // The third line holds a backslash and an n, which load as a line feed; the fourth holds two
    // backslashes, which load as one.
    const QString a =
        writeFile(u"a.txt"_s, "alpha.com\r\nbeta.net\nSplit Words\\n!\nback\\\\slash\n");
    const QString p = path(u"p.zntl"_s);
    // The lone dash takes the second list from stdin, whose text has no final line end and must
    // still give one entry.
    CliRun r = runCli({u"project"_s, u"create"_s, p, u"--list"_s, a, u"--list"_s, u"-"_s,
                       u"--source"_s, u"/data/drops.txt"_s},
                      "from-stdin.org");
    ASSERT_EQ(r.status, 0) << r.err.toStdString();

    ProjectDocument doc;
    ASSERT_EQ(openProjectFile(doc, p), u"");
    // These checks are fatal because the lines below dereference doc.list(0) and doc.list(1).
    ASSERT_EQ(doc.listCount(), 2);
    EXPECT_EQ(doc.list(0)->value(2), u"Split Words\n!");
    EXPECT_EQ(doc.list(0)->value(3), u"back\\slash");
    EXPECT_EQ(doc.list(1)->value(0), u"from-stdin.org");

    r = runCli({u"project"_s, u"show"_s, p});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "lists: 2\nList-001\t4\nList-002\t1\nsource: /data/drops.txt\n");

    // Entries come back with the same escapes they went in with.
    r = runCli({u"project"_s, u"show"_s, p, u"--list"_s, u"1"_s});
    // --list counts from 1 while doc.list counts from 0, so this is the list read from a.txt. The
    // CR LF after alpha.com comes back as a plain LF.
    EXPECT_EQ(r.out, "alpha.com\nbeta.net\nSplit Words\\n!\nback\\\\slash\n");

    r = runCli({u"project"_s, u"add"_s, p, u"--list"_s, u"-"_s}, "x.com\ny.com\n");
    EXPECT_EQ(r.status, 0);
    r = runCli({u"-o"_s, path(u"show.txt"_s), u"project"_s, u"show"_s, p});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.isEmpty());
    QFile shown(path(u"show.txt"_s));
    ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
    EXPECT_EQ(shown.readAll(),
              "lists: 3\nList-001\t4\nList-002\t1\nList-003\t2\nsource: /data/drops.txt\n");
}

// A project never holds more lists than the window opens: create, add and import --project
// refuse with the window's message and leave the file as it was.
TEST_F(ProjectCommand, ListsBeyondTheOpenListLimitAreRefused) {
    const QString a = writeFile(u"a.txt"_s, "a.com\n");
    const QString p = path(u"p.zntl"_s);
    QStringList create{u"project"_s, u"create"_s, p};
    // Fills the project to exactly kMaxListCount lists, so that one more list is the smallest step
    // over the limit.
    for (int i = 0; i < ProjectDocument::kMaxListCount; ++i) {
        create << u"--list"_s << a;
    }
    ASSERT_EQ(runCli(create).status, 0);
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray full = f.readAll();
    f.close();

    const QByteArray message = "You have too many open lists. Please remove some.\n";
    // The first command is the same create with one list too many, aimed at the existing project:
    // it must be refused before the old file is replaced.
    const QStringList refused[] = {
        create + QStringList{u"--list"_s, a},
        {u"project"_s, u"add"_s, p, u"--list"_s, a},
        {u"import"_s, u"--project"_s, p, a},
    };
    for (const QStringList& args : refused) {
        const CliRun r = runCli(args);
        EXPECT_EQ(r.status, 2) << args.mid(0, 2).join(u' ').toStdString();
        EXPECT_EQ(r.err, message);
        // f is opened and closed in each round so that it reads the file now at that path, even if
        // a save put a new one there.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), full);
        f.close();
    }
}

// Entries holding a line break or a backslash go through the list text and back unchanged;
// a CR LF line end is still only a line end.
TEST_F(ProjectCommand, EntriesWithLineBreaksSurviveTheListText) {
    const QString p = path(u"p.zntl"_s);
    // Escapes and real line ends are mixed here. The first entry ends in an escaped CR that
    // belongs to it, while the real CR after the second is part of the line end and is dropped. In
    // the fourth, two backslashes and an r must load as one backslash and the letter r, not as a
    // backslash and a CR.
    const QByteArray in = "ends in cr\\r\nmid\\rdle\r\nsplit\\nmark\nback\\\\r\ncrlf.com\r\n";
    ASSERT_EQ(runCli({u"project"_s, u"create"_s, p, u"--list"_s, u"-"_s}, in).status, 0);
    ProjectDocument doc;
    ASSERT_EQ(openProjectFile(doc, p), u"");
    const QStringList expected{u"ends in cr\r"_s, u"mid\rdle"_s, u"split\nmark"_s, u"back\\r"_s,
                               u"crlf.com"_s};
    ASSERT_EQ(doc.list(0)->count(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(doc.list(0)->value(i), expected[i]) << i;
    }
    const CliRun r = runCli({u"project"_s, u"show"_s, p, u"--list"_s, u"1"_s});
    EXPECT_EQ(r.out, "ends in cr\\r\nmid\\rdle\nsplit\\nmark\nback\\\\r\ncrlf.com\n");
}

TEST_F(ProjectCommand, UsageAndFileErrors) {
    const QString broken = writeFile(u"broken.zntl"_s, QByteArray::fromHex("0100ffff00000c00"));
    struct Case {
        QStringList args;
        int status;
        QByteArray errStart;
    };
    // A usage error wins over a bad file: show with "--list zero" on the broken file gives 2, not
    // 3. An empty errStart matches any text, so those cases rest on the check below that stderr
    // isn't empty.
    const Case cases[] = {
        {{u"project"_s, u"show"_s, broken}, 3, "Unexpected file format.\n"},
        {{u"project"_s, u"add"_s, broken, u"--list"_s, u"-"_s}, 3, "Unexpected file format.\n"},
        {{u"project"_s, u"show"_s, path(u"none.zntl"_s)}, 3, ""},
        {{u"project"_s, u"create"_s, path(u"x.zntl"_s), u"--list"_s, path(u"none.txt"_s)}, 3, ""},
        {{u"project"_s}, 2, ""},
        {{u"project"_s, u"explode"_s}, 2, ""},
        {{u"project"_s, u"show"_s}, 2, ""},
        {{u"project"_s, u"show"_s, broken, u"--list"_s, u"zero"_s}, 2, ""},
        {{u"project"_s, u"create"_s, path(u"y.zntl"_s), u"--list"_s}, 2, ""},
        {{u"nonsense"_s}, 2, ""},
        {{}, 2, ""},
    };
    for (const Case& c : cases) {
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.startsWith(c.errStart)) << r.err.toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
    // The failed add left the broken file as it was.
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray::fromHex("0100ffff00000c00"));
}

TEST(ZantryCliBinary, HelpVersionAndExitStatus) {
    QProcess proc;
    proc.start(QStringLiteral(ZANTRY_CLI_PATH), {u"--version"_s});
    ASSERT_TRUE(proc.waitForFinished(30000));
    EXPECT_EQ(proc.exitCode(), 0);
    EXPECT_TRUE(proc.readAllStandardOutput().startsWith("zantry-cli "));

    proc.start(QStringLiteral(ZANTRY_CLI_PATH), {u"project"_s, u"--help"_s});
    ASSERT_TRUE(proc.waitForFinished(30000));
    EXPECT_EQ(proc.exitCode(), 0);
    EXPECT_TRUE(proc.readAllStandardOutput().contains("project create"));

    QTemporaryDir dir;
    const QString p = dir.filePath(u"p.zntl"_s);
    proc.start(QStringLiteral(ZANTRY_CLI_PATH),
               {u"project"_s, u"create"_s, p, u"--list"_s, u"-"_s});
    ASSERT_TRUE(proc.waitForStarted());
    proc.write("one.com\ntwo.com\n");
    // Closing the channel gives the child the end of its stdin; without it the list read from the
    // dash would never end and the wait would time out.
    proc.closeWriteChannel();
    ASSERT_TRUE(proc.waitForFinished(30000));
    EXPECT_EQ(proc.exitCode(), 0);

    proc.start(QStringLiteral(ZANTRY_CLI_PATH), {u"project"_s, u"show"_s, p, u"--list"_s, u"1"_s});
    ASSERT_TRUE(proc.waitForFinished(30000));
    EXPECT_EQ(proc.readAllStandardOutput(), "one.com\ntwo.com\n");

    QFile broken(dir.filePath(u"b.zntl"_s));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray::fromHex("0300"));
    broken.close();
    proc.start(QStringLiteral(ZANTRY_CLI_PATH), {u"project"_s, u"show"_s, broken.fileName()});
    ASSERT_TRUE(proc.waitForFinished(30000));
    EXPECT_EQ(proc.exitCode(), 3);
    EXPECT_EQ(proc.readAllStandardError(), "Unexpected file format.\n");
}

// Only the program's own words reach stderr, never Qt's warnings to developers.
TEST(ZantryCliBinary, AnEmptyFileNameIsNamedWithoutQtWarnings) {
    QTemporaryDir dir;
    for (const QStringList& args :
         {QStringList{u"project"_s, u"show"_s, QString()}, QStringList{u"import"_s, QString()}}) {
        QProcess proc;
        // Settings and data directory point into dir, so the run doesn't depend on the user's own.
        // The whole of stderr is compared, so a single extra warning line fails the test.
        proc.start(QStringLiteral(ZANTRY_CLI_PATH),
                   QStringList{u"--settings"_s, dir.filePath(u"s.ini"_s), u"--data-dir"_s,
                               dir.filePath(u"data"_s)} +
                       args);
        ASSERT_TRUE(proc.waitForFinished(30000));
        EXPECT_EQ(proc.exitCode(), 3) << args.first().toStdString();
        EXPECT_EQ(proc.readAllStandardError(), "No file name was given.\n")
            << args.first().toStdString();
    }
}

}  // namespace
}  // namespace zantry::cli

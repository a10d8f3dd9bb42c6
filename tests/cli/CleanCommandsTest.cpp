/*
 * Tests the commands that clean up lists of domain names. Most runs go through runCli(), which
 * takes the arguments and the bytes of standard input and hands back the exit status and both
 * outputs. The last test starts the built program as a separate process, to see how it behaves
 * between real pipes.
 */
#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "cli/CliApp.h"
#include "support/CliRunner.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {
namespace {

using testing::CliRun;
using testing::runCli;

TEST(CleanCommands, EachCommandOnStdin) {
    struct Case {
        QString command;
        QByteArray in;
        QByteArray out;
    };
    // Lines may end in \r\n or \n, or the last one in nothing; each output line ends in \n. In the
    // hyphenate row, "  my site .test " is trimmed, loses the space before the dot and becomes
    // "my-site.test", while the two spaces in "a  b" give two hyphens. The bytes C3 89, a capital
    // letter outside ASCII, pass through lowercase unchanged.
    const Case cases[] = {
        // A split mark travels escaped and is processed like the rest of the entry.
        {u"lowercase"_s, "ABC.Test\r\n\xC3\x89\nSplit Words\\nMARK\nback\\\\SLASH",
         "abc.test\n\xC3\x89\nsplit words\\nmark\nback\\\\slash\n"},
        {u"remove-spaces"_s, " my site .com \ntab\tstays\n", "mysite.com\ntab\tstays\n"},
        {u"remove-hyphens"_s, "-my--site-.com\nx\\n-mark-\n", "mysite.com\nx\\nmark\n"},
        {u"hyphenate"_s, "  my site .test \na  b\n\tsplit me\\nmark two \n",
         "my-site.test\na--b\nsplit-me\\nmark-two\n"},
        {u"dedupe"_s, "b\nc\nb\nC\n", "b\nc\n"},
        {u"dedupe"_s, "\xEF\xBB\xBFzeta\nAlpha\nalpha\n", "alpha\nzeta\n"},
        {u"lowercase"_s, "", ""},
        // Files joined end to end leave each one's byte-order mark at the start of a line.
        {u"lowercase"_s,
         "a.com\n\xEF\xBB\xBF"
         "B.com\n",
         "a.com\nb.com\n"},
        {u"dedupe"_s,
         "b.com\n\xEF\xBB\xBF\xEF\xBB\xBF"
         "B.com\n",
         "b.com\n"},
    };
    for (const Case& c : cases) {
        const CliRun r = runCli({c.command}, c.in);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        // dedupe may keep either spelling of a case group; both cases above expect lower case.
        const QByteArray got = c.command == u"dedupe" ? r.out.toLower() : r.out;
        EXPECT_EQ(got, c.out) << c.command.toStdString() << ": " << c.in.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    }
}

TEST(CleanCommands, FilesOutputAndErrors) {
    QTemporaryDir dir;
    const QString in = dir.filePath(u"in.txt"_s);
    const QString out = dir.filePath(u"out.txt"_s);
    {
        QFile f(in);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // "B.com" and "b.COM" differ in case alone, so two of the three lines remain, in sorted
        // order.
        f.write("B.com\na.COM\nb.COM\n");
    }
    CliRun r = runCli({u"-o"_s, out, u"dedupe"_s, in});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // With -o the result goes to the file and nothing to standard output.
    EXPECT_TRUE(r.out.isEmpty());
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toLower(), "a.com\nb.com\n");

    struct Case {
        QStringList args;
        int status;
    };
    // Status 3 stands for a file that can't be read or written, and 2 for wrong arguments, such as
    // a second input file.
    const Case cases[] = {
        {{u"lowercase"_s, dir.filePath(u"missing.txt"_s)}, 3},
        {{u"-o"_s, dir.filePath(u"no/such/dir/out.txt"_s), u"lowercase"_s, in}, 3},
        {{u"hyphenate"_s, in, in}, 2},
        {{u"remove-spaces"_s, u"--chars"_s}, 2},
    };
    for (const Case& c : cases) {
        r = runCli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.join(u' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        // A failed command prints nothing on standard output, so the next program in a pipeline
        // gets no partial list.
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST(ZantryCliBinary, CleaningPipelineDrawsNoBarWhenStderrIsNotATerminal) {
    QProcess proc;
    proc.start(QStringLiteral(ZANTRY_CLI_PATH), {u"hyphenate"_s});
    ASSERT_TRUE(proc.waitForStarted(30000));
    proc.write(" Big Site .COM\nbig-site.com\n");
    // Ends the program's input. Without this it would go on waiting for more lines, and
    // waitForFinished() would time out after 30 seconds.
    proc.closeWriteChannel();
    ASSERT_TRUE(proc.waitForFinished(30000));
    EXPECT_EQ(proc.exitCode(), 0);
    // The results now differ in case alone, yet both stay: hyphenate neither changes case nor
    // drops duplicates.
    EXPECT_EQ(proc.readAllStandardOutput(), "Big-Site.COM\nbig-site.com\n");
    EXPECT_TRUE(proc.readAllStandardError().isEmpty());
}

}  // namespace
}  // namespace zantry::cli

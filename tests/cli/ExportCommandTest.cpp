/*
 * Checks that export prints a list without its marks and that export-source copies the rows of a
 * data file whose names are in the input. Names arrive on standard input unless a project list is
 * chosen. The helpers keep the settings file and every input file in one temporary directory, so a
 * project created by one call can be read by the next.
 */
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/CliRunner.h"
#include "support/TestFiles.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {
namespace {

using testing::CliRun;
using testing::runCli;
using testing::writeTestFile;

// Every call gets its own settings file, never the user's.
class ExportCliTest : public ::testing::Test {
protected:
    CliRun cli(QStringList args, const QByteArray& in = {}) {
        // The settings option goes first, so a test can begin its own arguments with another
        // global option such as --no-allow-idn.
        return runCli(QStringList{u"--settings"_s, dir.filePath(u"s.ini"_s)} + args, in);
    }
    QString file(const QString& name, const QByteArray& bytes) {
        return writeTestFile(dir.filePath(name), bytes);
    }

    QTemporaryDir dir;
};

TEST_F(ExportCliTest, ExportPrintsNamesWithoutMarks) {
    // The mark is the literal text \n! after the name; the doubled backslash in the source stands
    // for one character.
    const CliRun r = cli({u"export"_s}, "a.test\nb.test\\n!\n");
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "a.test\nb.test\n");
}

TEST_F(ExportCliTest, ExportsAListOfAProject) {
    const QString project = dir.filePath(u"p.zntl"_s);
    ASSERT_EQ(cli({u"project"_s, u"create"_s, project, u"--list"_s, file(u"1.txt"_s, "one.test\n"),
                   u"--list"_s, file(u"2.txt"_s, "two.test\\n!\n")})
                  .status,
              0);
    // Lists are numbered from 1, so with two lists 1 and 2 are valid while 0 and 3 are refused
    // below.
    EXPECT_EQ(cli({u"export"_s, u"--project"_s, project, u"--list"_s, u"2"_s}).out, "two.test\n");
    EXPECT_EQ(cli({u"export"_s, u"--project"_s, project, u"--list"_s, u"1"_s}).out, "one.test\n");

    for (const QStringList& args :
         {QStringList{u"export"_s, u"--list"_s, u"1"_s},
          QStringList{u"export"_s, u"--project"_s, project, u"--list"_s, u"0"_s},
          QStringList{u"export"_s, u"--project"_s, project, u"--list"_s, u"3"_s},
          QStringList{u"export"_s, u"--project"_s, project, u"list.txt"_s}}) {
        EXPECT_EQ(cli(args).status, 2) << args.join(u' ').toStdString();
    }
    // The command line is well formed here and only the file is absent, which gives 3 and not the
    // usage status 2.
    EXPECT_EQ(cli({u"export"_s, u"--project"_s, dir.filePath(u"gone.zntl"_s)}).status, 3);
}

TEST_F(ExportCliTest, ExportSourceCopiesTheRowsOfTheNames) {
    const QString data = file(u"drop.csv"_s, "domain,price\na.test,10\nb.test,20\n");
    const CliRun r = cli({u"export-source"_s, u"--source"_s, data}, "b.test\n");
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // The title row is copied ahead of the matching row.
    EXPECT_EQ(r.out, "domain,price\nb.test,20\n");

    // The slash rule follows the IDN switch of the call. The first line ends the titles.
    const QString web = file(u"web.csv"_s, "c.test\na.test/x,b.test\n");
    // By default the cell a.test/x does not match a.testx, and nothing is printed. With
    // --no-allow-idn the slash is ignored in the comparison, yet the row is copied with it.
    EXPECT_EQ(cli({u"export-source"_s, u"--source"_s, web}, "a.testx\n").out, "");
    EXPECT_EQ(cli({u"--no-allow-idn"_s, u"export-source"_s, u"--source"_s, web}, "a.testx\n").out,
              "a.test/x,b.test\n");
}

TEST_F(ExportCliTest, ExportSourceNeedsItsDataFile) {
    // Leaving out the option is a usage error, while naming a file that does not exist is a file
    // error.
    EXPECT_EQ(cli({u"export-source"_s}, "a.test\n").status, 2);
    const CliRun r =
        cli({u"export-source"_s, u"--source"_s, dir.filePath(u"gone.csv"_s)}, "a.test\n");
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.err.contains("was not found")) << r.err.toStdString();
}

}  // namespace
}  // namespace zantry::cli

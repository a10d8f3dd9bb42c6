/*
 * Runs the misspell command through runCli and checks its output, error text and exit status. The
 * fixture puts a temporary settings file ahead of every argument list, so stored settings and
 * command-line flags can be tested together. Small inputs pin the exact variants and their order,
 * and a 100,000-name list checks that nothing is lost in bulk output. The remaining tests cover
 * input that yields nothing, bad usage and a missing file.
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

// Every call gets its own settings file, never the user's.
class MisspellCliTest : public ::testing::Test {
protected:
    // Calls within one test share s.ini, so a "settings set" call changes what later calls do.
    // GoogleTest builds a new fixture for each test, so nothing carries over between tests.
    CliRun cli(QStringList args, const QByteArray& in = {}) {
        return runCli(QStringList{u"--settings"_s, dir.filePath(u"s.ini"_s)} + args, in);
    }

    QTemporaryDir dir;
};

TEST_F(MisspellCliTest, KindsFromSettingsAndFlags) {
    struct Case {
        QStringList args;
        QByteArray in;
        QByteArray out;
    };
    // Variants come out character by character, after the name itself. For "ab", the first
    // character gives b (missing), ba (swapped), aab (doubled) and its keyboard neighbours s, z, q
    // and w; then the second does the same. Only the part before the first dot changes, so
    // "news.co.uk" keeps ".co.uk". Names with no dot or nothing before it, and empty lines, yield
    // no output at all.
    const Case cases[] = {
        {{u"misspell"_s},
         "ab.com\nlocalhost\n",
         "ab.com\nb.com\nba.com\naab.com\nsb.com\nzb.com\nqb.com\nwb.com\na.com\nabb.com\n"
         "av.com\nan.com\nag.com\nah.com\n"},
        {{u"misspell"_s, u"--no-duplicate"_s, u"--no-qwerty"_s, u"--no-swapped"_s},
         "news.co.uk\r\n.com\n\n",
         "news.co.uk\news.co.uk\nnws.co.uk\nnes.co.uk\nnew.co.uk\n"},
        // Escaped marks and backslashes are read and written back as escapes.
        {{u"misspell"_s, u"--no-duplicate"_s, u"--no-qwerty"_s, u"--no-swapped"_s},
         "ab.com\\n!\nx\\\\y.com\n",
         "ab.com\\n!\nb.com\\n!\na.com\\n!\nx\\\\y.com\n\\\\y.com\nx\\\\.com\n"},
        {{u"misspell"_s, u"--no-missing"_s, u"--no-duplicate"_s, u"--no-qwerty"_s,
          u"--no-swapped"_s, u"--hyphen"_s, u"--vowel-swap"_s},
         "ab.com\n",
         "ab.com\neb.com\nib.com\nob.com\nub.com\na-b.com\n"},
        {{u"misspell"_s, u"--no-missing"_s, u"--no-duplicate"_s, u"--no-qwerty"_s,
          u"--no-swapped"_s, u"--lookalike"_s},
         "co.io\n",
         "co.io\n\xD1\x81o.io\nc0.io\nc\xD0\xBE.io\n"},
    };
    for (const Case& c : cases) {
        const CliRun r = cli(c.args, c.in);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, c.out) << c.args.join(u' ').toStdString();
    }

    ASSERT_EQ(cli({u"settings"_s, u"set"_s, u"Settings"_s, u"Misspell Qwerty Chars"_s, u"0"_s,
                   u"--int"_s})
                  .status,
              0);
    ASSERT_EQ(
        cli({u"settings"_s, u"set"_s, u"Settings"_s, u"Misspell Hyphens"_s, u"1"_s, u"--int"_s})
            .status,
        0);
    // Neither --no-qwerty nor --hyphen is passed here, so the missing neighbours and the added
    // a-b.com can only come from the two stored settings.
    EXPECT_EQ(cli({u"misspell"_s, u"--no-missing"_s, u"--no-duplicate"_s}, "ab.com\n").out,
              "ab.com\nba.com\na-b.com\n");
}

TEST_F(MisspellCliTest, StreamsLongListsWhole) {
    QByteArray in;
    for (int i = 0; i < 100000; ++i) {
        in += "n" + QByteArray::number(i) + ".com\n";
    }
    const QString out = dir.filePath(u"out.txt"_s);
    const CliRun r =
        cli({u"misspell"_s, u"--no-swapped"_s, u"--no-duplicate"_s, u"--no-qwerty"_s, u"-o"_s, out},
            in);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QByteArray written = testing::readTestFile(out);
    // Each name n<i> of k characters gives itself and k missing-character variants.
    qsizetype expected = 0;
    // For example, n7 gives three lines: n7.com, 7.com and n.com. Over all the names the sum is
    // 688,890.
    for (int i = 0; i < 100000; ++i) {
        expected += 1 + 1 + QByteArray::number(i).size();
    }
    EXPECT_EQ(written.count('\n'), expected);
    // Dropping any of the five nines gives the same name, and repeats are kept, hence five equal
    // lines at the end.
    EXPECT_TRUE(
        written.endsWith("n99999.com\n99999.com\nn9999.com\nn9999.com\nn9999.com\n"
                         "n9999.com\nn9999.com\n"));
}

TEST_F(MisspellCliTest, NoOutputIsSaidOnStderr) {
    // Neither line has a name part to alter; an empty result is reported but still counts as
    // success.
    const CliRun r = cli({u"misspell"_s}, "localhost\n.com\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "Output is empty.\n");
}

TEST_F(MisspellCliTest, WrongUsageAndMissingFiles) {
    // Contradictory flags and a second input file are usage errors (2), while an input that can't
    // be found is a file error (3).
    EXPECT_EQ(cli({u"misspell"_s, u"--qwerty"_s, u"--no-qwerty"_s}, "a.com\n").status, 2);
    EXPECT_EQ(cli({u"misspell"_s, u"a.txt"_s, u"b.txt"_s}).status, 2);
    const CliRun r = cli({u"misspell"_s, dir.filePath(u"gone.txt"_s)});
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.err.contains("was not found")) << r.err.toStdString();
}

}  // namespace
}  // namespace zantry::cli

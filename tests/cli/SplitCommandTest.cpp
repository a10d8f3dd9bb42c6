#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/CliRunner.h"
#include "support/TestFiles.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

class SplitCommandTest : public ::testing::Test {
protected:
    testing::CliRun split(QStringList args, const QByteArray& in) {
        return testing::runCli(QStringList{u"--settings"_s, settings, u"split"_s} + args, in);
    }
    testing::CliRun dict(QStringList args) {
        return testing::runCli(QStringList{u"--settings"_s, settings, u"dict"_s} + args);
    }

    QTemporaryDir dir;
    QString settings = dir.filePath(u"settings.ini"_s);
};

TEST_F(SplitCommandTest, FlagsOverrideTheStoredOptions) {
    const QByteArray names = "bestcarinsurance.com\nqqqzzxq.net\nred-car.CO.uk\\n!\n";
    struct Case {
        QStringList args;
        QByteArray out;
    };
    const Case cases[] = {
        {{}, "Best Car Insurance .com\nQqqzzxq .net\\n!\nRed Car .CO.uk\n"},
        {{u"--hide-unsplit"_s}, "Best Car Insurance .com\nRed Car .CO.uk\n"},
        {{u"--no-highlight"_s, u"--no-keywords"_s, u"--no-tld"_s},
         "BestCarInsurance\nQqqzzxq\nRedCar\n"},
        {{u"--max-words"_s, u"2"_s, u"--sort"_s, u"desc"_s},
         "Best Car Insurance .com\\n!\nRed Car .CO.uk\nQqqzzxq .net\\n!\n"},
        {{u"--min-words"_s, u"3"_s, u"--hide-unsplit"_s}, "Best Car Insurance .com\n"},
    };
    for (const Case& c : cases) {
        const testing::CliRun run = split(c.args, names);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, c.out) << c.args.join(u' ').toStdString();
    }
}

TEST_F(SplitCommandTest, StoredSettingsApplyAndBadFlagsAreUsageErrors) {
    testing::runCli({u"--settings"_s, settings, u"settings"_s, u"set"_s, u"Settings"_s,
                     u"Show as Keywords"_s, u"0"_s, u"--int"_s});
    testing::runCli({u"--settings"_s, settings, u"settings"_s, u"set"_s, u"Settings"_s,
                     u"Dict Add Words"_s, u"qqqzzxq"_s});
    EXPECT_EQ(split({}, "qqqzzxq.net\n").out, "Qqqzzxq.net\n");
    for (const QStringList& bad :
         {QStringList{u"--min-words"_s, u"0"_s}, QStringList{u"--max-words"_s, u"6"_s},
          QStringList{u"--sort"_s, u"up"_s}, QStringList{u"a.txt"_s, u"b.txt"_s}}) {
        EXPECT_EQ(split(bad, {}).status, 2) << bad.join(u' ').toStdString();
    }
    EXPECT_EQ(split({dir.filePath(u"missing.txt"_s)}, {}).status, 3);
}

TEST_F(SplitCommandTest, ModeChoosesTheSplitterOverTheStoredOne) {
    const QByteArray names = "cheapflightsnow.com\nsimbagames.net\n";
    EXPECT_EQ(split({}, names).out, "Cheap Flight Snow .com\nSimbagames .net\\n!\n");
    const QByteArray ranked = "Cheap Flights Now .com\nSimba Games .net\\n!\n";
    EXPECT_EQ(split({u"--mode"_s, u"ranked"_s}, names).out, ranked);

    testing::runCli({u"--settings"_s, settings, u"settings"_s, u"set"_s, u"Settings"_s,
                     u"Split Mode"_s, u"1"_s, u"--int"_s});
    EXPECT_EQ(split({}, names).out, ranked);
    EXPECT_EQ(split({u"--mode"_s, u"documented"_s}, names).out,
              "Cheap Flight Snow .com\nSimbagames .net\\n!\n");
    const testing::CliRun bad = split({u"--mode"_s, u"fast"_s}, names);
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.out.isEmpty());
}

TEST_F(SplitCommandTest, DictLooksUpExportsAndCounts) {
    testing::CliRun run = dict({u"lookup"_s, u"Car"_s, u"usa"_s, u"qqqzzxq"_s});
    EXPECT_EQ(run.out, "Car\tword\nusa\tacronym\nqqqzzxq\tnot a word\n");

    run = dict({u"export"_s, u"phrases"_s});
    EXPECT_EQ(run.out, "in a box\ngifts idea\nwindows team\n");
    run = dict({u"export"_s, u"acronyms"_s});
    EXPECT_TRUE(run.out.startsWith("AI\nAPI\n")) << run.out.left(40).toStdString();

    testing::runCli({u"--settings"_s, settings, u"settings"_s, u"set"_s, u"Settings"_s,
                     u"Acronyms Dictionary"_s, u"None"_s});
    testing::runCli({u"--settings"_s, settings, u"settings"_s, u"set"_s, u"Settings"_s,
                     u"Dict Custom Splits"_s, u""_s});
    run = dict({u"info"_s});
    const QList<QByteArray> lines = run.out.split('\n');
    ASSERT_EQ(lines.size(), 5) << run.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith("words\t"));
    EXPECT_EQ(lines[1], "acronyms\t0");
    EXPECT_EQ(lines[2], "split keys\t0");
    EXPECT_EQ(lines[3], "split phrases\t0");
    EXPECT_EQ(dict({u"export"_s, u"colours"_s}).status, 2);
    EXPECT_EQ(dict({u"lookup"_s}).status, 2);
    EXPECT_EQ(dict({}).status, 2);
}

}  // namespace
}  // namespace zantry

/*
 * Tests the filtersets command against its store file, and the parsing of filter options on its
 * own. The command tests share state between runs only through the files in the temporary
 * directory: what one run saves or deletes, the next one lists or shows. Without a store file the
 * built-in sets are used. The last test skips the command and feeds a QCommandLineParser straight
 * to applyFilterCriteria.
 */
#include <QCommandLineParser>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "cli/FilterCriteriaOptions.h"
#include "support/CliRunner.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {
namespace {

using Result = testing::CliRun;

// The data directory is the temporary directory itself, so storePath() names the very file that
// the command reads and writes, and a test can check that it is absent or damage it.
class FilterSetsCommandTest : public ::testing::Test {
protected:
    Result run(const QStringList& args) {
        const QStringList global{u"--settings"_s, dir.filePath(u"zantry.ini"_s), u"--data-dir"_s,
                                 dir.path()};
        return testing::runCli(global + args);
    }
    QString storePath() const { return dir.filePath(u"filtersets.bin"_s); }

    QTemporaryDir dir;
};

// The list printed while no set has been saved or deleted; a new set is added after these.
const QByteArray kBuiltInList = "Default Work Set\nSimple COMs\nSimple COMs + Ending Words\n";

TEST_F(FilterSetsCommandTest, ListAndShowReadWithoutWriting) {
    Result r = run({u"filtersets"_s, u"list"_s});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, kBuiltInList);
    r = run({u"filtersets"_s, u"show"_s, u"Simple COMs + Ending Words"_s});
    EXPECT_EQ(r.status, 0);
    // Line breaks inside a value are printed as the visible text \r\n, so each field stays on one
    // line. The real line end follows: "com\\r\\n\n" is com, the four visible characters and a
    // newline.
    EXPECT_EQ(r.out,
              "Name: Simple COMs + Ending Words\n"
              "Min Domain length: 1\n"
              "Max Domain length: 20\n"
              "Exclude TLD Length: 1\n"
              "Filter On IDN: 0\n"
              "Unwanted Characters: 0123456789-\n"
              "Wanted TLDs: com\\r\\n\n"
              "Use Word At End: 1\n"
              "Word At End: web\\r\\nsite\\r\\nnet\\r\\n\n");
    // Listing and showing must not create the store.
    EXPECT_FALSE(QFile::exists(storePath()));
}

TEST_F(FilterSetsCommandTest, SaveStartsFromCurrentSettingsOrTheStoredSet) {
    ASSERT_EQ(
        run({u"settings"_s, u"set"_s, u"Settings"_s, u"Max Domain length"_s, u"30"_s, u"--int"_s})
            .status,
        0);
    // No set has this name yet, so the save starts from the current settings, which is where the
    // maximum of 30 comes from.
    Result r = run({u"filtersets"_s, u"save"_s, u"Mine"_s, u"--word-end"_s, u"shop"_s, u"--idn"_s,
                    u"none"_s, u"--exclude-tld-length"_s});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // Now the set exists, so the save starts from it and changes only the minimum. A minimum above
    // the maximum is accepted, and 200 reads back only if the stored byte is unsigned.
    r = run({u"filtersets"_s, u"save"_s, u"Mine"_s, u"--min"_s, u"200"_s});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    r = run({u"filtersets"_s, u"show"_s, u"Mine"_s});
    EXPECT_EQ(r.status, 0);
    // The newlines on both sides make each text match a whole line, so a value of 30 is not found
    // inside 300. The idn word none is shown as 2.
    for (const char* line :
         {"\nMin Domain length: 200\n", "\nMax Domain length: 30\n", "\nUse Word At End: 1\n",
          "\nWord At End: shop\n", "\nFilter On IDN: 2\n", "\nExclude TLD Length: 1\n",
          "\nUse Word At Start: 0\n"}) {
        EXPECT_TRUE(r.out.contains(line)) << line << r.out.toStdString();
    }
    EXPECT_EQ(run({u"filtersets"_s, u"list"_s}).out, kBuiltInList + "Mine\n");
}

TEST_F(FilterSetsCommandTest, DeleteAndErrors) {
    const struct {
        QStringList args;
        int status;
        // A null array, written {}, means the text is not checked, while "" demands that nothing
        // is printed.
        QByteArray err;
    } cases[] = {
        {{u"delete"_s, u"DEFAULT work set"_s}, 2, "Can't delete default set\n"},
        {{u"delete"_s, u"simple coms"_s}, 2, {}},
        {{u"show"_s, u"Nope"_s}, 2, {}},
        {{u"save"_s, u"X"_s, u"--idn"_s, u"some"_s}, 2, {}},
        {{u"save"_s, u"X"_s, u"--min"_s}, 2, {}},
        // A set keeps a length in one byte: 256 would read back as 0.
        {{u"save"_s, u"X"_s, u"--max"_s, u"256"_s},
         2,
         "filtersets save: Option --max needs a whole number from 0 to 255, not '256'.\n"
         "Try 'zantry-cli --help' for more information.\n"},
        {{u"save"_s, u"X"_s, u"--min"_s, u"-1"_s}, 2, {}},
        {{u"save"_s}, 2, {}},
        {{u"save"_s, QString()}, 2, {}},
        {{u"list"_s, u"extra"_s}, 2, {}},
        {{u"rename"_s}, 2, {}},
        {{u"delete"_s, u"Simple COMs"_s}, 0, ""},
    };
    for (const auto& c : cases) {
        const Result r = run(QStringList{u"filtersets"_s} + c.args);
        EXPECT_EQ(r.status, c.status) << c.args.join(u' ').toStdString();
        if (!c.err.isNull()) {
            EXPECT_EQ(r.err, c.err) << c.args.join(u' ').toStdString();
        }
    }
    // Only the deletion may have changed the store; none of the refused saves left a set named X.
    EXPECT_EQ(run({u"filtersets"_s, u"list"_s}).out,
              "Default Work Set\nSimple COMs + Ending Words\n");
}

TEST_F(FilterSetsCommandTest, MalformedStoreIsReportedAndKept) {
    {
        // The inner scope closes the file, so the bytes are written before the command reads them.
        QFile f(storePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("junk");
    }
    // Saving has to read the store first, so it fails just as listing does and must not replace
    // the file.
    for (const QStringList& args : {QStringList{u"list"_s}, QStringList{u"save"_s, u"New"_s}}) {
        const Result r = run(QStringList{u"filtersets"_s} + args);
        EXPECT_EQ(r.status, 3);
        EXPECT_TRUE(r.err.contains("cannot be read: Unexpected file format.")) << r.err.data();
    }
    QFile f(storePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "junk");
}

TEST(FilterCriteriaOptions, FlagsApplyInOrderAndLeaveOtherArguments) {
    QCommandLineParser parser;
    addFilterCriteriaOptions(parser);
    // An option that is not a filter criterion, to check that the functions under test leave it
    // alone.
    parser.addOption({u"set"_s, u"set"_s, u"NAME"_s});
    // The first item is taken as the program name and dropped, so in.txt is the only positional
    // argument left.
    ASSERT_TRUE(parser.parse({u"filter"_s,
                              u"in.txt"_s,
                              u"--min"_s,
                              u"3"_s,
                              u"--max"_s,
                              u"9"_s,
                              u"--no-exclude-tld-length"_s,
                              u"--unwanted"_s,
                              u"-"_s,
                              u"--tlds"_s,
                              u"com net"_s,
                              u"--repeated"_s,
                              u"--ignore-start"_s,
                              u"x"_s,
                              u"--word-anywhere"_s,
                              u"a"_s,
                              u"--ignore-end"_s,
                              u"z"_s,
                              u"--exact"_s,
                              u"--no-exact"_s,
                              u"--idn"_s,
                              u"only"_s,
                              u"--set"_s,
                              u"S"_s}))
        << parser.errorText().toStdString();
    FilterSettings v;
    // Starts as true so that --no-exclude-tld-length has something to change.
    bool exclude = true;
    // An empty result means success; otherwise it is the error text.
    EXPECT_EQ(applyFilterCriteria(parser, v, exclude), u"");
    EXPECT_EQ(firstFilterCriterion(parser), u"--min");
    EXPECT_EQ(parser.positionalArguments(), QStringList{u"in.txt"_s});
    EXPECT_EQ(parser.value(u"set"_s), u"S");
    FilterSettings expected;
    expected.minLength = 3;
    expected.maxLength = 9;
    expected.unwantedCharacters = u"-"_s;
    expected.wantedTlds = u"com net"_s;
    expected.repeatedCharCheck = 1;
    expected.ignoreAtStart = u"x"_s;
    // Giving a word also turns on its switch, for --ignore-start and --ignore-end as well as
    // --word-anywhere. The field exactMatch keeps its default here because --no-exact comes after
    // --exact.
    expected.useWordAtStart = 1;
    expected.wordAnywhere = u"a"_s;
    expected.useWordAnywhere = 1;
    expected.ignoreAtEnd = u"z"_s;
    expected.useWordAtEnd = 1;
    expected.idnMode = FilterSettings::ExtractOnlyIdns;
    EXPECT_EQ(v, expected);
    EXPECT_FALSE(exclude);

    // The same flag twice, and a pair in the other order: the last word counts.
    QCommandLineParser again;
    addFilterCriteriaOptions(again);
    ASSERT_TRUE(again.parse(
        {u"x"_s, u"--min"_s, u"4"_s, u"--no-exact"_s, u"--exact"_s, u"--min"_s, u"6"_s}));
    FilterSettings w;
    EXPECT_EQ(applyFilterCriteria(again, w, exclude), u"");
    EXPECT_EQ(w.minLength, 6);
    EXPECT_EQ(w.exactMatch, 1);

    for (const QStringList& bad :
         {QStringList{u"--max"_s, u"ten"_s}, QStringList{u"--idn"_s, u"ALL"_s}}) {
        QCommandLineParser p;
        addFilterCriteriaOptions(p);
        // The parser accepts any text as a value, so parsing succeeds and the bad value is found
        // only by applyFilterCriteria.
        ASSERT_TRUE(p.parse(QStringList{u"x"_s} + bad));
        FilterSettings z;
        EXPECT_FALSE(applyFilterCriteria(p, z, exclude).isEmpty()) << bad[0].toStdString();
    }
    QCommandLineParser missing;
    addFilterCriteriaOptions(missing);
    // A missing value, by contrast, is caught by the parser itself.
    EXPECT_FALSE(missing.parse({u"x"_s, u"--tlds"_s}));
}

}  // namespace
}  // namespace zantry::cli

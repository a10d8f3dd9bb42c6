/*
 * Checks the split and dict commands: how flags, stored settings and dictionaries shape their
 * output, and which status they give. The runs of a test share one settings file, named with
 * --settings, so a value stored by one run steers the later ones and the order of the calls
 * matters. Most runs go through runCli in process; the memory test starts the built program,
 * because its limit must bind a child process only.
 */
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

#include <sys/resource.h>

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

    void set(const QString& key, const QString& value) {
        ASSERT_EQ(testing::runCli({u"--settings"_s, settings, u"settings"_s, u"set"_s,
                                   u"Settings"_s, key, value})
                      .status,
                  0);
    }

    QTemporaryDir dir;
    // dir must be declared before settings, whose initializer calls dir.filePath: members are
    // initialized in the order of their declaration.
    QString settings = dir.filePath(u"settings.ini"_s);
};

TEST_F(SplitCommandTest, FlagsOverrideTheStoredOptions) {
    // The mark, an escaped line break and "!", is worked out anew: red-car comes in with it and
    // loses it, qqqzzxq gains it. With --max-words 2 the three words of Best Car Insurance are too
    // many, so that row is marked as well. With --min-words 3 and --hide-unsplit, Red Car has only
    // two words and is dropped.
    const QByteArray names = "bestcarinsurance.com\nqqqzzxq.net\nred-car.CO.uk\\n!\n";
    struct Case {
        QStringList args;
        QByteArray out;
        QByteArray err = {};
    };
    const Case cases[] = {
        {{}, "Best Car Insurance .com\nQqqzzxq .net\\n!\nRed Car .CO.uk\n"},
        {{u"--hide-unsplit"_s}, "Best Car Insurance .com\nRed Car .CO.uk\n"},
        {{u"--no-highlight"_s, u"--no-keywords"_s, u"--no-tld"_s},
         "BestCarInsurance\nQqqzzxq\nRedCar\n"},
        {{u"--max-words"_s, u"2"_s, u"--sort"_s, u"desc"_s},
         "Best Car Insurance .com\\n!\nRed Car .CO.uk\nQqqzzxq .net\\n!\n"},
        {{u"--min-words"_s, u"3"_s, u"--hide-unsplit"_s}, "Best Car Insurance .com\n"},
        // Every row dropped, streamed or sorted: the desktop's word on it goes to stderr.
        {{u"--min-words"_s, u"4"_s, u"--hide-unsplit"_s}, "", "Output is empty.\n"},
        {{u"--min-words"_s, u"4"_s, u"--hide-unsplit"_s, u"--sort"_s, u"asc"_s},
         "",
         "Output is empty.\n"},
    };
    for (const Case& c : cases) {
        const testing::CliRun run = split(c.args, names);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, c.out) << c.args.join(u' ').toStdString();
        EXPECT_EQ(run.err, c.err) << c.args.join(u' ').toStdString();
    }
}

TEST_F(SplitCommandTest, StoredSettingsApplyAndBadFlagsAreUsageErrors) {
    testing::runCli({u"--settings"_s, settings, u"settings"_s, u"set"_s, u"Settings"_s,
                     u"Show as Keywords"_s, u"0"_s, u"--int"_s});
    testing::runCli({u"--settings"_s, settings, u"settings"_s, u"set"_s, u"Settings"_s,
                     u"Dict Add Words"_s, u"qqqzzxq"_s});
    // In the test above the same name comes out with a space before .net and with the mark. Here
    // the added word is known, so the mark goes, and the keyword setting takes away the space.
    EXPECT_EQ(split({}, "qqqzzxq.net\n").out, "Qqqzzxq.net\n");
    // The two file names don't exist, yet they give 2 and not 3: too many names is a usage error
    // whatever the files are. The single missing file below gives 3.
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
    // The flag wins in both directions: with the ranked splitter now stored, --mode documented
    // brings back the first output.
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
    // Four lines that each end in a line feed split into five pieces, the last one empty. The size
    // is asserted before the pieces are indexed.
    ASSERT_EQ(lines.size(), 5) << run.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith("words\t"));
    EXPECT_EQ(lines[1], "acronyms\t0");
    EXPECT_EQ(lines[2], "split keys\t0");
    EXPECT_EQ(lines[3], "split phrases\t0");
    EXPECT_EQ(dict({u"export"_s, u"colours"_s}).status, 2);
    EXPECT_EQ(dict({u"lookup"_s}).status, 2);
    EXPECT_EQ(dict({}).status, 2);
}

// A custom dictionary saved by an editor that marks its encoding loads its words whatever the
// mark: UTF-8, UTF-16 little-endian or big-endian.
TEST_F(SplitCommandTest, ACustomDictionaryLoadsWhateverByteOrderMarkItHas) {
    const QString file = dir.filePath(u"mine.txt"_s);
    set(u"Main Dictionary"_s, u"Custom"_s);
    set(u"Main Custom Dictionary"_s, file);
    const QString words = u"zorblax\r\nquixel  # a comment\r\nstra\u00dfe\r\n"_s;
    // Writes each code unit byte by byte, so the result doesn't depend on the byte order of the
    // machine. The letter z is 0x007A: it becomes 7A 00 after the mark FF FE, and 00 7A after FE
    // FF.
    const auto utf16 = [&words](bool bigEndian) {
        QByteArray out = bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
        for (const QChar c : words) {
            const char hi = char(c.unicode() >> 8);
            const char lo = char(c.unicode() & 0xFF);
            out.append(bigEndian ? hi : lo).append(bigEndian ? lo : hi);
        }
        return out;
    };
    const std::pair<const char*, QByteArray> cases[] = {
        {"UTF-8", "\xEF\xBB\xBF" + words.toUtf8()},
        {"UTF-16LE", utf16(false)},
        {"UTF-16BE", utf16(true)},
    };
    for (const auto& [name, bytes] : cases) {
        testing::writeTestFile(file, bytes);
        // The expected text is broken before the e because a \x escape takes in every hex digit
        // that follows, and e is one.
        EXPECT_EQ(dict({u"lookup"_s, u"zorblax"_s, u"quixel"_s, u"stra\u00dfe"_s}).out,
                  "zorblax\tword\nquixel\tword\nstra\xC3\x9F"
                  "e\tword\n")
            << name;
    }
}

// A dictionary file of one 60 MB line, or of 16 MB of two words repeated, loads with 150 MB of
// address space: the line is never held whole, and memory follows the words kept, not the lines
// read.
TEST_F(SplitCommandTest, AHugeDictionaryFileLoadsInMemoryBoundedByItsWords) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer reserves more address space than the limit";
#endif
    // The other sources are turned off so that dog is known just when the huge file holds it.
    for (const char* source : {"Tech", "Places", "Names", "Acronyms", "Brands"}) {
        set(QString::fromLatin1(source) + u" Dictionary"_s, u"None"_s);
    }
    const QString file = dir.filePath(u"huge.txt"_s);
    set(u"Main Dictionary"_s, u"Custom"_s);
    set(u"Main Custom Dictionary"_s, file);
    // zorblax opens the file and quixel closes it, so finding both shows that reading went on past
    // the bulk to the end. The line feed before quixel ends the long line of x.
    const auto write = [&file](const QByteArray& head, const QByteArray& block, int blocks) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(head);
        for (int i = 0; i < blocks; ++i) {
            ASSERT_EQ(f.write(block), block.size());
        }
        f.write("\nquixel\n");
    };
    // Eight bytes repeated 131,072 times make a block of 1,048,576 bytes, and 16 blocks hold
    // 4,194,304 lines. The endless line is 60 blocks of that size, 62,914,560 bytes, which as
    // UTF-16 text would take about 126 MB of the 150.
    const QByteArray repeated = QByteArray("cat\ndog\n").repeated((1 << 20) / 8);
    for (const bool endless : {true, false}) {
        if (endless) {
            write("zorblax\n", QByteArray(1 << 20, 'x'), 60);
        } else {
            write("zorblax\n", repeated, 16);
        }
        QProcess proc;
        // The modifier runs in the child between fork and exec, so the limit holds for the program
        // and not for the test process.
        proc.setChildProcessModifier([] {
            const rlimit limit{150'000'000, 150'000'000};
            setrlimit(RLIMIT_AS, &limit);
        });
        proc.start(QStringLiteral(ZANTRY_CLI_PATH),
                   {u"--settings"_s, settings, u"dict"_s, u"lookup"_s, u"zorblax"_s, u"quixel"_s,
                    u"dog"_s});
        ASSERT_TRUE(proc.waitForFinished(60000));
        // The exit code means nothing after a crash, so the kind of exit is checked first.
        EXPECT_EQ(proc.exitStatus(), QProcess::NormalExit) << "endless " << endless;
        EXPECT_EQ(proc.exitCode(), 0)
            << "endless " << endless << ": " << proc.readAllStandardError().toStdString();
        EXPECT_EQ(proc.readAllStandardOutput(),
                  endless ? "zorblax\tword\nquixel\tword\ndog\tnot a word\n"
                          : "zorblax\tword\nquixel\tword\ndog\tword\n")
            << "endless " << endless;
    }
}

}  // namespace
}  // namespace zantry

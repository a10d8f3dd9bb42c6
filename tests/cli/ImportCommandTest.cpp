/*
 * Tests the import command, which picks domain names out of text, CSV, zone and ZIP files or stdin
 * and prints them or adds them to a project as a list. Most tests call it through runCli; the last
 * two start the built program, since they need a real output file or a memory limit on a separate
 * process. Both ways take their leading arguments from globals(), which keeps them on the
 * fixture's temporary settings and data directory.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include "cli/CliApp.h"
#include "project/ProjectDocument.h"
#include "project/ProjectFile.h"
#include "support/CliRunner.h"
#include "support/Gzip.h"
#include "support/TestFiles.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {
namespace {

using testing::CliRun;

// Runs against a throwaway settings store and data directory.
class ImportCommandTest : public ::testing::Test {
protected:
    // `before` goes before the command name, where the global options stand.
    CliRun run(const QStringList& args, const QByteArray& stdinBytes = {},
               const QStringList& before = {}) {
        // globals() ends with the command name, so `before` lands among the global options and
        // `args` behind "import". Anything added to globals() must stay in front of that name.
        return testing::runCli(before + globals() + args, stdinBytes);
    }
    QStringList globals() const {
        return {u"--settings"_s, dir.filePath(u"zantry.ini"_s), u"--data-dir"_s,
                dir.filePath(u"data"_s), u"import"_s};
    }
    QString write(const QString& name, const QByteArray& bytes) {
        return testing::writeTestFile(dir.filePath(name), bytes);
    }

    QTemporaryDir dir;
};

TEST_F(ImportCommandTest, PrintsTheNamesOfEveryFileInOrder) {
    const QString a = write(u"a.txt"_s, "A.com\r\nb.net\n");
    const QString none = write(u"none.txt"_s, "no names here\n");
    // Neither the header line nor the date may come out as a name; only c.org does.
    const QString csv = write(u"b.csv"_s, "domain,date\nc.org,2026-12-14\n");
    const CliRun r = run({a, none, csv});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "a.com\nb.net\nc.org\n");
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();

    EXPECT_EQ(run({none}).out, "");

    // Names leave in batches while a long import runs; none may be lost, doubled or reordered.
    QByteArray many;
    for (int i = 0; i < 4500; ++i) {
        many += "n" + QByteArray::number(i) + ".com\n";
    }
    // The generated names are already lower case and in order, so the input text doubles as the
    // expected output. The second file shows that its names follow the last batch of the first.
    const CliRun big = run({write(u"many.txt"_s, many), a});
    EXPECT_EQ(big.out, many + "a.com\nb.net\n");
}

// A zone file, named so or gzip'd, is read as the desktop import reads it: its delegated names,
// sorted and each once, not its lines as text.
TEST_F(ImportCommandTest, ZoneFilesGiveTheirDelegatedNamesAsTheDesktopImportDoes) {
    // zeta has two NS records, the second with a blank owner that repeats the one above, yet it is
    // listed once. ns1.zeta has only an address record, so it is no delegated name. alpha comes
    // last in the file and first in the output.
    const QByteArray zone =
        "$ORIGIN com.\n@ IN SOA a. b. 1 2 3 4 5\nzeta IN NS ns1.host.net.\n"
        "     IN NS ns2.host.net.\nns1.zeta IN A 192.0.2.1\nalpha IN NS ns1.host.net.\n";
    const QString plain = write(u"day.zone"_s, zone);
    // The name says .txt, so the zone has to be recognised without a .zone ending.
    const QString packed = write(u"day.txt.gz"_s, testing::gzipped(zone));
    for (const QString& path : {plain, packed}) {
        const CliRun r = run({path});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, "alpha.com\nzeta.com\n") << path.toStdString();
    }
}

TEST_F(ImportCommandTest, StdinIsTypedText) {
    const QByteArray typed = "a.com\nword\n";
    EXPECT_EQ(run({u"-"_s}, typed).out, "a.com\n");
    EXPECT_EQ(run({}, typed).out, "a.com\n");
    // "word" has no TLD and is dropped by default. --allow-words is a global option, so it goes in
    // front of the command name.
    const CliRun words = run({u"-"_s}, typed, {u"--allow-words"_s});
    EXPECT_EQ(words.status, 0) << words.err.toStdString();
    EXPECT_EQ(words.out, "a.com\nword\n");
}

TEST_F(ImportCommandTest, ProjectGetsANewListAndTheLastSourceThatYieldedNames) {
    const QString project = dir.filePath(u"p.zntl"_s);
    {
        ProjectDocument doc;
        DomainList list;
        list.append(u"x.com");
        doc.appendList(std::move(list));
        doc.setSourceDataPath(u"earlier.txt"_s);
        // Saving and opening return a message, and an empty one means success.
        ASSERT_EQ(saveProjectFile(doc, project), u"");
    }
    const QString a = write(u"a.txt"_s, "a.com\nb.net\n");
    const QString none = write(u"none.txt"_s, "nothing\n");
    // The file without names comes last on purpose: the source path must still be that of a.txt,
    // not of the last file read. Both files together make one new list, and nothing goes to
    // stdout.
    CliRun r = run({u"--project"_s, project, a, none});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());

    ProjectDocument doc;
    ASSERT_EQ(openProjectFile(doc, project), u"");
    ASSERT_EQ(doc.listCount(), 2);
    EXPECT_EQ(doc.list(0)->count(), 1);
    ASSERT_EQ(doc.list(1)->count(), 2);
    EXPECT_EQ(doc.list(1)->value(1), u"b.net");
    EXPECT_EQ(doc.sourceDataPath(), QDir::toNativeSeparators(a));

    // A file without names adds an empty list and leaves the source path.
    r = run({none, u"--project"_s, project});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    ASSERT_EQ(openProjectFile(doc, project), u"");
    // The same document is opened a second time. A count of 3 also shows that opening replaces its
    // lists; adding to them would give 2 + 3 = 5.
    EXPECT_EQ(doc.listCount(), 3);
    EXPECT_EQ(doc.sourceDataPath(), QDir::toNativeSeparators(a));
}

TEST_F(ImportCommandTest, UsageAndFileErrors) {
    const QString a = write(u"a.txt"_s, "a.com\n");
    const QString missing = dir.filePath(u"missing.txt"_s);
    const QString notProject = write(u"bad.zntl"_s, "not a project");
    const QString brokenZip = write(u"broken.zip"_s, "PK\x03\x04 cut short");
    struct Case {
        QStringList args;
        int status;
        QString err;  // the first line of stderr
    };
    // Status 2 stands for wrong usage and 3 for a file that cannot be used. In the first case
    // a.txt is good and comes first, yet its name must not be printed once the second file fails.
    const Case cases[] = {
        {{a, missing}, 3, QDir::toNativeSeparators(missing) + u" was not found."_s},
        {{dir.path()}, 3, QDir::toNativeSeparators(dir.path()) + u" is a folder, not a file."_s},
        {{u"--project"_s, notProject, a}, 3, u"Unexpected file format."_s},
        {{u"--project"_s}, 2, u"import: --project needs a value."_s},
        {{u"--list"_s, a}, 2, u"import: unknown option '--list'."_s},
        {{brokenZip, a},
         3,
         QDir::toNativeSeparators(brokenZip) + u" is not a ZIP archive, or it is damaged."_s},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        // Only the first line is compared, so further lines of a message do not matter here.
        EXPECT_EQ(QString::fromUtf8(r.err).section(u'\n', 0, 0), c.err);
    }
}

TEST_F(ImportCommandTest, RealProgramWritesTheOutputFile) {
    // A big file is recognised on two threads and its output handed to the disk as it grows.
    QByteArray big;
    QByteArray bigNames;
    // The loop is bounded by the size of the expected output, 12 MiB, which takes about 846,000
    // names. Each input line starts with a capital S, so the lower-casing is checked on every one
    // of them.
    for (int i = 0; bigNames.size() < 12 * 1024 * 1024; ++i) {
        const QByteArray name = "shop" + QByteArray::number(i) + ".com";
        big += "S" + name.mid(1) + ",2026-12-14,15,USD\n";
        bigNames += name + '\n';
    }
    const struct {
        QByteArray in;
        QByteArray out;
    } cases[] = {
        {"Name.com,2026-12-14,15,USD\nother.net,x\n", "name.com\nother.net\n"},
        {big, bigNames},
    };
    for (const auto& c : cases) {
        const QString csv = write(u"drop.csv"_s, c.in);
        const QString out = dir.filePath(u"out.txt"_s);
        QProcess proc;
        proc.start(QStringLiteral(ZANTRY_CLI_PATH),
                   globals() + QStringList{u"-q"_s, csv, u"-o"_s, out});
        ASSERT_TRUE(proc.waitForFinished(30000));
        EXPECT_EQ(proc.exitCode(), 0) << proc.readAllStandardError().toStdString();
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Compared inside EXPECT_TRUE so that a failure reports a size and does not print
        // megabytes of names.
        EXPECT_TRUE(f.readAll() == c.out) << "output of " << c.in.size() << " bytes differs";
    }
}

// A 100 MB line in a file or on stdin is imported by the real program with 150 MB of address
// space: the line is cut, never held whole.
TEST_F(ImportCommandTest, AnEndlessLineImportsInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer reserves more address space than the limit";
#endif
    const QString path = dir.filePath(u"endless.txt"_s);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a.com\n");
        // One hundred blocks of 1 MiB without a line feed make a single line of 104,857,600 bytes.
        // Held as UTF-16 it would need about 210 MB, more than the limit allows. The block scope
        // closes the file, so all of it is written before a child reads it.
        const QByteArray block(1 << 20, 'x');
        for (int i = 0; i < 100; ++i) {
            ASSERT_EQ(f.write(block), block.size());
        }
        f.write("\nname.com\n");
    }
    for (const bool fromStdin : {false, true}) {
        QProcess proc;
        // The modifier runs in the child before the program starts, so the limit binds the program
        // and not the test process.
        proc.setChildProcessModifier([] {
            const rlimit limit{150'000'000, 150'000'000};
            setrlimit(RLIMIT_AS, &limit);
        });
        if (fromStdin) {
            // The child reads the file directly as its stdin, so the 100 MB do not pass through
            // the test's own buffers.
            proc.setStandardInputFile(path);
        }
        proc.start(QStringLiteral(ZANTRY_CLI_PATH),
                   globals() + QStringList{u"-q"_s, fromStdin ? u"-"_s : path});
        ASSERT_TRUE(proc.waitForFinished(60000));
        EXPECT_EQ(proc.exitCode(), 0)
            << "stdin " << fromStdin << ": " << proc.readAllStandardError().toStdString();
        // One name stands before the long line and one after it, so reading has to pick up again
        // at the next line feed.
        EXPECT_EQ(proc.readAllStandardOutput(), "a.com\nname.com\n") << "stdin " << fromStdin;
    }
}

}  // namespace
}  // namespace zantry::cli

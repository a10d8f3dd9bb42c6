/*
 * Runs the zone and compare commands through runCli and checks the exit status, standard output
 * and error text of the runs. The fixture writes the inputs into a temporary directory, and the
 * resulting paths go into the argument lists. The tests cover reading names out of zone files
 * (plain, gzipped and hand-written), comparing two sources, and the split between status 2 for
 * wrong usage and status 3 for input that can't be read. Expected output is compared byte for
 * byte, so order, spelling and line ends count.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/CliRunner.h"
#include "support/Gzip.h"
#include "support/TestFiles.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {
namespace {

using testing::CliRun;
using testing::runCli;
using testing::writeTestFile;

// Two days of a small zone in the published form: "gone" drops, "fresh" is new.
const QByteArray kDay1 =
    "com.\t900\tin\tsoa\ta.gtld-servers.net. nstld.verisign-grs.com. 1 1800 900 604800 86400\n"
    "stay.com.\t172800\tin\tns\tns1.host.net.\n"
    "stay.com.\t172800\tin\tns\tns2.host.net.\n"
    "gone.com.\t172800\tin\tns\tns1.host.net.\n"
    "ns1.gone.com.\t172800\tin\ta\t192.0.2.1\n"
    "abc.com.\t172800\tin\tns\tns1.host.net.\n";
// Besides the dropped and the new name, stay.com loses a name server and abc.com gains a ds
// record. Neither may show up as a difference, because compare looks at names and not at their
// records.
const QByteArray kDay2 =
    "com.\t900\tin\tsoa\ta.gtld-servers.net. nstld.verisign-grs.com. 2 1800 900 604800 86400\n"
    "fresh.com.\t172800\tin\tns\tns1.host.net.\n"
    "stay.com.\t172800\tin\tns\tns1.host.net.\n"
    "abc.com.\t86400\tin\tds\t1 8 2 AB\n"
    "abc.com.\t172800\tin\tns\tns1.host.net.\n";

class ZoneCommands : public ::testing::Test {
protected:
    QString file(const QString& name, const QByteArray& bytes) {
        return writeTestFile(dir_.filePath(name), bytes);
    }
    // googletest builds a new fixture object for each test, so each test gets its own directory,
    // and QTemporaryDir deletes it with the fixture.
    QTemporaryDir dir_;
};

TEST_F(ZoneCommands, ZoneNamesPrintsTheDelegatedNamesSortedOnce) {
    // stay.com has two ns records but is printed once. com has just an soa record and ns1.gone.com
    // just an address, so neither counts as delegated.
    const QByteArray want = "abc.com\ngone.com\nstay.com\n";
    // The same three names in looser syntax: an soa spread over two lines, owners relative to
    // $ORIGIN, an indented line that belongs to the owner above it, a trailing comment, and ABC in
    // capitals that must come out as abc.com.
    const QByteArray handWritten =
        "$ORIGIN com.\n$TTL 1d\n@ IN SOA a. b. ( 1 2\n 3 4 5 )\nstay IN NS a.\n  IN NS b.\n"
        "gone 300 IN NS a. ; comment\nABC IN NS a.\n$INCLUDE more.zone\n";
    for (const QString& path :
         {file(u"day1.zone"_s, kDay1), file(u"day1.gz"_s, testing::gzipped(kDay1)),
          file(u"hand.txt"_s, handWritten)}) {
        const CliRun r = runCli({u"--no-allow-idn"_s, u"zone"_s, u"names"_s, path});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, want) << path.toStdString();
    }
    // Reads the hand.txt written by the loop above, so it has to stay after that loop. The notice
    // about $INCLUDE goes to the error stream while the names are still printed.
    const CliRun hand = runCli({u"zone"_s, u"names"_s, dir_.filePath(u"hand.txt"_s)});
    EXPECT_TRUE(hand.err.contains("$INCLUDE is not followed")) << hand.err.toStdString();
    EXPECT_EQ(hand.err.count("$INCLUDE"), 1);

    // No origin in the file: --origin supplies it.
    const QString bare = file(u"bare.zone"_s, "b.example. IN NS a.\na.example. IN NS a.\n");
    // Both owners end in a dot and are complete, yet the command still refuses the file without an
    // origin.
    const CliRun noOrigin = runCli({u"zone"_s, u"names"_s, bare});
    EXPECT_EQ(noOrigin.status, 3);
    EXPECT_TRUE(noOrigin.out.isEmpty());
    const CliRun origin = runCli({u"zone"_s, u"names"_s, bare, u"--origin"_s, u"example"_s});
    EXPECT_EQ(origin.out, "a.example\nb.example\n");
}

TEST_F(ZoneCommands, ATruncatedGzipIsAnErrorAndReplacesNoOutput) {
    // The many extra names make the packed file large, so that half of it still holds a good
    // amount of data before the stream breaks off.
    QByteArray big = kDay1;
    for (int i = 0; i < 100000; ++i) {
        big += "n" + QByteArray::number(i) + ".com.\t172800\tin\tns\tns1.host.net.\n";
    }
    const QByteArray packed = testing::gzipped(big);
    const QString cut = file(u"cut.zone.gz"_s, packed.first(packed.size() / 2));
    // Stands for the result of a former run; the failing command must leave these bytes as they
    // are.
    const QString out = file(u"out.txt"_s, "earlier result\n");
    const CliRun r = runCli({u"zone"_s, u"names"_s, cut, u"-o"_s, out});
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.err.contains("truncated")) << r.err.toStdString();
    EXPECT_EQ(testing::readTestFile(out), "earlier result\n");
    // The same packed bytes uncut succeed, which shows that the failure above comes from the cut,
    // here also with a 16M memory setting.
    const CliRun whole =
        runCli({u"zone"_s, u"names"_s, file(u"whole.gz"_s, packed), u"--memory"_s, u"16M"_s});
    EXPECT_EQ(whole.status, 0);
    // The 100000 generated names plus abc.com, gone.com and stay.com.
    EXPECT_EQ(whole.out.count('\n'), 100003);
}

TEST_F(ZoneCommands, CompareGivesDroppedAddedOrCommonNamesOfZonesListsAndProjects) {
    const QString day1 = file(u"day1.zone.gz"_s, testing::gzipped(kDay1));
    const QString day2 = file(u"day2.zone"_s, kDay2);
    const QString list = file(u"list.txt"_s, "STAY.com\nfresh.com\nother.com\n");
    // Lists in order are compared from their bytes, others sorted: the same results.
    const QString inOrder = file(u"in-order.txt"_s,
                                 "\xEF\xBB\xBF"
                                 "A.com\r\na.com\n\nb.com\nC.com");
    const QString alsoInOrder = file(u"also-in-order.txt"_s, "a.COM\nc.com\nd.com\n");
    const QString outOfOrder = file(u"out-of-order.txt"_s, "d.com\nb.com\nA.COM\n");
    const QString empty = file(u"empty.txt"_s, "");
    struct Case {
        QStringList args;
        QByteArray out;
    };
    // Names match without regard to case, and the spelling printed comes from the source that the
    // name is taken from. With --both that is the first one, so list against day2 gives STAY.com;
    // with --added it is the second, so a.COM keeps its capitals. The repeated A.com and a.com in
    // inOrder come out once, in the first spelling.
    const Case cases[] = {
        {{u"--dropped"_s, day1, day2}, "gone.com\n"},
        {{u"--added"_s, day1, day2}, "fresh.com\n"},
        {{u"--both"_s, day1, day2}, "abc.com\nstay.com\n"},
        {{u"--both"_s, list, day2}, "fresh.com\nSTAY.com\n"},
        {{u"--added"_s, day2, list, u"--memory"_s, u"16M"_s, u"--temp-dir"_s, dir_.path()},
         "other.com\n"},
        {{u"--dropped"_s, inOrder, alsoInOrder}, "b.com\n"},
        {{u"--both"_s, inOrder, alsoInOrder}, "A.com\nC.com\n"},
        {{u"--added"_s, inOrder, alsoInOrder}, "d.com\n"},
        {{u"--dropped"_s, outOfOrder, alsoInOrder}, "b.com\n"},
        {{u"--both"_s, inOrder, outOfOrder}, "A.com\nb.com\n"},
        {{u"--added"_s, empty, alsoInOrder}, "a.COM\nc.com\nd.com\n"},
        {{u"--dropped"_s, inOrder, day2}, "A.com\nb.com\nC.com\n"},
    };
    for (const Case& c : cases) {
        const CliRun r = runCli(QStringList{u"compare"_s} + c.args);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, c.out) << c.args.join(u' ').toStdString();
    }

    // List 1 of the project holds day2 and list 2 holds the plain list, in the order of the --list
    // options.
    const QString project = dir_.filePath(u"p.zntl"_s);
    ASSERT_EQ(
        runCli({u"project"_s, u"create"_s, project, u"--list"_s, day2, u"--list"_s, list}).status,
        0);
    // A project list against a zone file, and a list against itself.
    const CliRun p =
        runCli({u"compare"_s, u"--added"_s, u"--project"_s, project, u"--list"_s, u"2"_s, day1});
    EXPECT_EQ(p.status, 0) << p.err.toStdString();
    EXPECT_EQ(p.out, "abc.com\ngone.com\n");
    const QString out = dir_.filePath(u"dropped.txt"_s);
    const CliRun o = runCli({u"compare"_s, u"--dropped"_s, u"--project"_s, project, u"--list"_s,
                             u"2"_s, u"--list"_s, u"2"_s, u"-o"_s, out});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(testing::readTestFile(out), "");
}

TEST_F(ZoneCommands, WrongUsageIsStatusTwoAndAnUnreadableFileThree) {
    const QString day1 = file(u"day1.zone"_s, kDay1);
    // In order: no subcommand, no file, a memory size too small, one that is no number, a missing
    // temp directory, no compare mode, two modes at once, a single source, and --list without
    // --project.
    const QStringList usage[] = {
        {u"zone"_s, day1},
        {u"zone"_s, u"names"_s},
        {u"zone"_s, u"names"_s, day1, u"--memory"_s, u"1M"_s},
        {u"zone"_s, u"names"_s, day1, u"--memory"_s, u"lots"_s},
        {u"zone"_s, u"names"_s, day1, u"--temp-dir"_s, dir_.filePath(u"none"_s)},
        {u"compare"_s, day1, day1},
        {u"compare"_s, u"--added"_s, u"--dropped"_s, day1, day1},
        {u"compare"_s, u"--added"_s, day1},
        {u"compare"_s, u"--added"_s, u"--list"_s, u"1"_s, day1},
    };
    for (const QStringList& args : usage) {
        const CliRun r = runCli(args);
        EXPECT_EQ(r.status, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    // The arguments are well formed here and just the second file is absent, so the status is 3
    // and not 2.
    const CliRun missing =
        runCli({u"compare"_s, u"--added"_s, day1, dir_.filePath(u"missing.zone"_s)});
    EXPECT_EQ(missing.status, 3);
    EXPECT_FALSE(missing.err.isEmpty());
}

}  // namespace
}  // namespace zantry::cli

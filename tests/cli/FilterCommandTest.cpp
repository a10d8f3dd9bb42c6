/*
 * Drives the filter and batch commands through runCli and compares exit status, output text and
 * messages with exact expected bytes. The fixture puts the global options in front of each test's
 * arguments, so all calls of one test share one settings file and data directory, and a value
 * stored by one call is seen by the next. Unless a test passes other input, the commands read the
 * same five names, so each expected result can be worked out from that short list.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "cli/BatchCommand.h"
#include "cli/CliContext.h"
#include "support/CliRunner.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {
namespace {

using testing::CliRun;
using testing::runCli;

// Every call gets its own settings file and data directory, never the user's.
class FilterCommandTest : public ::testing::Test {
protected:
    CliRun cli(QStringList args, const QByteArray& in = kInput) {
        args = QStringList{u"--settings"_s, dir.filePath(u"s.ini"_s), u"--data-dir"_s,
                           dir.filePath(u"data"_s)} +
               args;
        return runCli(args, in);
    }
    // Stores the value through the settings command itself, so a later filter call reads it as a
    // user's stored setting. A failed ASSERT leaves only this helper; the calling test goes on.
    void setting(const QString& key, const QString& value, bool number = false) {
        QStringList args{u"settings"_s, u"set"_s, u"Settings"_s, key, value};
        if (number) {
            args.append(u"--int"_s);
        }
        ASSERT_EQ(cli(args).status, 0);
    }
    // The marker keeps a file that is absent apart from one that is empty, which the batch test
    // expects for a set that accepts nothing.
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Static because a default argument, as in cli(), cannot name a non-static member.
    static inline const QByteArray kInput =
        "web-site.com\nshop.com\nshop.net\nmy2.com\nwebweb.org\n";
    QTemporaryDir dir;
};

TEST_F(FilterCommandTest, CriteriaSetsAndPostFlags) {
    struct Case {
        QStringList args;
        QByteArray out;
        QByteArray err = {};  // what the desktop would say of the result
    };
    const QByteArray same =
        "Input and output lists are same!\n(All entries match the specified filter settings)\n";
    // With --exclude-tld-length, webweb.org counts as 6 and just meets --min 6. Without it the TLD
    // counts too: my2.com is 7 long and passes the default minimum of 5. An option given beside
    // --set replaces that value of the set, so "net" takes the place of its "com".
    const Case cases[] = {
        // Stored defaults: lengths 5..20 and nothing else.
        {{}, kInput, same},
        {{u"--min"_s, u"1"_s, u"--unwanted"_s, u"0123456789-"_s, u"--tlds"_s, u"com"_s},
         "shop.com\n"},
        {{u"--word-end"_s, u"web"_s, u"--exclude-tld-length"_s, u"--min"_s, u"6"_s},
         "webweb.org\n"},
        {{u"--set"_s, u"Simple COMs"_s}, "shop.com\n"},
        {{u"--set"_s, u"Simple COMs"_s, u"--tlds"_s, u"net"_s}, "shop.net\n"},
        {{u"--tlds"_s, u"com"_s, u"--strip-tlds"_s, u"--add-end"_s, u".net"_s, u"--add-start"_s,
          u"my"_s},
         "myweb-site.net\nmyshop.net\nmymy2.net\n"},
        {{u"--tlds"_s, u"xyz"_s}, "", "Output is empty.\n"},
    };
    for (const Case& c : cases) {
        const CliRun r = cli(QStringList{u"filter"_s} + c.args);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, c.out) << c.args.join(u' ').toStdString();
        EXPECT_EQ(r.err, c.err) << c.args.join(u' ').toStdString();
    }
}

TEST_F(FilterCommandTest, StoredSettingsAndPostOptionsApply) {
    setting(u"Wanted TLDs"_s, u"net"_s);
    setting(u"Use Add Word At Start"_s, u"1"_s, true);
    setting(u"Add Word At Start"_s, u"x"_s);
    const CliRun r = cli({u"filter"_s});
    EXPECT_EQ(r.out, "xshop.net\n");
}

// Plain ASCII lines are decided on their bytes and the others decoded; either way the kept
// entries come out in input order, in the list text's form, plain or rewritten.
TEST_F(FilterCommandTest, MixedLinesKeepTheirOrderAndForm) {
    // The literal is split after \xBC because the "c" that follows is a hex digit and would be
    // read as part of the escape.
    const QByteArray in =
        "Shop.COM\n"
        "\xEF\xBB\xBFmyshop.com\n"
        "web.com\n"
        "b\xC3\xBC"
        "cher-shop.de\n"
        "shop\\\\x.com\r\n"
        "SHOPPING.net\r\n"
        "shop\xC3.io\n"
        "last-shop.io";
    // Seven of the eight lines stay: only web.com lacks the word, which matches in either case.
    // The byte-order mark goes, CR LF becomes LF, the escaped backslash stays escaped, the stray
    // \xC3 becomes U+FFFD, and the last line gains a line feed.
    const QByteArray kept =
        "Shop.COM\nmyshop.com\nb\xC3\xBC"
        "cher-shop.de\nshop\\\\x.com\n"
        "SHOPPING.net\nshop\xEF\xBF\xBD.io\nlast-shop.io\n";
    const QStringList words{u"filter"_s, u"--min"_s, u"1"_s, u"--word-anywhere"_s, u"SHOP"_s};
    CliRun r = cli(words, in);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, kept);
    r = cli(words + QStringList{u"--add-start"_s, u"x"_s}, in);
    QByteArray rewritten = "x" + kept;
    // Each line feed gets an x behind it, also the last one, where no entry follows; chop removes
    // that one. "xa\nb\n" becomes "xa\nxb\nx" and then "xa\nxb\n".
    rewritten.replace("\n", "\nx");
    rewritten.chop(1);
    EXPECT_EQ(r.out, rewritten);
}

TEST_F(FilterCommandTest, UsageAndFileErrors) {
    EXPECT_EQ(cli({u"filter"_s, u"--set"_s, u"No Such Set"_s}).status, kExitUsage);
    EXPECT_EQ(cli({u"filter"_s, u"--bogus"_s}).status, kExitUsage);
    EXPECT_EQ(cli({u"filter"_s, u"--add-end"_s}).status, kExitUsage);
    EXPECT_EQ(cli({u"filter"_s, u"a.txt"_s, u"b.txt"_s}).status, kExitUsage);
    EXPECT_EQ(cli({u"filter"_s, dir.filePath(u"missing.txt"_s)}).status, kExitFileError);
}

TEST_F(FilterCommandTest, BatchWritesOneFilePerSet) {
    const QString out = dir.filePath(u"out"_s);
    const CliRun r = cli({u"batch"_s, u"--set"_s, u"Simple COMs"_s, u"--set"_s,
                          u"Simple COMs + Ending Words"_s, u"--output-dir"_s, out});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, "Output is empty.\n");  // the second set accepts nothing
    EXPECT_EQ(read(out + u"/Simple COMs.txt"_s), "shop.com\n");
    EXPECT_EQ(read(out + u"/Simple COMs + Ending Words.txt"_s), "");
    // The test never creates the folder, so batch has to make it.
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 2);
}

TEST_F(FilterCommandTest, BatchRefusesBeforeWritingAnything) {
    const QString out = dir.filePath(u"out"_s);
    for (const QString& set : {u"No Such Set"_s, u"../escape"_s, u"a/b"_s, u"a\\b"_s, u".hidden"_s,
                               u"tab\there"_s, u""_s}) {
        const CliRun r = cli(
            {u"batch"_s, u"--set"_s, u"Simple COMs"_s, u"--set"_s, set, u"--output-dir"_s, out});
        EXPECT_EQ(r.status, kExitUsage) << set.toStdString();
    }
    // The good set stands first in every call above, so a command that wrote as it went would have
    // left its file, and the folder, behind.
    EXPECT_FALSE(QDir(out).exists());
    EXPECT_EQ(cli({u"batch"_s, u"--set"_s, u"Simple COMs"_s}).status, kExitUsage);
    EXPECT_TRUE(isSafeOutputName(u"Simple COMs + Ending Words"_s));
}

}  // namespace
}  // namespace zantry::cli

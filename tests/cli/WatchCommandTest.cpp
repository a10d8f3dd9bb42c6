/*
 * Runs the watch command, which compares names with a list of brands and prints the name, brand,
 * kind and distance of each hit. The fixture writes the brand list before each test and keeps the
 * settings file in the same temporary directory. The tests cover the formats, several inputs saved
 * with -o, the refusals and the order of the hits; the last one feeds the built program through a
 * pipe.
 */
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/CliRunner.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {
namespace {

using testing::CliRun;
using testing::runCli;

class WatchCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The line with the hash sign is skipped, and a brand may stand with or without its
        // ending. Hits name the brand as it is written here.
        brands = write(u"brands.txt"_s, "# ours\npaypal.com\ngoogle\n");
    }
    // The file closes when f goes out of scope, so the bytes are written out before the caller
    // uses the path.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    CliRun cli(QStringList args, const QByteArray& in = {}) {
        return runCli(QStringList{u"--settings"_s, dir.filePath(u"s.ini"_s), u"watch"_s} + args,
                      in);
    }

    QTemporaryDir dir;
    QString brands;
};

TEST_F(WatchCliTest, PrintsEachHitInTheChosenFormat) {
    const QByteArray names =
        "paypal.com\npaypa1.com\nexample.org\ngogle.net\nsecure-paypal,login.com\n"
        "xn--ypal-43d9g.com\n";
    struct Case {
        QStringList args;
        QByteArray out;
    };
    // A name can fall to another kind when its first one isn't asked for: paypa1.com is a
    // homograph at 0 by default, but a typo at 1 under "combo,typo". The distance of a combo
    // counts the characters around the brand: "secure-" is 7 and ",login" is 6, which gives 13.
    // The comma in that name is why its CSV field is quoted.
    const Case cases[] = {
        {{},
         "paypa1.com\tpaypal.com\thomograph\t0\ngogle.net\tgoogle\ttypo\t1\n"
         "secure-paypal,login.com\tpaypal.com\tcombo\t13\n"
         "xn--ypal-43d9g.com\tpaypal.com\thomograph\t0\n"},
        {{u"--format"_s, u"csv"_s, u"--kinds"_s, u"combo,typo"_s},
         "name,brand,kind,distance\npaypa1.com,paypal.com,typo,1\ngogle.net,google,typo,1\n"
         "\"secure-paypal,login.com\",paypal.com,combo,13\n"},
        {{u"--format"_s, u"json"_s, u"--kinds"_s, u"typo"_s},
         "{\"brand\":\"paypal.com\",\"distance\":1,\"kind\":\"typo\",\"name\":\"paypa1.com\"}\n"
         "{\"brand\":\"google\",\"distance\":1,\"kind\":\"typo\",\"name\":\"gogle.net\"}\n"},
        {{u"--kinds"_s, u"all"_s, u"--long-distance"_s, u"0"_s},
         "paypa1.com\tpaypal.com\thomograph\t0\ngogle.net\tgoogle\ttypo\t1\n"
         "secure-paypal,login.com\tpaypal.com\tcombo\t13\n"
         "xn--ypal-43d9g.com\tpaypal.com\thomograph\t0\n"},
    };
    for (const Case& c : cases) {
        const CliRun r = cli(QStringList{u"--brands"_s, brands} + c.args, names);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, c.out) << c.args.join(u' ').toStdString();
    }
    // A header even when nothing imitates a brand.
    EXPECT_EQ(cli({u"--brands"_s, brands, u"--format"_s, u"csv"_s}, "example.org\n").out,
              "name,brand,kind,distance\n");
}

TEST_F(WatchCliTest, ScansSeveralListsIntoTheSafeSave) {
    const QString first = write(u"a.txt"_s, "paypl.com\n");
    const QString second = write(u"b.txt"_s, "googel.com\r\n");
    const QString out = write(u"out.txt"_s, "earlier\n");
    CliRun r =
        cli({u"--brands"_s, brands, first, u"-"_s, second, u"-o"_s, out}, "securepaypal.net\n");
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Hits follow the order of the arguments, with stdin in the place of the dash. googel.com has
    // two letters swapped, which counts as 1.
    EXPECT_EQ(f.readAll(),
              "paypl.com\tpaypal.com\ttypo\t1\nsecurepaypal.net\tpaypal.com\tcombo\t6\n"
              "googel.com\tgoogle\ttypo\t1\n");
    f.close();

    // A refusal leaves the earlier result as it was.
    r = cli({u"--brands"_s, brands, dir.filePath(u"missing.txt"_s), first, u"-o"_s, out});
    EXPECT_EQ(r.status, 3);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().left(9), "paypl.com");
}

TEST_F(WatchCliTest, RefusesWithAClearMessage) {
    const QString shortBrand = write(u"short.txt"_s, "paypal\nab\n");
    const QString empty = write(u"empty.txt"_s, "# nothing yet\n");
    struct Case {
        QStringList args;
        int status;
        QByteArray err;
    };
    const Case cases[] = {
        {{}, 2, "watch: --brands FILE is required.\n"},
        {{u"--brands"_s, brands, u"--kinds"_s, u"typo,lookalike"_s},
         2,
         "watch: unknown kind \"lookalike\"; the kinds are tld, homograph, typo, edit, split and "
         "combo.\n"},
        {{u"--brands"_s, brands, u"--format"_s, u"xml"_s},
         2,
         "watch: --format must be text, csv or json.\n"},
        {{u"--brands"_s, brands, u"--short-distance"_s, u"4"_s},
         2,
         "watch: --short-distance takes a number from 0 to 3.\n"},
        {{u"--brands"_s, shortBrand},
         3,
         "The brand \"ab\" on line 2 is shorter than 3 characters: it would match almost every "
         "name.\n"},
        {{u"--brands"_s, empty}, 3, "The brand list " + empty.toUtf8() + " holds no brand.\n"},
    };
    for (const Case& c : cases) {
        // This input would give a hit, so an empty stdout shows that the refusal came before any
        // result was printed.
        const CliRun r = cli(c.args, "paypl.com\n");
        EXPECT_EQ(r.status, c.status) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.err)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

// Plain lines are scanned on two threads a run at a time, other lines one by one: the hits
// still come in the order of the lines, across runs.
TEST_F(WatchCliTest, HitsKeepTheOrderOfTheLines) {
    QByteArray in;
    QByteArray expected;
    // i is a multiple of 9973 for 16 values, from 0 to 149595, and as 9973 is odd these alternate
    // between even and odd.
    for (int i = 0; i < 150000; ++i) {
        in += "name" + QByteArray::number(i) + ".com\n";
        if (i % 9973 == 0) {
            const QByteArray digits = QByteArray::number(i);
            // Odd values give a plain ASCII line and even ones a line that starts with two "ü", so
            // both ways of scanning have hits to keep in order.
            const QByteArray prefix = i % 2 ? "paypal-" : "\xC3\xBC\xC3\xBCpaypal";
            in += prefix + digits + ".com\n";
            // The distance counts characters, not bytes: paypal-9973 has a hyphen and 4 digits,
            // which is 5, and üüpaypal0 has two "ü" and 1 digit, which is 3.
            expected += prefix + digits + ".com\tpaypal.com\tcombo\t" +
                        QByteArray::number(digits.size() + 1 + (i % 2 == 0)) + "\n";
        }
    }
    const CliRun r = cli({u"--brands"_s, brands}, in);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, expected);
}

TEST_F(WatchCliTest, RealProgramStreamsAPipe) {
    QProcess proc;
    proc.start(QStringLiteral(ZANTRY_CLI_PATH),
               {u"--settings"_s, dir.filePath(u"s.ini"_s), u"watch"_s, u"--brands"_s, brands});
    ASSERT_TRUE(proc.waitForStarted());
    QByteArray in;
    // These lines come to 2,888,890 bytes and the one hit follows them, so the program has to read
    // its input to the end to find it.
    for (int i = 0; i < 200000; ++i) {
        in += "name" + QByteArray::number(i) + ".com\n";
    }
    in += "paypal-help.com\n";
    proc.write(in);
    // write only queues the bytes: they go out while waitForFinished runs, and the channel closes
    // once all are sent, which ends the child's input.
    proc.closeWriteChannel();
    ASSERT_TRUE(proc.waitForFinished(60000));
    EXPECT_EQ(proc.exitCode(), 0);
    EXPECT_EQ(proc.readAllStandardOutput(), "paypal-help.com\tpaypal.com\tcombo\t5\n");
}

}  // namespace
}  // namespace zantry::cli

/*
 * Feeds newline-separated lists to the sort command through runCli and compares the output byte
 * for byte, then checks that a bad command line ends with status 2 and no output.
 */
#include <gtest/gtest.h>

#include "support/CliRunner.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {
namespace {

using testing::CliRun;
using testing::runCli;

TEST(SortCommand, SortsAsTheListViewDoes) {
    struct Case {
        QStringList args;
        QByteArray in;
        QByteArray out;
    };
    // The doubled backslash puts a literal backslash and n inside an entry, so "Big Web Site\\n!"
    // is one entry with the mark "!". By words it counts three, after "Web Site" with two and
    // "website.com" with one.
    const Case cases[] = {
        {{u"sort"_s, u"--by"_s, u"words"_s},
         "Big Web Site\\n!\nwebsite.com\nWeb Site\n",
         "website.com\nWeb Site\nBig Web Site\\n!\n"},
        {{u"sort"_s, u"--by"_s, u"words"_s, u"--descending"_s},
         "website.com\nBig Web Site\nWeb Site\n",
         "Big Web Site\nWeb Site\nwebsite.com\n"},
        {{u"sort"_s, u"--by=domain"_s},
         "beta.com\nAlpha.com\ngamma.com\n",
         "Alpha.com\nbeta.com\ngamma.com\n"},
        {{u"sort"_s, u"--by"_s, u"domain"_s, u"--descending"_s},
         "beta.com\nAlpha.com\n",
         "beta.com\nAlpha.com\n"},
        {{u"sort"_s, u"--by"_s, u"split-status"_s},
         "plain.com\nShop\\n!\n",
         "Shop\\n!\nplain.com\n"},
    };
    for (const Case& c : cases) {
        const CliRun r = runCli(c.args, c.in);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, c.out) << c.args.join(u' ').toStdString();
    }
}

TEST(SortCommand, RefusesAMissingOrUnknownKey) {
    // Three separate refusals: no --by at all, a key that is not known, and a good key followed by
    // an unknown flag.
    for (const QStringList& args :
         {QStringList{u"sort"_s}, QStringList{u"sort"_s, u"--by"_s, u"length"_s},
          QStringList{u"sort"_s, u"--by"_s, u"words"_s, u"--fast"_s}}) {
        const CliRun r = runCli(args, "a.com\n");
        EXPECT_EQ(r.status, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

}  // namespace
}  // namespace zantry::cli

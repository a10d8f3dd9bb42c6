/*
 * Checks both directions of the punycode command, with names given as arguments and one result per
 * line in the same order, and its usage errors.
 */
#include <QBuffer>

#include <gtest/gtest.h>

#include "cli/CliApp.h"
#include "support/CliRunner.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {
namespace {

using testing::CliRun;
using testing::runCli;

TEST(PunycodeCommand, ConvertsEachNameOnItsOwnLine) {
    // The capital B comes out in lower case, plain ASCII names pass through unchanged, and a
    // character beyond the BMP is encoded as one code point.
    CliRun r = runCli(
        {u"punycode"_s, u"to-ascii"_s, u"B\u00FCcher.de"_s, u"example.com"_s, u"\U0001F4A9.la"_s});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "xn--bcher-kva.de\nexample.com\nxn--ls8h.la\n");

    r = runCli({u"punycode"_s, u"to-unicode"_s, u"xn--bcher-kva.de"_s, u"xn--ls8h.la"_s});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(r.out), u"b\u00FCcher.de\n\U0001F4A9.la\n"_s);
}

TEST(PunycodeCommand, UsageErrors) {
    // No direction, a direction without names, and an unknown direction: each must fail before
    // anything is printed.
    for (const QStringList& args :
         {QStringList{u"punycode"_s}, QStringList{u"punycode"_s, u"to-ascii"_s},
          QStringList{u"punycode"_s, u"sideways"_s, u"a.com"_s}}) {
        const CliRun r = runCli(args);
        EXPECT_EQ(r.status, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_FALSE(r.err.isEmpty());
    }
}

}  // namespace
}  // namespace zantry::cli

/*
 * Feeds brand lists to the parser, as one text and line by line, and compares the brands and the
 * refusal messages that come back. A successful parse leaves the error empty; one bad line costs
 * the whole list, so no brands are returned even when earlier lines were good.
 */
#include <gtest/gtest.h>

#include "watch/BrandList.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

TEST(BrandListTest, ReadsLabelsAndDomains) {
    QString error;
    const QList<Brand> brands = parseBrandList(
        u"# brands we hold\n"
        "PayPal.com\r\n"
        "\n"
        "  google   # the search one\n"
        "www.ebay.co.uk.\n"
        "xn--ypal-43d9g.com\n"
        "paypal.com\n"_s,
        error);
    EXPECT_EQ(error, QString());
    // Seven lines give four brands: the comment and the blank line are skipped, and the last
    // paypal.com repeats the first once case and carriage return are gone. The leading www, the
    // closing dot and the xn-- form are resolved too.
    const QList<Brand> expected = {{u"paypal"_s, u"com"_s},
                                   {u"google"_s, {}},
                                   {u"ebay"_s, u"co.uk"_s},
                                   {u"\u0440\u0430ypal"_s, u"com"_s}};
    EXPECT_EQ(brands, expected);
}

TEST(BrandListTest, RefusesWhatWouldFlood) {
    struct Case {
        QString text;
        QString error;
    };
    // Length is measured on the label, not the whole domain: x.com has five characters but is
    // refused for its one.
    const Case cases[] = {
        {u"paypal\nab\n"_s,
         u"The brand \"ab\" on line 2 is shorter than 3 characters: it would match almost every "
         "name."_s},
        {u"x.com"_s,
         u"The brand \"x\" on line 1 is shorter than 3 characters: it would match almost every "
         "name."_s},
        {u"pay pal\n"_s,
         u"Line 1 of the brand list is not a label or a domain name: \"pay pal\"."_s},
        {u"paypal..com"_s,
         u"Line 1 of the brand list is not a label or a domain name: \"paypal..com\"."_s},
        {u"http://paypal.com/"_s,
         u"Line 1 of the brand list is not a label or a domain name: \"http://paypal.com/\"."_s},
        {QString(64, u'a'),
         u"The brand on line 1 is longer than 63 characters, the longest a label can be."_s},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_TRUE(parseBrandList(c.text, error).isEmpty());
        EXPECT_EQ(error, c.error) << c.text.toStdString();
    }
}

TEST(BrandListTest, AMillionLinesAreRefusedAtTheLimit) {
    BrandListParser parser;
    bool accepted = true;
    qsizetype line = 0;
    // The step also runs after the refused call, so line ends as the number of calls: 100,000
    // accepted plus one refused.
    for (; accepted && line < 1000000; ++line) {
        accepted = parser.addLine(u"brand"_s + QString::number(line) + u".com"_s);
    }
    EXPECT_FALSE(accepted);
    EXPECT_EQ(line, BrandListParser::kMaxBrands + 1);
    EXPECT_EQ(parser.error(),
              u"The brand list holds more than 100,000 brands; watch for them in several runs."_s);
    // Repeats are no new brands and never reach the limit.
    BrandListParser repeats;
    // Twice the limit, so counting lines instead of distinct brands would fail here.
    for (int i = 0; i < 200000; ++i) {
        ASSERT_TRUE(repeats.addLine(u"paypal.com"));
    }
    EXPECT_EQ(repeats.brands().size(), 1);
}

}  // namespace
}  // namespace zantry

#include <gtest/gtest.h>

#include <random>

#include "watch/WatchIndex.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

std::unique_ptr<WatchIndex> indexOf(const QString& brandText, const WatchOptions& options = {}) {
    QString error;
    auto index = WatchIndex::build(parseBrandList(brandText, error), options, error);
    EXPECT_EQ(error, QString());
    return index;
}

// "brand kind distance" per hit, strongest first.
QStringList hitsOf(WatchIndex& index, const QString& name) {
    std::vector<WatchHit> hits;
    index.scan(name, hits);
    QStringList out;
    for (const WatchHit& h : hits) {
        out.append(index.brands()[h.brand].domain() + u' ' + watchKindName(h.kind) + u' ' +
                   QString::number(h.distance));
    }
    return out;
}

const QString kBrands =
    u"paypal.com\ngoogle\nebay.com\namazon.com\nmicrosoft.com\ncnn.com\nmail.ru\noffice.com\n"
    "list-manage.com\nadobe.com\n\u65E5\u672C\u90F5\u4FBF.jp\n"_s;

TEST(WatchIndexTest, EachKindOfImitation) {
    auto index = indexOf(kBrands);
    struct Case {
        QString name;
        QStringList hits;
    };
    const Case cases[] = {
        // The brand's own domain, and its label elsewhere while tld is off.
        {u"paypal.com"_s, {}},
        {u"PayPal.COM."_s, {}},
        {u"paypal.net"_s, {}},
        {u"login.paypal.com"_s, {}},
        {u"xyz.com"_s, {}},
        {u".com"_s, {}},
        {u""_s, {}},
        // Confusables: digits, Cyrillic (also as xn--), m drawn as rn.
        {u"paypa1.com"_s, {u"paypal.com homograph 0"_s}},
        {u"\u0440\u0430ypal.com"_s, {u"paypal.com homograph 0"_s}},
        {u"xn--ypal-43d9g.com"_s, {u"paypal.com homograph 0"_s}},
        {u"rnicrosoft.net"_s, {u"microsoft.com homograph 0"_s}},
        {u"rnicros0ftx.net"_s, {u"microsoft.com homograph 1"_s}},
        // Beyond UTS #39: a name wholly in Cyrillic (em, palochka), Latin letters with hooks
        // and small capitals, l for i, cl for d; but a word is no homograph (at most a typing
        // error).
        {u"\u043C\u0430\u0456\u04CF.ru"_s, {u"mail.ru homograph 0"_s}},
        {u"xn--80ax3fyx.ru"_s, {u"mail.ru homograph 0"_s}},
        {u"\u01A5aypal.com"_s, {u"paypal.com homograph 0"_s}},
        {u"\u1D0Dicrosoft.com"_s, {u"microsoft.com homograph 0"_s}},
        {u"rnlcrosoft.com"_s, {u"microsoft.com homograph 0"_s}},
        {u"aclobe.com"_s, {u"adobe.com homograph 0"_s}},
        {u"maii.ru"_s, {u"mail.ru homograph 0"_s}},
        {u"mall.ru"_s, {u"mail.ru typo 1"_s}},
        // The generator's typing errors, near and far.
        {u"paypl.com"_s, {u"paypal.com typo 1"_s}},
        {u"pyapal.org"_s, {u"paypal.com typo 1"_s}},
        {u"gooogle.com"_s, {u"google typo 1"_s}},
        {u"ebay1.com"_s, {u"ebay.com typo 1"_s}},
        {u"pay-pal.com"_s, {u"paypal.com typo 1"_s}},
        // Edits the generator does not make: two for long brands, one for short ones.
        {u"goxgle.com"_s, {u"google edit 1"_s}},
        {u"gxxgle.com"_s, {u"google edit 2"_s}},
        {u"ebxy.com"_s, {u"ebay.com edit 1"_s}},
        {u"exxy.com"_s, {}},
        // Hyphens and dots put in, the brand run into its TLD.
        {u"p-ay-pa-l.com"_s, {u"paypal.com split 3"_s}},
        {u"pay.pal.com"_s, {u"paypal.com split 1"_s}},
        {u"paypalcom-secure.net"_s, {u"paypal.com split 10"_s}},
        {u"secure-pay-pal-login.com"_s, {u"paypal.com split 3"_s}},
        {u"list-man.age.com"_s, {u"list-manage.com split 1"_s}},
        {u"l.ist-manage.com"_s, {u"list-manage.com split 1"_s}},
        {u"mailru-login.com"_s, {u"mail.ru split 8"_s}},
        // The brand inside a longer label.
        {u"paypal-login.com"_s, {u"paypal.com combo 6"_s}},
        {u"securepaypal.net"_s, {u"paypal.com combo 6"_s}},
        {u"paypal-ebay.com"_s, {u"paypal.com combo 5"_s, u"ebay.com combo 7"_s}},
        // A short brand inside a longer label beside one word, or set apart by hyphens.
        {u"mycnn.com"_s, {u"cnn.com combo 2"_s}},
        {u"cnnlogin.com"_s, {u"cnn.com combo 5"_s}},
        {u"cnn-xyzq.com"_s, {u"cnn.com combo 5"_s}},
        {u"cnnxyzq.com"_s, {}},
        {u"cnnlivenewsportal.com"_s, {}},
        // Four ideographs are no short brand.
        {u"\u65E5\u672C\u90F5\u4FBF\u30B5\u30DD\u30FC\u30C8.jp"_s,
         {u"\u65E5\u672C\u90F5\u4FBF.jp combo 4"_s}},
        // A brand that is an ordinary word: beside one word, under its own TLD, never inside a
        // longer word.
        {u"securemail.ru"_s, {u"mail.ru combo 6"_s}},
        {u"officelogin.com"_s, {u"office.com combo 5"_s}},
        {u"securemail.com"_s, {}},
        {u"maii.com"_s, {}},
        {u"fft-mail.ru"_s, {}},
        {u"theheadoffice.com"_s, {}},
        {u"officeholder.com"_s, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hitsOf(*index, c.name), c.hits) << c.name.toStdString();
    }
}

TEST(WatchIndexTest, KindsAndDistancesAreSettable) {
    WatchOptions options;
    options.set(WatchKind::Tld, true);
    options.longDistance = 1;
    auto index = indexOf(u"google.com\ngooogle.net\n"_s, options);
    // Strongest kind first: the other brand's label under another TLD beats a typing error.
    EXPECT_EQ(hitsOf(*index, u"gooogle.com"_s),
              QStringList({u"gooogle.net tld 0"_s, u"google.com typo 1"_s}));
    EXPECT_EQ(hitsOf(*index, u"google.com"_s), QStringList({u"gooogle.net typo 1"_s}));
    EXPECT_EQ(hitsOf(*index, u"gxxgle.com"_s), QStringList());

    WatchOptions comboOnly;
    comboOnly.kinds = {false, false, false, false, false, true};
    auto combos = indexOf(kBrands, comboOnly);
    EXPECT_EQ(hitsOf(*combos, u"paypa1.com"_s), QStringList());
    EXPECT_EQ(hitsOf(*combos, u"mypaypal.com"_s), QStringList({u"paypal.com combo 2"_s}));

    // Without typo, its near errors are still edits.
    WatchOptions noTypo;
    noTypo.set(WatchKind::Typo, false);
    EXPECT_EQ(hitsOf(*indexOf(kBrands, noTypo), u"paypl.com"_s),
              QStringList({u"paypal.com edit 1"_s}));

    // With no edits allowed, the typing errors one step away are still found.
    WatchOptions noEdits;
    noEdits.shortDistance = 0;
    noEdits.longDistance = 0;
    auto typos = indexOf(kBrands, noEdits);
    EXPECT_EQ(hitsOf(*typos, u"paypl.com"_s), QStringList({u"paypal.com typo 1"_s}));
    EXPECT_EQ(hitsOf(*typos, u"goxgle.com"_s), QStringList());

    QString error;
    WatchOptions far;
    far.longDistance = 4;
    EXPECT_EQ(WatchIndex::build({}, far, error), nullptr);
    EXPECT_EQ(error, u"The edit distance must be between 0 and 3."_s);
}

// The deletion index must find exactly the pairs a comparison of every name with every brand
// finds, but for ordinary words ("apply" is no edit of "apple").
TEST(WatchIndexTest, FindsWhatComparingEveryPairFinds) {
    const QString brands =
        u"paypal\ngoogle\nebay\namazon\nmicrosoft\nnetflix\napple\nfacebook\nabc\nxbox\n"_s;
    // The default distances, and the largest, where a name's deletions go three deep.
    for (const auto& [shortDistance, longDistance] : {std::pair{1, 2}, std::pair{3, 3}}) {
        WatchOptions options;
        options.shortDistance = shortDistance;
        options.longDistance = longDistance;
        auto index = indexOf(brands, options);
        std::mt19937 random(7);
        const QString alphabet = u"abcdefghijklmnopqrstuvwxyz-0"_s;
        const auto pick = [&](int n) { return int(random() % unsigned(n)); };
        for (int round = 0; round < 20000; ++round) {
            QString name = index->brands()[pick(int(index->brands().size()))].label;
            for (int edits = pick(4); edits > 0; --edits) {
                const int at = pick(int(name.size()) + 1);
                switch (pick(4)) {
                    case 0:
                        name.insert(at, alphabet[pick(int(alphabet.size()))]);
                        break;
                    case 1:
                        name.remove(std::min<qsizetype>(at, name.size() - 1), 1);
                        break;
                    case 2:
                        if (at + 1 < name.size()) {
                            std::swap(name[at], name[at + 1]);
                        }
                        break;
                    default:
                        if (at < name.size()) {
                            name[at] = alphabet[pick(int(alphabet.size()))];
                        }
                }
            }
            if (name.isEmpty() || name.startsWith(u'-')) {
                continue;
            }
            std::vector<WatchHit> hits;
            index->scan(name + u".com"_s, hits);
            for (qsizetype b = 0; b < index->brands().size(); ++b) {
                const QString& label = index->brands()[b].label;
                const int allowed = label.size() <= 5 ? shortDistance : longDistance;
                const int d = restrictedEditDistance(name, label, 8);
                const auto hit = std::find_if(hits.begin(), hits.end(),
                                              [&](const WatchHit& h) { return h.brand == b; });
                if (d >= 1 && d <= allowed && !isOrdinaryWord(name)) {
                    ASSERT_NE(hit, hits.end()) << name.toStdString() << " " << label.toStdString();
                    ASSERT_LE(hit->kind, WatchKind::Edit) << name.toStdString();
                }
                if (hit != hits.end() && isOrdinaryWord(name)) {
                    ASSERT_NE(hit->kind, WatchKind::Edit) << name.toStdString();
                }
                if (hit != hits.end() &&
                    (hit->kind == WatchKind::Edit || hit->kind == WatchKind::Typo)) {
                    ASSERT_EQ(hit->distance, d) << name.toStdString();
                }
            }
        }
    }
}

TEST(WatchIndexTest, EditDistanceCountsTranspositionsOnce) {
    struct Case {
        QString a;
        QString b;
        int distance;
    };
    const Case cases[] = {{u"paypal"_s, u"paypal"_s, 0}, {u"paypal"_s, u"pyapal"_s, 1},
                          {u"ca"_s, u"abc"_s, 3},        {u"google"_s, u"gogle"_s, 1},
                          {u""_s, u"abc"_s, 3},          {u"kitten"_s, u"sitting"_s, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(restrictedEditDistance(c.a, c.b, 8), c.distance) << c.a.toStdString();
        EXPECT_EQ(restrictedEditDistance(c.b, c.a, 8), c.distance) << c.a.toStdString();
        EXPECT_EQ(restrictedEditDistance(c.a, c.b, 1), std::min(c.distance, 2));
    }
}

TEST(WatchIndexTest, HostileInputStaysBounded) {
    auto index = indexOf(kBrands);
    const size_t memory = index->memoryUsage();
    std::vector<WatchHit> hits;
    // A line far longer than any name: still one linear pass, the brand inside still found.
    index->scan(QString(1 << 20, u'\u0430') + u"paypal.com"_s, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].kind, WatchKind::Combo);
    index->scan(QString(1 << 20, u'.'), hits);
    EXPECT_TRUE(hits.empty());
    index->scan(u"xn--.xn--zzzzzzzzzzzzzz-.com"_s, hits);
    EXPECT_EQ(index->memoryUsage(), memory);

    // Long brands at the largest distance: the deletions would pass the entry budget.
    QString brands;
    std::mt19937 random(32);
    for (int i = 0; i < 3000; ++i) {
        for (int k = 0; k < 45; ++k) {
            brands += QChar(u'a' + char16_t(random() % 26));
        }
        brands += u'\n';
    }
    WatchOptions wide;
    wide.longDistance = 3;
    wide.set(WatchKind::Typo, false);
    QString error;
    EXPECT_EQ(WatchIndex::build(parseBrandList(brands, error), wide, error), nullptr);
    EXPECT_EQ(error,
              u"The brand list is too large for the watch: fewer or shorter brands, or a smaller "
              "distance, would fit."_s);
}

}  // namespace
}  // namespace zantry

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "import/FtpFetch.h"
#include "import/HtmlEntities.h"
#include "support/LoopbackServer.h"
#include "support/TestFiles.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

TEST(HtmlEntitiesTest, ReplacesInTheListsOrder) {
    const struct {
        QString text;
        QString decoded;
    } cases[] = {
        {u"a\tb\rc\nd&nbsp;e"_s, u"a b c d e"_s},
        {u"&lt;b&gt; &amp; &quot;x&quot; &#39;y&apos;"_s, u"<b> & \"x\" 'y'"_s},
        // "&amp;" runs after "&lt;", so an escaped entity stays one.
        {u"&amp;lt;"_s, u"&lt;"_s},
        {u"&raquo; &#187; &#171; &copy; &#169; &reg;"_s, u"  \u00BB \u00AB \u00A9 \u00A9 \u00AE"_s},
        {u"&#149;&#8226;&#9679;&#0160;&#32;&#032;"_s, u"      "_s},
        {u"&#146;&#8216;&#8217;"_s, u"'''"_s},
        {u"\u00C2\u00A0x"_s, u"\u00A0x"_s},
        {u"&Uuml;&uuml;&euro;&szlig;&ouml;&Ouml;&auml;&Auml;"_s,
         u"\u00DC\u00FC\u20AC\u00DF\u00F6\u00D6\u00E4\u00C4"_s},
        {u"&#8220;&#8221;&#8212;&mdash;&#183;&#0183;"_s, u"\u201C\u201D\u2014\u2014\u00B7\u00B7"_s},
        {u"&#233;&#234;&#232;&#224;&#214;&#226;&#231;&#244;&#252;&#xFC;&#xF6;"_s,
         u"\u00E9\u00EA\u00E8\u00E0\u00D6\u00E2\u00E7\u00F4\u00FC\u00FC\u00F6"_s},
        // Entities are matched in their exact case.
        {u"&AMP; &NBSP;"_s, u"&AMP; &NBSP;"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeEntities(c.text), c.decoded) << c.text.toStdString();
    }
}

TEST(HtmlEntitiesTest, ExtractsBetweenMarkersFoundIgnoringCase) {
    EXPECT_EQ(extractBetween(u"FTP://me:p&amp;w@host/x", u"ftp://", u"@"), u"me:p&w"_s);
    EXPECT_EQ(extractBetween(u"<b>bold</B>", u"<b>", u"</b>"), u"bold"_s);
    EXPECT_EQ(extractBetween(u"abc", u"a", u"c"), u"b"_s);
    EXPECT_EQ(extractBetween(u"abc", u"x", u"c"), std::nullopt);
    EXPECT_EQ(extractBetween(u"abc", u"b", u"a"), std::nullopt);
}

TEST(FtpAddressTest, SplitsCredentialsServerAndPath) {
    const struct {
        QString address;
        FtpAddress parts;
    } cases[] = {
        {u"ftp://me:s%3Acret@host/dir/list.zip"_s,
         {u"me"_s, u"s%3Acret"_s, u"host"_s, u"/dir/list.zip"_s}},
        {u"ftp://me:a:b@host:2121/list.zip"_s, {u"me"_s, u"a:b"_s, u"host:2121"_s, u"/list.zip"_s}},
        {u"ftp://me:p&amp;w@host/x"_s, {u"me"_s, u"p&w"_s, u"host"_s, u"/x"_s}},
        {u"ftp://justname@host/x"_s, {QString(), QString(), u"host"_s, u"/x"_s}},
        {u"ftp://host:21/pub/a@b.txt"_s, {QString(), QString(), u"host:21"_s, u"/pub/a@b.txt"_s}},
    };
    for (const auto& c : cases) {
        const FtpAddress a = parseFtpAddress(c.address);
        EXPECT_EQ(a.user, c.parts.user) << c.address.toStdString();
        EXPECT_EQ(a.password, c.parts.password) << c.address.toStdString();
        EXPECT_EQ(a.server, c.parts.server) << c.address.toStdString();
        EXPECT_EQ(a.path, c.parts.path) << c.address.toStdString();
    }
}

TEST(FtpFetchTest, FetchesWithAndWithoutCredentialsAndNeverShowsThePassword) {
    testing::FtpTestServer server;
    const QByteArray bytes("alpha.com\r\nbeta.net\r\n\x00\xff", 23);
    testing::writeTestFile(QDir(server.root()).filePath(u"list.txt"_s), bytes);
    QTemporaryDir dir;
    const QString local = dir.filePath(u"list.txt"_s);
    const QString origin = u"127.0.0.1:"_s + QString::number(server.port());
    const struct {
        QString address;
        bool fetched;
        bool error;
    } cases[] = {
        {u"ftp://"_s + origin + u"/list.txt"_s, true, false},
        {u"ftp://zantry:s3cret@"_s + origin + u"/list.txt"_s, true, false},
        // Not on the server: nothing to show.
        {u"ftp://zantry:s3cret@"_s + origin + u"/gone.txt"_s, false, false},
        {u"ftp://zantry:wrong-Pa55@"_s + origin + u"/list.txt"_s, false, true},
    };
    for (const auto& c : cases) {
        QFile::remove(local);
        const FtpFetchResult r = ftpFetch(c.address, local, 6000);
        EXPECT_EQ(r.fetched, c.fetched) << c.address.toStdString();
        EXPECT_EQ(!r.errorText.isEmpty(), c.error) << r.errorText.toStdString();
        EXPECT_FALSE(r.errorText.contains(u"wrong-Pa55"_s)) << r.errorText.toStdString();
        EXPECT_EQ(testing::readTestFile(local), c.fetched ? bytes : QByteArray("<missing>"));
    }
}

TEST(FtpFetchTest, AFailedFetchKeepsThePreviousFile) {
    QTemporaryDir dir;
    const QString local = testing::writeTestFile(dir.filePath(u"list.txt"_s), "earlier\n");
    const FtpFetchResult r = ftpFetch(u"ftp://127.0.0.1:9/list.txt"_s, local, 3000);
    EXPECT_FALSE(r.fetched);
    EXPECT_FALSE(r.errorText.isEmpty());
    EXPECT_EQ(testing::readTestFile(local), "earlier\n");
}

}  // namespace
}  // namespace zantry

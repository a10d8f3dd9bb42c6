#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "import/run/TextImportRun.h"
#include "support/Gzip.h"
#include "support/ScriptedProject.h"
#include "support/TestFiles.h"
#include "zone/run/ZoneImportRun.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

using testing::ScriptedProject;

// A zone in the published form: one record a line, owners fully qualified, NS records of a
// name together, glue and DS records among them, an IDN.
QByteArray publishedZone(int extraNames = 0) {
    QByteArray z =
        "com.\t900\tin\tsoa\ta.gtld-servers.net. nstld.verisign-grs.com. 1 1800 900 604800 "
        "86400\ncom.\t172800\tin\tns\ta.gtld-servers.net.\n"
        "zeta.com.\t172800\tin\tns\tns1.host.net.\nzeta.com.\t172800\tin\tns\tns2.host.net.\n"
        "ns1.zeta.com.\t172800\tin\ta\t192.0.2.1\n"
        "xn--bcher-kva.com.\t172800\tin\tns\tns1.host.net.\n"
        "alpha.com.\t86400\tin\tds\t1 8 2 AB\nalpha.com.\t172800\tin\tns\tns1.host.net.\n";
    for (int i = 0; i < extraNames; ++i) {
        z += "n" + QByteArray::number(i) + ".com.\t172800\tin\tns\tns1.host.net.\n";
    }
    return z;
}

class ZoneImportRunTest : public ::testing::Test {
protected:
    QString file(const QString& name, const QByteArray& bytes) {
        return testing::writeTestFile(dir.filePath(name), bytes);
    }
    QTemporaryDir dir;
    ScriptedProject p;
};

TEST_F(ZoneImportRunTest, TheImportTellsZonesAndGzipFromTextAndReadsThemSortedOnce) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool allowIdn;
        QStringList want;
    };
    const QStringList published{u"alpha.com"_s, u"xn--bcher-kva.com"_s, u"zeta.com"_s};
    const Case cases[] = {
        {"pub.zone", publishedZone(), false, published},
        // The name alone says nothing here: the first records do.
        {"com.txt.gz", testing::gzipped(publishedZone()), false, published},
        {"com.txt", publishedZone(), true, {u"alpha.com"_s, u"b\u00fccher.com"_s, u"zeta.com"_s}},
        // A gzip'd list: its lines are recognised as the text import recognises them.
        {"drop.csv.gz",
         testing::gzipped("domain,price\nZeta.net,5\nbeta.net,1\nzeta.net,2\n"),
         false,
         {u"beta.net"_s, u"zeta.net"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedProject fresh;
        fresh.layer.setRecognition(false, c.allowIdn);
        const QString path = file(QString::fromLatin1(c.name), c.bytes);
        EXPECT_TRUE(isZoneImportPath(path));
        EXPECT_EQ(importLocalPath(fresh.layer, path), c.want.size());
        EXPECT_EQ(fresh.names(), c.want);
        EXPECT_EQ(fresh.doc.sourceDataPath(), path);
        EXPECT_TRUE(fresh.ui.messages.isEmpty()) << fresh.ui.messages.join(u'\n').toStdString();
        EXPECT_EQ(fresh.progress.script.closes, fresh.progress.script.creates);
    }
    // A list of names is no zone: the text import keeps its order.
    const QString list = file(u"list.txt"_s, "zeta.com\nalpha.com\n");
    EXPECT_FALSE(isZoneImportPath(list));
    importLocalPath(p.layer, list);
    EXPECT_EQ(p.names(), (QStringList{u"zeta.com"_s, u"alpha.com"_s}));
}

TEST_F(ZoneImportRunTest, AFailedRefusedOrCancelledReadAddsNothing) {
    p.layer.activeList()->append(u"kept.com"_s);
    const QByteArray packed = testing::gzipped(publishedZone(100000));
    const QString cut = file(u"cut.zone.gz"_s, packed.first(packed.size() / 2));
    EXPECT_EQ(importZoneFile(p.layer, cut), -1);
    ASSERT_EQ(p.ui.messages.size(), 1);
    EXPECT_TRUE(p.ui.messages[0].contains(u"truncated")) << p.ui.messages[0].toStdString();
    EXPECT_TRUE(p.ui.messages[0].contains(u"Nothing was imported."));
    EXPECT_EQ(p.names(), QStringList{u"kept.com"_s});

    // More names than a list may hold: refused early, with the way to the command line.
    kZoneImportMaxNamesSetting.set(p.settings, 1000);
    const QString big = file(u"big.zone.gz"_s, packed);
    EXPECT_EQ(importZoneFile(p.layer, big), -1);
    ASSERT_EQ(p.ui.messages.size(), 2);
    EXPECT_TRUE(p.ui.messages[1].contains(u"more than 1000 names"))
        << p.ui.messages[1].toStdString();
    EXPECT_TRUE(p.ui.messages[1].contains(u"zantry-cli zone names"));
    EXPECT_TRUE(p.ui.messages[1].contains(u"zantry-cli compare"));
    EXPECT_EQ(p.names(), QStringList{u"kept.com"_s});

    // Cancel after the first piece of the file is read, and while the sorted names move into
    // the list (the file is one piece: the report after it is the second).
    kZoneImportMaxNamesSetting.set(p.settings, 1000000);
    const QString small = file(u"small.zone"_s, publishedZone());
    for (int at : {2, 3}) {
        SCOPED_TRACE(at);
        p.progress.script.positions.clear();
        p.progress.script.cancelAtSetProgress = at;
        EXPECT_EQ(importZoneFile(p.layer, small), 0);
        EXPECT_EQ(p.progress.script.positions.size(), at);
        EXPECT_EQ(p.names(), QStringList{u"kept.com"_s});
        EXPECT_EQ(p.status.notes.value(p.status.notes.size() - 1),
                  u"The import was cancelled: nothing was imported."_s);
    }
    EXPECT_EQ(p.ui.messages.size(), 2);
    EXPECT_EQ(p.progress.script.closes, p.progress.script.creates);
    EXPECT_FALSE(p.doc.isModified());

    // The whole file after all of that: appended behind what the list held.
    p.progress.script.cancelAtSetProgress = 0;
    EXPECT_EQ(importZoneFile(p.layer, big), 100003);
    EXPECT_EQ(p.layer.activeList()->count(), 100004);
    EXPECT_EQ(p.layer.activeList()->value(1), u"alpha.com"_s);
}

TEST_F(ZoneImportRunTest, IncludeAndSkippedLinesAreToldOnceInTheStatus) {
    const QString hand = file(u"hand.zone"_s,
                              "$ORIGIN example.\n$TTL 1h\n@ IN SOA ns. admin. ( 1 ; serial\n"
                              "  7200 3600 1209600 300 )\n@ IN NS ns.other.\n"
                              "shop IN NS ns1.other.\n     IN NS ns2.other.\n"
                              "$INCLUDE more.zone\nthis is not a record\n"
                              "Blog 300 IN NS ns1.other.\nwww.blog IN NS ns1.other.\n"
                              "$INCLUDE again.zone\n");
    EXPECT_EQ(importZoneFile(p.layer, hand), 2);
    EXPECT_EQ(p.names(), (QStringList{u"blog.example"_s, u"shop.example"_s}));
    ASSERT_EQ(p.status.notes.size(), 1);
    EXPECT_EQ(p.status.notes[0].count(u"$INCLUDE"), 1) << p.status.notes[0].toStdString();
    EXPECT_TRUE(p.status.notes[0].contains(u"Line 8")) << p.status.notes[0].toStdString();
    EXPECT_TRUE(p.status.notes[0].contains(u"lines that are not records were skipped"));
}

}  // namespace
}  // namespace zantry

/*
 * Runs whole files through the text import and checks the names, the progress reports and the
 * state the project is left in. The fixture writes bytes to a temporary directory and imports them
 * into a newly made scripted project, whose recorded dialogs, progress calls and status text the
 * tests then read. The cases cover line formats, encodings, cancelling, files that give nothing,
 * the choice between text and ZIP, and the dialog for picking a file.
 */
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "import/TextImport.h"
#include "import/run/TextImportRun.h"
#include "support/ScriptedProject.h"
#include "support/TestFiles.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

using testing::ScriptedProject;

class TextImportTest : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes) {
        return testing::writeTestFile(dir.filePath(name), bytes);
    }
    // The project is new on each call, so names from an earlier case can't leak into the next,
    // even though the file name is reused.
    QStringList import(const QByteArray& bytes) {
        ScriptedProject p;
        importTextFile(p.layer, write(u"in.txt"_s, bytes));
        return p.names();
    }

    QTemporaryDir dir;
};

TEST_F(TextImportTest, LinesOfEveryFormatGiveTheirNames) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList names;
    };
    const QStringList abc{u"a.com"_s, u"b.net"_s, u"c.org"_s};
    // The order of lines decides: a doctype or XML declaration counts only before the first
    // accepted name, later it is one more rejected line. In XML mode markup is removed by depth:
    // in <a t="<i>"> the inner '<' raises it to 2 and the two '>' bring it back to 0, which leaves
    // "b.net". "c" and ".org" join because nothing stands between them once the tags are gone.
    const Case cases[] = {
        {"LF", "a.com\nB.net\nc.org\n"_ba, abc},
        {"CR LF, no final end", "a.com\r\nb.net\r\nc.org"_ba, abc},
        {"CSV: first field, header rejected",
         "domain,date,price,currency\na.com,2026-12-14,15,USD\n\"b.net\",2026-12-15,9,USD\n"
         "c.org,,,\n"_ba,
         abc},
        {"HTML page", "<!doctype html>\n<p>a.com</p>\nb.net\n"_ba, {}},
        {"doctype after a name is a rejected line",
         "a.com\n<!DOCTYPE HTML>\nb.net\n"_ba,
         {u"a.com"_s, u"b.net"_s}},
        {"XML: one element per line, nested markup, two run together",
         "<?xml version=\"1.0\"?>\n<list>\n  <d>a.com</d>\n<d>b.<a t=\"<i>\">net</a></d>\n"
         "<d>c</d><d>.org</d>\n</list>\n"_ba,
         abc},
        {"XML declaration after a name does not strip",
         "a.com\n<?XML version=\"1.0\"?>\n<d>b.net</d>\n"_ba,
         {u"a.com"_s}},
        {"markup across lines: the depth restarts",
         "<?xml?>\n<d id=\"1\"\n>a.com</d>\n"_ba,
         {u">a.com"_s}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(import(c.bytes), c.names) << c.what;
    }
}

TEST_F(TextImportTest, EncodingsGiveTheSameNames) {
    const QString text = u"Alpha.com\r\nbücher.de\r\n€uro.eu"_s;
    const QStringList expected{u"alpha.com"_s, u"bücher.de"_s, u"€uro.eu"_s};
    // The encoder isn't asked for a byte order mark, so the one passed in is the only one in the
    // file. UTF-8 is tried with and without a mark, UTF-16 with its mark.
    auto encode = [&](QStringConverter::Encoding e, QByteArray bom) {
        QStringEncoder encoder(e, QStringConverter::Flag::Stateless);
        return bom + QByteArray(encoder(text));
    };
    EXPECT_EQ(import(encode(QStringConverter::Utf8, {})), expected);
    EXPECT_EQ(import(encode(QStringConverter::Utf8, "\xEF\xBB\xBF")), expected);
    EXPECT_EQ(import(encode(QStringConverter::Utf16LE, "\xFF\xFE")), expected);
    EXPECT_EQ(import(encode(QStringConverter::Utf16BE, "\xFE\xFF")), expected);
}

QByteArray numberedNames(int n) {
    QByteArray bytes;
    for (int i = 0; i < n; ++i) {
        bytes += "name" + QByteArray::number(i) + ".com\n";
    }
    return bytes;
}

TEST_F(TextImportTest, ReportsEvery2000NamesAndMarksTheProject) {
    ScriptedProject p;
    const QString path = write(u"names.txt"_s, numberedNames(5000));
    EXPECT_EQ(importTextFile(p.layer, path), 5000);
    EXPECT_EQ(p.progress.script.messages, QStringList{u"Extracting Data..."_s});
    // The opening 0, then one report at 2000 names and one at 4000. The remaining 1000 don't fill
    // another step.
    ASSERT_EQ(p.progress.script.positions.size(), 3);
    EXPECT_EQ(p.progress.script.positions[0], 0);
    EXPECT_LT(p.progress.script.positions[1], p.progress.script.positions[2]);
    EXPECT_LE(p.progress.script.positions[2], 100);
    EXPECT_EQ(p.progress.script.closes, 1);
    EXPECT_EQ(p.progress.script.callsWhileClosed, 0);
    EXPECT_EQ(p.status.total, u"Total: 5000");
    EXPECT_EQ(p.doc.sourceDataPath(), path);
    EXPECT_TRUE(p.doc.isModified());
}

TEST_F(TextImportTest, CancelKeepsTheNamesTaken) {
    ScriptedProject p;
    p.progress.script.cancelAtSetProgress = 3;  // the second report after the opening one
    const QString path = write(u"names.txt"_s, numberedNames(5000));
    // The reports come at 0, 2000 and 4000 names, so cancelling at the third keeps 4000. A
    // cancelled import still counts as a change: the path is recorded and the project marked as
    // modified.
    EXPECT_EQ(importTextFile(p.layer, path), 4000);
    EXPECT_EQ(p.layer.activeList()->count(), 4000);
    EXPECT_EQ(p.layer.activeList()->value(3999), u"name3999.com");
    EXPECT_EQ(p.doc.sourceDataPath(), path);
    EXPECT_TRUE(p.doc.isModified());
    EXPECT_EQ(p.progress.script.closes, 1);
}

TEST_F(TextImportTest, NothingAcceptedLeavesTheProjectAlone) {
    // Three ways to get nothing: a readable file without a single name, a path that doesn't exist,
    // and a directory.
    for (const QString& path : {write(u"none.txt"_s, "no names\n\nhere/there.com\n"),
                                dir.filePath(u"missing.txt"_s), dir.path()}) {
        ScriptedProject p;
        // An earlier path is set first, so the test can tell "left alone" from "overwritten".
        p.doc.setSourceDataPath(u"earlier.txt"_s);
        EXPECT_EQ(importLocalPath(p.layer, path), 0) << path.toStdString();
        EXPECT_EQ(importTextFile(p.layer, path), 0) << path.toStdString();
        EXPECT_EQ(p.doc.sourceDataPath(), u"earlier.txt");
        EXPECT_FALSE(p.doc.isModified());
    }
}

TEST_F(TextImportTest, OnlyAFinalDotZipMakesAnArchive) {
    // Case doesn't matter, but the dot does, and ".zip" has to end the path. An earlier ".zip"
    // rules the path out even in a directory name, as in "a.zip/list.zip".
    const struct {
        QString path;
        bool zip;
    } cases[] = {
        {u"/d/list.zip"_s, true},     {u"C:\\d\\LIST.ZIP"_s, true}, {u"list.zip.txt"_s, false},
        {u"a.zip/list.zip"_s, false}, {u"list.zipx"_s, false},      {u"zip"_s, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isZipPath(c.path), c.zip) << c.path.toStdString();
    }
    ScriptedProject p;
    // Shows the rule at work: the file is read as text and gives its one name.
    EXPECT_EQ(importLocalPath(p.layer, write(u"names.zip.txt"_s, "a.com\n")), 1);
}

TEST_F(TextImportTest, LocalImportAsksForTheFile) {
    ScriptedProject p;
    const QString path = write(u"names.csv"_s, "a.com,1\n");
    // The scripted answers are used up in order: the first dialog is cancelled, the second returns
    // the file.
    p.ui.files = {std::nullopt, path};
    importLocalFile(p.layer);  // cancelled
    EXPECT_TRUE(p.names().isEmpty());
    importLocalFile(p.layer);
    EXPECT_EQ(p.names(), QStringList{u"a.com"_s});
    // The cancelled dialog was recorded too, so the second request has index 1.
    ASSERT_EQ(p.ui.fileRequests.size(), 2);
    const FileDialogRequest& r = p.ui.fileRequests[1];
    EXPECT_TRUE(r.open);
    EXPECT_EQ(r.title, u"Select the Text File");
    EXPECT_EQ(
        r.filter,
        u"Domain lists (*.txt *.csv *.xml *.zip *.zone *.gz)|*.txt;*.csv;*.xml;*.zip;*.zone;*.gz|"
        "Text Files (*.txt)|*.txt|CSV Files (*.csv)|*.csv|XML Files (*.xml)|*.xml|"
        "ZIP Files (*.zip)|*.zip|Zone Files (*.zone *.gz)|*.zone;*.gz|All Files (*.*)|*.*||");
    EXPECT_TRUE(r.initialPath.endsWith(u"*.txt;*.csv;*.xml;*.zip;*.zone;*.gz"))
        << r.initialPath.toStdString();
}

}  // namespace
}  // namespace zantry

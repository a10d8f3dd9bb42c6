/*
 * Checks the import of typed or pasted text: how it is split into lines, what it changes in the
 * project, and how it reports progress and stops. The fixture is itself a scripted project, so the
 * tests reach its layer, document and recorded calls directly, and those records add up over
 * several imports within one test.
 */
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/MemorySettingsStore.h"
#include "commands/CommandLayer.h"
#include "import/TextImport.h"
#include "import/run/TextImportRun.h"
#include "import/run/TypedImport.h"
#include "project/ProjectDocument.h"
#include "support/ScriptedInteraction.h"
#include "support/ScriptedProgress.h"
#include "support/ScriptedProject.h"
#include "support/ScriptedViews.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

using testing::ScriptedInteraction;
using testing::ScriptedListViewState;
using testing::ScriptedProgressFactory;
using testing::ScriptedStatusPanes;

class TypedImportTest : public ::testing::Test, protected testing::ScriptedProject {
protected:
    // Needs an active list, because the pointer is dereferenced unchecked.
    QStringList names() {
        QStringList out;
        const DomainList& list = *layer.activeList();
        for (qsizetype i = 0; i < list.count(); ++i) {
            out.append(list.value(i));
        }
        return out;
    }
};

TEST_F(TypedImportTest, LineBreaksOfEveryKindGiveTheSameNames) {
    const QString texts[] = {
        u"a.com\r\nB.net\r\n\r\nc.org\r\n"_s,
        u"a.com\nB.net\n\n\nc.org"_s,
        u"\ra.com\rB.net\r\rc.org\r"_s,
        u"\n\r\na.com\n\rB.net\r\n\n\rc.org"_s,
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        // Each text starts from an empty, unmodified project, so the count of 3 and the modified
        // mark belong to that text alone.
        layer.activeList()->clear();
        doc.setModified(false);
        EXPECT_EQ(importTypedText(layer, text), 3);
        EXPECT_EQ(names(), (QStringList{u"a.com"_s, u"b.net"_s, u"c.org"_s}));
        EXPECT_TRUE(doc.isModified());
    }
    EXPECT_EQ(progress.script.messages.first(), u"Extracting Data...");
    EXPECT_EQ(progress.script.positions.first(), 0);
    // One close per text; the record isn't reset inside the loop.
    EXPECT_EQ(progress.script.closes, 4);
    EXPECT_EQ(status.total, u"Total: 3");
}

TEST_F(TypedImportTest, NothingAcceptedLeavesTheProjectUnmodified) {
    doc.setSourceDataPath(u"/data/source.txt"_s);
    EXPECT_EQ(importTypedText(layer, u"plainword\r\nhttp://x.com/page\r\n\r\n"_s), 0);
    EXPECT_EQ(importTypedText(layer, QString()), 0);
    EXPECT_FALSE(doc.isModified());
    // The empty string opened and closed the progress display as well.
    EXPECT_EQ(progress.script.closes, 2);

    EXPECT_EQ(importTypedText(layer, u"x.com"_s), 1);
    // Typed names have no file behind them, so the recorded path stays even after a successful
    // import.
    EXPECT_EQ(doc.sourceDataPath(), u"/data/source.txt");
}

TEST_F(TypedImportTest, AProjectWithoutListsGetsOne) {
    doc.removeAllLists();
    EXPECT_EQ(importTypedText(layer, u"x.com"_s), 1);
    ASSERT_EQ(doc.listCount(), 1);
    EXPECT_EQ(names(), QStringList{u"x.com"_s});
}

TEST_F(TypedImportTest, AllowWordsAcceptsPlainWordsTypedButNotFromAFile) {
    layer.setRecognition(true, true);
    EXPECT_EQ(importTypedText(layer, u"Hello\nworld"_s), 2);
    EXPECT_EQ(names(), (QStringList{u"hello"_s, u"world"_s}));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(u"words.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("hello\r\nworld\r\n");
    file.close();
    // The same two words give nothing from a file although the setting is still on.
    EXPECT_EQ(importTextFile(layer, file.fileName()), 0);
}

TEST_F(TypedImportTest, BigPastesReportEveryTwoThousandNamesAndStopOnCancel) {
    QString text;
    for (int i = 0; i < 4500; ++i) {
        text += u"d%1.com\n"_s.arg(i, 4, 10, QChar(u'0'));  // ten characters a line
    }
    EXPECT_EQ(importTypedText(layer, text), 4500);
    // Lines 2000 and 4000 start at 19990 and 39990 of 45000 characters.
    EXPECT_EQ(progress.script.positions, (QList<int>{0, 44, 88}));

    // Emptying the list makes the next count start from zero, and clearing the positions drops the
    // first run's reports.
    layer.activeList()->clear();
    progress.script.positions.clear();
    progress.script.cancelAtSetProgress = 2;
    // The first report is the opening 0, so the second comes at 2000 names, and these are kept.
    EXPECT_EQ(importTypedText(layer, text), 2000);
    EXPECT_EQ(layer.activeList()->count(), 2000);
    EXPECT_EQ(status.total, u"Total: 2000");
    EXPECT_EQ(progress.script.closes, 2);
}

}  // namespace
}  // namespace zantry

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "project/DocumentLifecycle.h"
#include "project/ProjectDocument.h"
#include "support/ScriptedInteraction.h"
#include "support/ScriptedProgress.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

class DocumentLifecycleTest : public ::testing::Test {
protected:
    DocumentLifecycleTest() : life(doc, ui) {
        doc.setCommandPoster([this](CommandId id) { posted.append(id); });
        life.setRecentFileSink([this](const QString& p) { recent.append(p); });
        doc.addList();
        doc.list(0)->append(u"a.com");
        doc.setModified();
    }

    QTemporaryDir dir;
    ProjectDocument doc;
    testing::ScriptedInteraction ui;
    DocumentLifecycle life;
    QList<CommandId> posted;
    QStringList recent;
};

TEST_F(DocumentLifecycleTest, SavePromptGuardsEveryReplacement) {
    ui.answers = {Answer::Cancel};
    EXPECT_FALSE(life.newDocument());
    EXPECT_EQ(ui.questions, QStringList{u"Save changes to Untitled?"_s});
    EXPECT_EQ(doc.listCount(), 1);

    ui.answers = {Answer::No};
    EXPECT_TRUE(life.newDocument());
    EXPECT_EQ(doc.listCount(), 0);
    EXPECT_EQ(posted, QList<CommandId>{CommandId::EnsureList});

    // Unmodified: no question at all.
    EXPECT_TRUE(life.newDocument());
    EXPECT_EQ(ui.questions.size(), 2);
}

TEST_F(DocumentLifecycleTest, YesOnAnUnnamedProjectSavesAsWithTheExtension) {
    ui.answers = {Answer::Yes};
    ui.files = {dir.filePath(u"mine"_s)};
    EXPECT_TRUE(life.newDocument());
    ASSERT_EQ(ui.fileRequests.size(), 1);
    EXPECT_FALSE(ui.fileRequests[0].open);
    EXPECT_EQ(ui.fileRequests[0].filter, u"Zantry Files (*.zntl)|*.zntl|All Files (*.*)|*.*||");
    const QString saved = dir.filePath(u"mine.zntl"_s);
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_EQ(recent, QStringList{saved});

    // A typed extension is kept as it is; a cancelled dialog saves nothing.
    ui.files = {dir.filePath(u"other.project"_s), std::nullopt};
    EXPECT_TRUE(life.saveAs());
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(u"other.project"_s)));
    EXPECT_EQ(doc.title(), u"other.project");
    EXPECT_FALSE(life.saveAs());
    doc.setModified();
    EXPECT_TRUE(life.save());  // named now: no dialog
    EXPECT_EQ(ui.fileRequests.size(), 3);
}

TEST_F(DocumentLifecycleTest, OpenReadsOrResetsAsNew) {
    const QString good = dir.filePath(u"good.zntl"_s);
    ui.files = {good};
    ASSERT_TRUE(life.saveAs());
    posted.clear();
    recent.clear();

    doc.list(0)->append(u"unsaved.com");
    doc.setModified();
    ui.answers = {Answer::No};
    EXPECT_TRUE(life.openPath(good));
    EXPECT_EQ(doc.list(0)->count(), 1);
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(posted, QList<CommandId>{CommandId::RebuildTabs});
    EXPECT_EQ(recent, QStringList{good});

    const QString bad = dir.filePath(u"bad.zntl"_s);
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x05\x00", 2);
    f.close();
    posted.clear();
    ui.files = {bad};
    EXPECT_FALSE(life.open());
    EXPECT_EQ(ui.messages, QStringList{u"Unexpected file format."_s});
    EXPECT_EQ(doc.title(), u"Untitled");
    EXPECT_EQ(doc.listCount(), 0);
    EXPECT_EQ(posted.last(), CommandId::EnsureList);
    EXPECT_EQ(recent.size(), 1);
}

// With a progress factory the file is read on a worker thread behind the window: a read that
// ends well replaces the project as before, Cancel keeps the open project as it stands, and a
// broken file still resets it as New.
TEST_F(DocumentLifecycleTest, OpenBehindProgressReplacesKeepsOrResets) {
    const QString good = dir.filePath(u"big.zntl"_s);
    doc.list(0)->clear();
    for (int i = 0; i < 20000; ++i) {
        doc.list(0)->append(u"name%1.com"_s.arg(i));
    }
    ui.files = {good};
    ASSERT_TRUE(life.saveAs());
    const QString bad = dir.filePath(u"bad.zntl"_s);
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x05\x00", 2);
    f.close();

    struct Case {
        const char* name;
        bool broken;
        int cancelAt;
        bool opened;
        qsizetype entries;  // of the first list afterwards; -1 for none
        const char16_t* message;
    };
    const Case cases[] = {
        {"read", false, 0, true, 20000, nullptr},
        {"cancelled", false, 1, false, 2, nullptr},
        {"broken", true, 0, false, -1, u"Unexpected file format."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ScriptedProgressFactory progress;
        progress.script.cancelAtSetProgress = c.cancelAt;
        life.setProgressFactory(&progress);
        doc.onNewDocument();
        doc.addList();
        doc.list(0)->append(u"old.com");
        doc.list(0)->append(u"\u00e9t\u00e9.fr");
        ui.messages.clear();

        EXPECT_EQ(life.openPath(c.broken ? bad : good), c.opened);
        EXPECT_EQ(life.openCancelled(), c.cancelAt != 0);
        EXPECT_EQ(progress.script.creates, 1);
        EXPECT_EQ(progress.script.closes, 1);
        EXPECT_EQ(progress.script.callsWhileClosed, 0);
        EXPECT_EQ(progress.script.messages.value(0),
                  (c.broken ? u"Opening bad.zntl..."_s : u"Opening big.zntl..."_s));
        EXPECT_EQ(ui.messages,
                  c.message ? QStringList{QString::fromUtf16(c.message)} : QStringList());
        if (c.entries < 0) {
            EXPECT_EQ(doc.listCount(), 0);
            EXPECT_EQ(doc.title(), u"Untitled");
        } else {
            ASSERT_EQ(doc.listCount(), 1);
            EXPECT_EQ(doc.list(0)->count(), c.entries);
        }
        if (c.cancelAt != 0) {
            EXPECT_EQ(doc.list(0)->value(1), u"\u00e9t\u00e9.fr");
        }
    }
}

}  // namespace
}  // namespace zantry

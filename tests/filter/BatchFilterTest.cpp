/*
 * Runs stored filter sets over a project's list, through the batch dialog's model and through a
 * direct call to runFilterSet. A test writes a store file into a temporary directory, fills the
 * active list, runs, and then compares the lists, the caller's settings, the switches and the
 * messages. A run borrows state that belongs to the user, so much of the checking is that this
 * state comes back.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/MemorySettingsStore.h"
#include "commands/CommandLayer.h"
#include "filter/PostFilter.h"
#include "filter/run/BatchFilter.h"
#include "project/ProjectDocument.h"
#include "support/ScriptedInteraction.h"
#include "support/ScriptedProgress.h"
#include "support/ScriptedProject.h"
#include "support/ScriptedViews.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

class BatchFilterTest : public ::testing::Test, protected testing::ScriptedProject {
protected:
    BatchFilterTest() { path = filterSetsFilePath(dir.path()); }

    // Writes a store of sets that each accept one TLD, wide open otherwise.
    void writeStore(const QStringList& tlds) {
        FilterSetStore store;
        for (const QString& tld : tlds) {
            FilterSettings s;
            s.minLength = 1;
            s.maxLength = 67;
            s.wantedTlds = tld;
            store.addSet(tld);
            // Of the sets used here, net alone stores the exclude-TLD-length switch as on. The
            // settings store has it off, so a run of net that left its own value behind would fail
            // the check on that switch.
            store.storeValues(tld, s, tld == u"net");
        }
        ASSERT_TRUE(store.save(path));
    }
    QStringList entries(int list) {
        QStringList out;
        for (qsizetype i = 0; i < doc.list(list)->count(); ++i) {
            out.append(doc.list(list)->value(i));
        }
        return out;
    }

    QTemporaryDir dir;
    QString path;
};

TEST_F(BatchFilterTest, EachTickedSetFiltersTheNotedListAndSettingsComeBack) {
    writeStore({u"com"_s, u"org"_s, u"net"_s});
    for (auto e : {u"a.com", u"b.net", u"c.org", u"d.com"}) {
        layer.activeList()->append(e);
    }
    // Off before the run, yet both results land in new lists; it must be off again afterwards.
    layer.setNewListOnRun(false);
    setExcludeTldLength(settings, false);
    FilterSettings current;
    current.maxLength = 300;  // the record holds a byte: clamped, not wrapped to 44
    current.wordAnywhere = u"keep me"_s;
    FilterSettings expected = current;
    expected.maxLength = 255;

    BatchFilterDialogModel dlg(path);
    EXPECT_EQ(dlg.names(), (QStringList{u"com"_s, u"org"_s, u"net"_s}));
    EXPECT_FALSE(dlg.isTicked(0));
    // Ticked last set first, but com fills list 1 and net list 2: the sets run in store order, not
    // in tick order.
    dlg.setTicked(2, true);
    dlg.setTicked(0, true);
    dlg.accept(layer, current, {});

    ASSERT_EQ(doc.listCount(), 3);
    EXPECT_EQ(entries(1), (QStringList{u"a.com"_s, u"d.com"_s}));
    EXPECT_EQ(entries(2), QStringList{u"b.net"_s});
    EXPECT_EQ(entries(0).size(), 4);
    EXPECT_EQ(current, expected);
    EXPECT_FALSE(layer.newListOnRun());
    EXPECT_FALSE(storedExcludeTldLength(settings));
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(BatchFilterTest, AMissingSetIsSkippedWithoutAWord) {
    writeStore({u"com"_s});
    layer.activeList()->append(u"a.com");
    FilterSettings current;
    FilterSetStore store;
    store.loadFileOnly(path);
    // The store holds just com, so the name is not found and the run must leave list, settings and
    // messages as they were.
    runFilterSet(layer, current, {}, store, u"gone"_s);
    EXPECT_EQ(doc.listCount(), 1);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(current, FilterSettings{});
    EXPECT_TRUE(layer.newListOnRun());
}

TEST_F(BatchFilterTest, NoStoreFileListsNothing) {
    EXPECT_TRUE(BatchFilterDialogModel(path).names().isEmpty());
}

}  // namespace
}  // namespace zantry

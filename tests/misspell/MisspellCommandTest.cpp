#include <QStringList>

#include <gtest/gtest.h>

#include "app/MemorySettingsStore.h"
#include "core/DomainList.h"
#include "misspell/MisspellCommand.h"
#include "misspell/run/MisspellRun.h"
#include "support/ScriptedProject.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

// Misspell Generator on a project, as the settings dialog starts it after OK.
class RunMisspellTest : public ::testing::Test, protected testing::ScriptedProject {
protected:
    // The first flag is the missing-character kind, so ab.com yields three outputs: itself, b.com
    // and a.com.
    RunMisspellTest() { kinds = MisspellKinds{true, false, false, false}; }

    void fill(std::initializer_list<const char16_t*> entries) {
        for (auto e : entries) {
            layer.activeList()->append(e);
        }
    }
    QStringList entries(int list) {
        QStringList out;
        for (qsizetype i = 0; i < doc.list(list)->count(); ++i) {
            out.append(doc.list(list)->value(i));
        }
        return out;
    }
    void run() { runMisspell(layer, kinds, everyEntry); }

    MisspellKinds kinds;
    // Reports after each entry that had a label, with no minimum time between reports, so the
    // recorded positions don't depend on the machine's speed.
    const ReportRhythm everyEntry{1, std::chrono::milliseconds(0)};
};

// A position is the entry's index times 100 over the count: of three entries, index 0 reports 0
// and index 2 reports 66, while localhost at index 1 reports nothing.
TEST_F(RunMisspellTest, OutputGoesToANewListSkippingEntriesWithoutALabel) {
    fill({u"ab.com", u"localhost", u"cd.net"});
    run();
    EXPECT_EQ(doc.listCount(), 2);
    EXPECT_EQ(doc.currentList(), 1);
    EXPECT_EQ(entries(1), (QStringList{u"ab.com"_s, u"b.com"_s, u"a.com"_s, u"cd.net"_s, u"d.net"_s,
                                       u"c.net"_s}));
    EXPECT_EQ(entries(0).size(), 3);
    EXPECT_EQ(progress.script.messages, QStringList{translated(kCreatingMisspelledWords)});
    // The opening report, then one after each entry that had a label.
    EXPECT_EQ(progress.script.positions, (QList<int>{0, 0, 66}));
    EXPECT_EQ(progress.script.closes, 1);
}

// Replacing also drops localhost: it has no dot, so nothing of it reaches the output.
TEST_F(RunMisspellTest, WithTheSwitchOffTheListIsReplaced) {
    fill({u"ab.com", u"localhost"});
    layer.setNewListOnRun(false);
    run();
    EXPECT_EQ(doc.listCount(), 1);
    EXPECT_EQ(entries(0), (QStringList{u"ab.com"_s, u"b.com"_s, u"a.com"_s}));
    EXPECT_TRUE(doc.isModified());
}

// With the switch on, empty output gives a message and no list is added. With it off, the empty
// output still replaces the list, which loses both entries.
TEST_F(RunMisspellTest, NoOutputDependsOnTheNewListSwitch) {
    fill({u"localhost", u".com"});
    run();
    EXPECT_EQ(ui.messages, QStringList{QString::fromUtf16(kOutputIsEmpty)});
    EXPECT_EQ(doc.listCount(), 1);

    layer.setNewListOnRun(false);
    run();
    EXPECT_EQ(doc.listCount(), 1);
    EXPECT_TRUE(doc.list(0)->isEmpty());
}

TEST_F(RunMisspellTest, CancelKeepsTheEntriesDoneInANewList) {
    fill({u"ab.com", u"cd.com", u"ef.com"});
    // Reports: the opening one, then after entries 0 and 1: noticed after entry 1.
    progress.script.cancelAtSetProgress = 3;
    run();
    EXPECT_EQ(entries(1), (QStringList{u"ab.com"_s, u"b.com"_s, u"a.com"_s, u"cd.com"_s, u"d.com"_s,
                                       u"c.com"_s}));
    EXPECT_EQ(progress.script.closes, 1);
}

// Replacing the list with the output of the entries done would delete the others.
TEST_F(RunMisspellTest, CancelInPlaceLeavesTheListUnchanged) {
    fill({u"ab.com", u"cd.com", u"ef.com"});
    layer.setNewListOnRun(false);
    progress.script.cancelAtSetProgress = 2;
    run();
    EXPECT_EQ(entries(0), (QStringList{u"ab.com"_s, u"cd.com"_s, u"ef.com"_s}));
    EXPECT_FALSE(doc.isModified());
}

// The refusal comes before any work: no progress window is even requested from the factory.
TEST_F(RunMisspellTest, RefusesWhenTooManyListsAreOpen) {
    fill({u"ab.com"});
    for (int i = 0; i < 90; ++i) {
        layer.addNewList();
    }
    run();
    EXPECT_EQ(ui.messages, QStringList{QString::fromUtf16(kTooManyLists)});
    EXPECT_EQ(progress.made, 0);
}

TEST(MisspellKindsTest, StoredUnderTheProgramsKeys) {
    MemorySettingsStore store;
    EXPECT_EQ(loadMisspellKinds(store), MisspellKinds{});
    store.writeSettingInt(u"Settings"_s, u"Misspell Swapped Chars"_s, 0);
    store.writeSettingInt(u"Settings"_s, u"Misspell Lookalikes"_s, 1);
    MisspellKinds expected;
    expected.swapped = false;
    expected.lookalike = true;
    EXPECT_EQ(loadMisspellKinds(store), expected);

    MisspellKinds saved{false, true, false, true};
    saved.hyphen = true;
    saveMisspellKinds(store, saved);
    // The fallback passed to each read is the opposite of the value expected, so a key that was
    // never written fails the check.
    EXPECT_EQ(store.getSettingInt(u"Settings"_s, u"Misspell Duplicate Chars"_s, 1), 0);
    EXPECT_EQ(store.getSettingInt(u"Settings"_s, u"Misspell Qwerty Chars"_s, 0), 1);
    EXPECT_EQ(loadMisspellKinds(store), saved);
}

}  // namespace
}  // namespace zantry

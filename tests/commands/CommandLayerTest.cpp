/*
 * Drives CommandLayer the way a window would and checks what it does to the project, the tabs, the
 * settings and the status text. The fixture inherits a document, a layer and scripted replacements
 * for dialogs, progress, views and status panes from ScriptedProject. A test first sets up
 * entries, a selection or answers, then executes a command by its id, and at the end reads the
 * document and what the scripted objects recorded. Some tests build a second layer over their own
 * document, because they look at what happens at construction or when a project is opened.
 */
#include <gtest/gtest.h>

#include "app/MemorySettingsStore.h"
#include "commands/CommandLayer.h"
#include "commands/CommandTable.h"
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
using testing::ScriptedProgress;
using testing::ScriptedProgressFactory;
using testing::ScriptedStatusPanes;

// A command layer over a fresh project and scripted faces, started as a new project is.
class CommandLayerTest : public ::testing::Test, protected testing::ScriptedProject {
protected:
    // Asks the layer on each call, so after a tab switch it gives the list that is current then.
    // It dereferences the result unchecked and so needs a project with a current list.
    DomainList& active() { return *layer.activeList(); }
    // Appends straight to the list and not through a command, so the entries are in place before
    // the step under test.
    void fill(std::initializer_list<const char16_t*> entries) {
        for (auto e : entries) {
            active().append(e);
        }
    }
    // Callers select a tab afterwards and don't rely on which of the new lists is current.
    void addLists(int n) {
        for (int i = 0; i < n; ++i) {
            layer.addNewList();
        }
    }
};

TEST_F(CommandLayerTest, NewProjectGetsListOneAndCloneBecomesCurrent) {
    EXPECT_EQ(layer.tabs().names(), QStringList{u"List-001"_s});
    EXPECT_EQ(doc.currentList(), 0);
    EXPECT_FALSE(layer.isEnabled(CommandId::DuplicateList));  // nothing to clone yet
    fill({u"a.com", u"b.com", u"c.com"});
    EXPECT_TRUE(layer.isEnabled(CommandId::DuplicateList));
    layer.execute(CommandId::DuplicateList);
    EXPECT_EQ(layer.tabs().names(), (QStringList{u"List-001"_s, u"List-002"_s}));
    EXPECT_EQ(doc.currentList(), 1);
    // Compares the contents of the two lists and not their addresses.
    EXPECT_EQ(*doc.list(1), *doc.list(0));
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(status.total, u"Total: 3");
}

TEST_F(CommandLayerTest, TabNamesContinueFromTheCounter) {
    addLists(2);  // List-002, List-003
    layer.selectTab(1);
    layer.execute(CommandId::RemoveList);  // empty list: no question
    // Confirms that removing the empty List-002 asked nothing. Its left neighbour, tab 0, is
    // current afterwards.
    EXPECT_TRUE(ui.questions.isEmpty());
    EXPECT_EQ(layer.tabs().names(), (QStringList{u"List-001"_s, u"List-003"_s}));
    EXPECT_EQ(doc.currentList(), 0);
    // List-002 is free again, but the counter has already reached 3, so the next name is List-004.
    layer.addNewList();
    EXPECT_EQ(layer.tabs().names().last(), u"List-004");

    // A removed name comes back only after the counter wraps past 999.
    TabModel tabs;
    // Uses up the names List-001 to List-999, so the next one has to wrap.
    for (int i = 0; i < 999; ++i) {
        tabs.addNamed();
    }
    // The higher index goes first. Removing tab 0 first would move List-002 to index 0, and
    // remove(1) would then take List-003.
    tabs.remove(1);  // List-002
    tabs.remove(0);  // List-001
    EXPECT_EQ(tabs.addNamed(), u"List-001");
    EXPECT_EQ(tabs.addNamed(), u"List-002");
}

TEST_F(CommandLayerTest, OpenListLimit) {
    fill({u"x.com"});
    // With the list a new project starts with, this makes 91, the number at which no further list
    // may be opened.
    addLists(90);
    ASSERT_EQ(doc.listCount(), 91);
    layer.selectTab(0);
    layer.execute(CommandId::DuplicateList);
    EXPECT_EQ(ui.messages, QStringList{QString::fromUtf16(kTooManyLists)});
    EXPECT_EQ(doc.listCount(), 91);

    // With output going back to the source list, a run may still go ahead and replaces it.
    layer.setNewListOnRun(false);
    ASSERT_TRUE(layer.beginRun());
    DomainList result;
    result.append(u"y.com");
    layer.placeOutput(0, std::move(result));
    EXPECT_EQ(doc.listCount(), 91);
    EXPECT_EQ(doc.list(0)->value(0), u"y.com");

    // With output going to a new list, the run is refused at its start, before a filter has done
    // work that would have nowhere to go.
    layer.setNewListOnRun(true);
    EXPECT_FALSE(layer.beginRun());
    // One message from DuplicateList and one from the refused beginRun. The run that replaced its
    // source list added none.
    EXPECT_EQ(ui.messages.size(), 2);
}

TEST_F(CommandLayerTest, PlaceOutput) {
    fill({u"a.com"});
    // Clears the flag so that the check below shows the effect of placing the output and not of
    // the setup.
    doc.setModified(false);
    ASSERT_TRUE(layer.beginRun());
    // An empty result with new lists switched on gives a message in place of an empty tab, and the
    // project stays unmodified.
    layer.placeOutput(0, DomainList());
    EXPECT_EQ(ui.messages, QStringList{QString::fromUtf16(kOutputIsEmpty)});
    EXPECT_EQ(doc.listCount(), 1);
    EXPECT_FALSE(doc.isModified());

    DomainList result;
    result.append(u"b.com");
    // A result with entries opens a new tab and makes it current, which also marks the project as
    // modified.
    layer.placeOutput(0, std::move(result));
    EXPECT_EQ(layer.tabs().names().last(), u"List-002");
    EXPECT_EQ(doc.currentList(), 1);
    EXPECT_EQ(doc.list(1)->value(0), u"b.com");
    EXPECT_TRUE(doc.isModified());

    // Replacing the source list happens even with an empty result.
    layer.setNewListOnRun(false);
    // List 1 is current by now, but the index passed in names the source list, so list 0 is the
    // one emptied. The message count stays at 1: replacing with nothing isn't announced as empty
    // output.
    layer.placeOutput(0, DomainList());
    EXPECT_TRUE(doc.list(0)->isEmpty());
    EXPECT_EQ(ui.messages.size(), 1);
}

TEST_F(CommandLayerTest, SwitchesAndTheirSettings) {
    EXPECT_TRUE(layer.newListOnRun());
    EXPECT_TRUE(layer.allowIdn());
    EXPECT_FALSE(layer.allowWords());

    layer.execute(CommandId::AllowIdn);
    EXPECT_FALSE(layer.allowIdn());
    layer.execute(CommandId::AllowWords);  // words bring IDN back on
    EXPECT_TRUE(layer.allowWords());
    EXPECT_TRUE(layer.allowIdn());
    layer.execute(CommandId::AllowIdn);  // and keep it on
    EXPECT_TRUE(layer.allowIdn());
    EXPECT_TRUE(layer.isChecked(CommandId::AllowIdn));
    layer.execute(CommandId::NewListOnRun);
    EXPECT_FALSE(layer.isChecked(CommandId::NewListOnRun));

    layer.writeSettings();
    // The section and key are in lower case here to show that lookup ignores case. The fallback 7
    // is neither 0 nor 1, so a key that was never written can't pass as a stored switch.
    EXPECT_EQ(settings.getSettingInt(u"settings"_s, u"create new list on run"_s, 7), 0);
    EXPECT_EQ(settings.getSettingInt(u"Settings"_s, u"Import Normal Words"_s, 7), 1);
    EXPECT_EQ(settings.getSettingInt(u"Settings"_s, u"Allow IDN Names"_s, 7), 1);
}

// The switches as a layer made over a store finds them, by the names the store keeps.
TEST_F(CommandLayerTest, SwitchesAreReadFromTheirStoredKeys) {
    // Three stored numbers and the state of the three switches they must lead to.
    struct Case {
        int newList, words, idn;
        bool wantNewList, wantWords, wantIdn;
    };
    const Case cases[] = {
        {0, 0, 0, false, false, false},
        {1, 0, 1, true, false, true},
        {1, 1, 1, true, true, true},
        // Accepting plain words means accepting international names too, as the CLI also reads it.
        {0, 1, 0, false, true, true},
    };
    for (const Case& c : cases) {
        // A new store for each case, filled before the layer is made over it, so nothing is left
        // over from the case before.
        MemorySettingsStore stored;
        stored.writeSettingInt(u"Settings"_s, u"Create New List On Run"_s, c.newList);
        stored.writeSettingInt(u"Settings"_s, u"Import Normal Words"_s, c.words);
        stored.writeSettingInt(u"Settings"_s, u"Allow IDN Names"_s, c.idn);
        ProjectDocument fresh;
        ScriptedListViewState freshViews(fresh);
        // Shares the dialogs, progress and status panes of the fixture but has its own document,
        // store and views.
        CommandLayer l(fresh, stored, {ui, progress, freshViews, status});
        const QString at = u"stored %1/%2/%3"_s.arg(c.newList).arg(c.words).arg(c.idn);
        EXPECT_EQ(l.newListOnRun(), c.wantNewList) << at.toStdString();
        EXPECT_EQ(l.allowWords(), c.wantWords) << at.toStdString();
        EXPECT_EQ(l.allowIdn(), c.wantIdn) << at.toStdString();
        EXPECT_EQ(l.isChecked(CommandId::AllowIdn), c.wantIdn) << at.toStdString();
    }
}

TEST_F(CommandLayerTest, RemoveList) {
    // A project keeps at least one list, so with one left the command is disabled, and executing
    // it anyway changes nothing.
    EXPECT_FALSE(layer.isEnabled(CommandId::RemoveList));
    layer.execute(CommandId::RemoveList);
    EXPECT_EQ(doc.listCount(), 1);

    addLists(2);
    layer.selectTab(0);
    fill({u"keep.com"});
    // Used up one per question, in this order. No and Cancel both keep the list, and the third
    // execute removes it.
    ui.answers = {Answer::No, Answer::Cancel, Answer::Yes};
    layer.execute(CommandId::RemoveList);
    layer.execute(CommandId::RemoveList);
    EXPECT_EQ(doc.listCount(), 3);
    layer.execute(CommandId::RemoveList);
    EXPECT_EQ(ui.questions.size(), 3);
    EXPECT_EQ(ui.questions.first(), QString::fromUtf16(kRemoveListQuestion));
    EXPECT_EQ(layer.tabs().names(), (QStringList{u"List-002"_s, u"List-003"_s}));
    // The current index stays 0 but now means List-002, which has moved up into the place of the
    // removed tab.
    EXPECT_EQ(doc.currentList(), 0);

    // Removing the last tab has no right neighbour to fall back on, so the current index steps
    // back from 1 to 0.
    layer.selectTab(1);
    layer.execute(CommandId::RemoveList);
    EXPECT_EQ(doc.currentList(), 0);
    EXPECT_EQ(layer.tabs().names(), QStringList{u"List-002"_s});
}

TEST_F(CommandLayerTest, OpenedProjectGetsFreshTabsWithTheLastCurrent) {
    // Separate panes, because those of the fixture already show the totals of its own project.
    // Before there is a list, both texts read NA.
    ScriptedStatusPanes fresh;
    ProjectDocument opened;
    ScriptedListViewState openedViews(opened);
    CommandLayer l(opened, settings, {ui, progress, openedViews, fresh});
    EXPECT_EQ(fresh.total, u"Total: NA");
    EXPECT_EQ(fresh.selected, u"Selected: NA");
    // Lists are added to the document behind the layer's back, as when a file is loaded, so the
    // layer has no tabs for them yet.
    for (int i = 0; i < 5; ++i) {
        opened.addList();
    }
    // Just the last list gets an entry, so a total of 1 below proves that the status panes show
    // list 4.
    opened.list(4)->append(u"z.com");
    // Posting queues the command on the document, and nothing is rebuilt until runPosted takes it
    // from there.
    opened.postCommand(CommandId::RebuildTabs);
    l.runPosted();
    EXPECT_EQ(l.tabs().names(), (QStringList{u"List-001"_s, u"List-002"_s, u"List-003"_s,
                                             u"List-004"_s, u"List-005"_s}));
    EXPECT_EQ(opened.currentList(), 4);
    EXPECT_EQ(fresh.total, u"Total: 1");
    EXPECT_EQ(fresh.selected, u"Selected: 0");
}

TEST_F(CommandLayerTest, DeleteAllAsksAboveTenEntries) {
    // Ten entries are the most that go without a question; the eleven below are the first number
    // that asks.
    for (int i = 0; i < 10; ++i) {
        active().append(QString::number(i));
    }
    layer.execute(CommandId::DeleteAll);
    EXPECT_TRUE(ui.questions.isEmpty());
    EXPECT_TRUE(active().isEmpty());

    for (int i = 0; i < 11; ++i) {
        active().append(QString::number(i));
    }
    doc.setModified(false);
    // One answer for two runs of the command: the first is declined and must leave entries and
    // flag alone.
    ui.answers = {Answer::No};
    layer.execute(CommandId::DeleteAll);
    EXPECT_EQ(ui.questions, QStringList{QString::fromUtf16(kDeleteAllQuestion)});
    EXPECT_EQ(active().count(), 11);
    EXPECT_FALSE(doc.isModified());
    layer.execute(CommandId::DeleteAll);  // the default answer is Yes
    EXPECT_TRUE(active().isEmpty());
    EXPECT_TRUE(doc.isModified());
    EXPECT_EQ(status.total, u"Total: 0");
}

TEST_F(CommandLayerTest, DeleteSelectedKeepsTheOrderOfTheRest) {
    for (int i = 0; i < 9; ++i) {
        active().append(QString::number(i));
    }
    EXPECT_FALSE(layer.isEnabled(CommandId::DeleteSelected));
    // Row 42 lies past the nine entries and must be ignored. The other rows refer to positions
    // before the command: after removing row 2, old row 5 sits at 4, so deleting forwards by
    // unadjusted numbers would hit the wrong entries.
    views.selection[0] = {2, 5, 7, 42};
    EXPECT_TRUE(layer.isEnabled(CommandId::DeleteSelected));
    layer.execute(CommandId::DeleteSelected);
    QStringList left;
    for (qsizetype i = 0; i < active().count(); ++i) {
        left.append(active().value(i));
    }
    EXPECT_EQ(left, (QStringList{u"0"_s, u"1"_s, u"3"_s, u"4"_s, u"6"_s, u"8"_s}));
}

TEST_F(CommandLayerTest, CleaningCommandsRunOnTheActiveListAndMarkModified) {
    fill({u"My Site .Test", u"b", u"B", u"a-b"});
    struct Step {
        CommandId id;
        QStringList after;
    };
    // The steps build on each other, each starting from the list the one before left behind. The
    // space before the dot in "My Site .Test" is dropped and not turned into a hyphen.
    // RemoveDuplicates also sorts, which is why ab comes first at the end.
    const Step steps[] = {
        {CommandId::SpacesToHyphens, {u"My-Site.Test"_s, u"b"_s, u"B"_s, u"a-b"_s}},
        {CommandId::Lowercase, {u"my-site.test"_s, u"b"_s, u"b"_s, u"a-b"_s}},
        {CommandId::RemoveHyphens, {u"mysite.test"_s, u"b"_s, u"b"_s, u"ab"_s}},
        {CommandId::RemoveDuplicates, {u"ab"_s, u"b"_s, u"mysite.test"_s}},
    };
    for (const Step& s : steps) {
        // Reset before each step, so that the flag proves this command set it and not an earlier
        // one.
        doc.setModified(false);
        layer.execute(s.id);
        QStringList now;
        for (qsizetype i = 0; i < active().count(); ++i) {
            now.append(active().value(i));
        }
        EXPECT_EQ(now, s.after) << int(s.id);
        EXPECT_TRUE(doc.isModified()) << int(s.id);
    }
    EXPECT_EQ(status.total, u"Total: 3");
    // As many progress windows closed as were created, so no command left one open.
    EXPECT_EQ(progress.script.closes, progress.script.creates);
}

// Views keep selections by row number, so they hear of every change that moves entries.
TEST_F(CommandLayerTest, RemovingReorderingOrReplacingEntriesIsAnnounced) {
    QList<int> moved;
    QObject::connect(&layer, &CommandLayer::entriesMoved, [&](int list) { moved.append(list); });
    fill({u"b.com", u"a.com", u"b.com"});
    views.selection[0] = {0};
    layer.execute(CommandId::Lowercase);
    EXPECT_TRUE(moved.isEmpty()) << "entries stay where they are";
    // Deletes b.com at row 0 and leaves a.com and b.com. RemoveDuplicates then finds nothing to
    // remove, but it may reorder and so is announced as well.
    layer.execute(CommandId::DeleteSelected);
    layer.execute(CommandId::RemoveDuplicates);
    layer.setNewListOnRun(false);
    layer.placeOutput(0, DomainList());
    layer.setNewListOnRun(true);
    DomainList result;
    result.append(u"c.com");
    layer.placeOutput(0, std::move(result));  // a new list: list 0 is untouched
    // Placing the result in a new list made that list current, so list 0 has to be selected again
    // before DeleteAll.
    layer.selectTab(0);
    layer.execute(CommandId::DeleteAll);
    // In order: DeleteSelected, RemoveDuplicates, the output that replaced list 0, and DeleteAll.
    // Lowercase and the output to a new list add nothing.
    EXPECT_EQ(moved, (QList<int>{0, 0, 0, 0}));
}

TEST_F(CommandLayerTest, CleaningALongListReportsOnARhythmAndEndsAtTheLastEntry) {
    constexpr int kEntries = 100'000;
    for (int i = 0; i < kEntries; ++i) {
        active().append(u"A B-C.COM");
    }
    for (const CommandId id :
         {CommandId::Lowercase, CommandId::RemoveSpaces, CommandId::RemoveHyphens}) {
        // Starts the record afresh, so the counts below belong to one command.
        progress.script = {};
        layer.execute(id);
        const ScriptedProgress& p = progress.script;
        // Far fewer than one report per entry; every report lets the window handle events.
        EXPECT_LT(p.positions.size(), kEntries / 50) << int(id);
        EXPECT_LT(p.takes, kEntries / 50) << int(id);
        ASSERT_FALSE(p.positions.isEmpty()) << int(id);
        // Integer percent of the last index: 99999 * 100 / 100000 is 99, so a finished run ends at
        // 99 and not at 100.
        EXPECT_EQ(p.positions.last(), (kEntries - 1) * 100 / kEntries) << int(id);
        EXPECT_EQ(p.closes, 1) << int(id);
    }
    // The three commands ran one after another on the same list: "a b-c.com", then "ab-c.com",
    // then "abc.com".
    EXPECT_EQ(active().value(kEntries - 1), u"abc.com");
}

TEST_F(CommandLayerTest, CommandTableIsComplete) {
    const CommandInfo& run = commandInfo(CommandId::RunFilter);
    // The ampersand marks the access key and belongs in the menu text, while the short label goes
    // without it.
    EXPECT_EQ(menuText(run), u"&Run Filter");
    EXPECT_EQ(shortLabel(run), u"Run Filter");
    EXPECT_EQ(longPrompt(run), u"Run the domain filter");
    EXPECT_EQ(run.enable, EnableRule::HasEntries);
    EXPECT_EQ(menuText(commandInfo(CommandId::New)), u"&New");
    EXPECT_EQ(QStringView(QString::fromLatin1(commandInfo(CommandId::New).shortcut)), u"Ctrl+N");
    EXPECT_EQ(commandInfo(CommandId::DeleteSelected).enable, EnableRule::HasSelection);
    EXPECT_EQ(commandInfo(CommandId::RemoveList).enable, EnableRule::MoreThanOneList);
    EXPECT_EQ(altMenuText(commandInfo(CommandId::DeleteAll)), u"Delete All");
    EXPECT_EQ(altMenuText(commandInfo(CommandId::Lowercase)), u"Convert to &Lowercase");
    EXPECT_EQ(findCommand(12345), nullptr);
    // Compares addresses: both lookups must lead to the same entry of the table, not to equal
    // copies.
    EXPECT_EQ(findCommand(32808), &commandInfo(CommandId::Themes));
    // Every number once: stored bar layouts name commands by number.
    QList<int> ids;
    for (const CommandInfo& c : commandTable()) {
        EXPECT_FALSE(ids.contains(int(c.id))) << int(c.id);
        ids.append(int(c.id));
    }
    // A command added to or taken from the table changes this number, so it has to be adjusted
    // along with the table.
    EXPECT_EQ(ids.size(), 91);
    EXPECT_EQ(findCommand(2410), &commandInfo(CommandId::WatchLookalikes));
    EXPECT_EQ(commandInfo(CommandId::WatchLookalikes).enable, EnableRule::HasEntries);
}

TEST_F(CommandLayerTest, DropListsHelpOpensAWebPage) {
    layer.execute(CommandId::DropListsHelp);
    // Stops the test here if nothing was opened, because first() needs a non-empty list.
    ASSERT_EQ(ui.openedUrls.size(), 1);
    EXPECT_TRUE(ui.openedUrls.first().startsWith(u"https://"));
}

TEST_F(CommandLayerTest, TableFontIsStoredWithTheColourReadBefore) {
    // The stored colour differs from the one chosen in the dialog, so the last check can tell
    // which of the two was written back.
    settings.writeSettingInt(u"Domain Table Font"_s, u"Font Color"_s, 0x0000FF);
    FontSetting chosen;
    chosen.faceName = u"DejaVu Sans"_s;
    chosen.height = -16;
    chosen.color = 0x00FF00;
    ui.fontChoice = chosen;
    layer.execute(CommandId::TableFont);
    ASSERT_EQ(ui.fontsOffered.size(), 1);
    // This test stored a colour but no face name, so the dialog starts from Arial.
    EXPECT_EQ(ui.fontsOffered.first().faceName, u"Arial");
    EXPECT_EQ(settings.getSettingString(u"Domain Table Font"_s, u"Font lfFaceName"_s, {}),
              u"DejaVu Sans");
    EXPECT_EQ(settings.getSettingInt(u"Domain Table Font"_s, u"Font lfHeight"_s, 0), -16);
    EXPECT_EQ(settings.getSettingInt(u"Domain Table Font"_s, u"Font Color"_s, 0), 0x0000FF);
}

}  // namespace
}  // namespace zantry

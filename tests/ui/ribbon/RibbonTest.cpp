/*
 * Drives a main window in ribbon mode with simulated clicks and keys, and checks what the ribbon
 * shows, which commands it reaches and what it leaves in the settings. The ribbon tests share a
 * fixture that starts a project and switches to the ribbon before the test body runs; they find
 * controls by the command id that the control's shared QAction carries in its data. Restarts are
 * imitated by building another window on the same settings store. Layout settles through queued
 * events, so after a resize the tests process events before they measure. The last tests cover the
 * client splitter and the stored place of the dictionary pane.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/MemorySettingsStore.h"
#include "commands/CommandTable.h"
#include "import/ui/HistoryComboBox.h"
#include "ui/ClientSplitter.h"
#include "ui/CommandBarLayout.h"
#include "ui/CommandBars.h"
#include "ui/DomainListView.h"
#include "ui/ListTabs.h"
#include "ui/MainStatusBar.h"
#include "ui/MainWindowFixture.h"
#include "ui/ribbon/RibbonAppButton.h"
#include "ui/ribbon/RibbonBar.h"
#include "ui/ribbon/RibbonButton.h"
#include "ui/ribbon/RibbonCheckBox.h"
#include "ui/ribbon/RibbonEdgeStrip.h"
#include "ui/ribbon/RibbonGroup.h"
#include "ui/ribbon/RibbonKeyTips.h"
#include "ui/ribbon/RibbonMetrics.h"
#include "ui/ribbon/RibbonPage.h"
#include "ui/ribbon/RibbonTabBar.h"
#include "words/DictionarySettings.h"
#include "words/ui/DictionaryDock.h"
#include "words/ui/DictionaryList.h"
#include "words/ui/DictionaryView.h"
#include "words/ui/WordsCommands.h"

namespace zantry {
namespace {

using namespace Qt::StringLiterals;
using I = CommandId;
using testing::MainWindowFixture;

// Tries the two control classes that carry a command, one after the other. Another kind of widget
// gives null, which idOf() turns into CommandId::None, so the two can be chained without a check.
QAction* actionOf(QWidget* control) {
    if (auto* button = qobject_cast<RibbonButton*>(control)) {
        return button->action();
    }
    if (auto* box = qobject_cast<RibbonCheckBox*>(control)) {
        return box->action();
    }
    return nullptr;
}

// Takes the text from the control itself and not from its action, since the ribbon's caption is
// what the table test compares. A widget of another kind gives an empty string.
QString captionOf(QWidget* control) {
    if (auto* button = qobject_cast<RibbonButton*>(control)) {
        return button->text();
    }
    if (auto* box = qobject_cast<RibbonCheckBox*>(control)) {
        return box->text();
    }
    return {};
}

// The command's number travels as an int in the action's data(). A null action gives None, so
// callers may pass on whatever actionOf() returned.
CommandId idOf(const QAction* action) {
    return action ? CommandId(action->data().toInt()) : CommandId::None;
}

// Walks the controls of one tab and returns the first button with this command. The tab matters,
// because Find stands on both. The result is null when the tab lacks the command or shows it as a
// check box, so AllowWords, for one, cannot be found this way.
RibbonButton* buttonFor(RibbonBar& ribbon, int tab, CommandId id) {
    for (QWidget* control : ribbon.page(tab)->controls()) {
        auto* button = qobject_cast<RibbonButton*>(control);
        if (button && idOf(button->action()) == id) {
            return button;
        }
    }
    return nullptr;
}

// The main window fixture is a base class, so it is complete before this constructor's body uses
// it, and the test bodies reach `frame`, `doc`, `settings` and `dialogs` as their own members.
class RibbonTest : public ::testing::Test, protected MainWindowFixture {
protected:
    // The project is started before the mode is switched, and pending events are handled last, so
    // a test body begins with bars that are already shown and laid out.
    RibbonTest() {
        startNew();
        frame->setRibbonMode(true);
        QApplication::processEvents();
    }
    // Runs before the fixture base is destroyed, so the window goes down with a project that has
    // no unsaved changes, whatever the test did to the lists.
    ~RibbonTest() override { doc.setModified(false); }

    // Looks the ribbon up anew on each call, because switching modes rebuilds the bars. A
    // reference taken from here should not be used after setRibbonMode().
    RibbonBar& ribbon() {
        RibbonBar* r = frame->commandBars()->ribbon();
        EXPECT_NE(r, nullptr);
        return *r;
    }
    // Appends straight to the active list without going through a command. The views therefore
    // have to be refreshed and the window settled afterwards, or counts and command states would
    // still be those of the list before.
    void fill(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            frame->layer().activeList()->append(QString::fromLatin1(n));
        }
        frame->layer().refreshViews();
        frame->settle();
    }
};

// One control as the table wants it. With an empty dropDown the table test does not look for a
// menu at all.
struct ExpectedControl {
    int id;
    const char* caption;
    // The commands a split button drops down, after its own.
    std::vector<int> dropDown = {};
};

// The controls are listed in display order. The group is expected on the ribbon as soon as one of
// its commands has an action, and the others are then passed over.
struct ExpectedGroup {
    const char* caption;
    std::vector<ExpectedControl> controls;
};

// Tabs are not filtered as groups are: the ribbon must have as many tabs as the table has entries.
struct ExpectedTab {
    const char* caption;
    std::vector<ExpectedGroup> groups;
};

// The tabs, groups, commands and captions a user sees, in order. A command nobody carries out in
// this build is expected to be left off, with its group when nothing else is in it.
const std::vector<ExpectedTab> kExpectedRibbon = {
    {"Zantry",
     {{"File", {{57600, "New"}, {57601, "Open"}, {57603, "Save", {57604}}}},
      {"Find", {{57636, "Find"}}},
      {"Input", {{32771, "Add"}, {32772, "Import"}}},
      {"Filter Setup", {{32773, "Filters"}, {32774, "Post Proc"}}},
      {"Run",
       {{32775, "Run Filter"},
        {32816, "Batch Filter"},
        {32788, "Word Split"},
        {32817, "Misspell"},
        {2410, "Watch"},
        {32801, "Lower -case"},
        {32802, "Remove Spaces"},
        {32804, "Insert Hyphens"},
        {32805, "Remove Hyphens"}}},
      {"Delete/Clone",
       {{32794, "Clone List"},
        {2400, "Compare"},
        {32800, "Delete All"},
        {32777, "Delete"},
        {2122, "Delete Duplicates"},
        {32778, "Remove"}}},
      {"Export", {{32776, "Export", {32807, 2159, 2163}}}},
      {"Options",
       {{32779, "Output New"},
        {32782, "Allow Words"},
        {32783, "Allow IDN"},
        {32808, "Themes", {2353, 2355, 2354, 2356, 2357, 2359, 2358, 2360}}}},
      {"Misc", {{2352, "Special Offers"}}}}},
    {"Dictionaries",
     {{"Find", {{57636, "Find & Highlight"}}},
      {"View",
       {{32790, "Dictionary"},
        {32791, "View Acronyms"},
        {32792, "Quick Edit"},
        {32793, "Dict. Setup"},
        {32795, "Split Phrases"}}}}},
};

// Reduces the table to the commands that have an action in this window, then walks the ribbon
// beside it position by position, so a wrong order fails as well as a missing or surplus control.
TEST_F(RibbonTest, TabsGroupsCommandsAndCaptionsAreThoseOfTheRibbonTable) {
    RibbonBar& r = ribbon();
    ASSERT_EQ(r.count(), int(kExpectedRibbon.size()));
    for (int t = 0; t < r.count(); ++t) {
        const ExpectedTab& tab = kExpectedRibbon[t];
        EXPECT_EQ(r.tabText(t), QString::fromUtf8(tab.caption));
        // Holds pointers into the constant table, which outlives the test.
        std::vector<const ExpectedGroup*> shown;
        for (const ExpectedGroup& group : tab.groups) {
            for (const ExpectedControl& c : group.controls) {
                if (frame->actions()->action(CommandId(c.id))) {
                    shown.push_back(&group);
                    // One command with an action is enough to keep the group. Without the break, a
                    // group would be listed once for each such command.
                    break;
                }
            }
        }
        const QList<RibbonGroup*> groups = r.page(t)->groups();
        // Has to stop the test on a mismatch, because the loop below uses the ribbon's group index
        // to read `shown`.
        ASSERT_EQ(groups.size(), qsizetype(shown.size())) << tab.caption;
        for (qsizetype g = 0; g < groups.size(); ++g) {
            const ExpectedGroup& want = *shown[g];
            EXPECT_EQ(groups[g]->caption(), QString::fromUtf8(want.caption));
            QList<QWidget*> controls = groups[g]->controls();
            // Counts the controls really on the ribbon and moves on only for commands that have an
            // action. If Batch Filter had none, Word Split, third in the table, would be compared
            // with the control at index 1.
            qsizetype k = 0;
            for (const ExpectedControl& c : want.controls) {
                QAction* shared = frame->actions()->action(CommandId(c.id));
                if (!shared) {
                    continue;
                }
                // Guards the controls[k] reads that follow when the ribbon shows fewer controls
                // than the table wants.
                ASSERT_LT(k, controls.size()) << want.caption << " " << c.caption;
                // The control is the command's one shared action, not a copy of it.
                EXPECT_EQ(actionOf(controls[k]), shared) << c.caption;
                EXPECT_EQ(captionOf(controls[k]), QString::fromUtf8(c.caption));
                if (!c.dropDown.empty()) {
                    auto* split = qobject_cast<RibbonButton*>(controls[k]);
                    ASSERT_TRUE(split && split->menu()) << c.caption;
                    QList<CommandId> dropped;
                    for (QAction* a : split->menu()->actions()) {
                        dropped.append(idOf(a));
                    }
                    // The menu has to begin with the button's own command: Save, 57603 with a
                    // dropDown of 57604, must drop 57603 and then 57604. Each action in the menu
                    // is counted, so an extra entry fails too. Within this block the name `want`
                    // hides the group of the same name.
                    QList<CommandId> want = {CommandId(c.id)};
                    for (int id : c.dropDown) {
                        want.append(CommandId(id));
                    }
                    EXPECT_EQ(dropped, want) << c.caption;
                }
                ++k;
            }
            // Catches controls that stand on the ribbon after the last one the table names.
            EXPECT_EQ(k, controls.size()) << want.caption;
        }
    }
    // The switches are check boxes; "Lower -case" is a large button and the two hyphen commands
    // stand small beside "Remove Spaces".
    RibbonPage* page = r.page(0);
    // Comparing the two conditions for equality checks both directions: these three commands must
    // be check boxes, and no other control on the tab may be one.
    for (QWidget* control : page->controls()) {
        const CommandId id = idOf(actionOf(control));
        EXPECT_EQ(qobject_cast<RibbonCheckBox*>(control) != nullptr,
                  id == I::NewListOnRun || id == I::AllowWords || id == I::AllowIdn);
    }
    // This asks for buttonSize(), which is not the size on display: the default-width test finds
    // shownSize() Small for this same button.
    EXPECT_EQ(buttonFor(r, 0, I::Lowercase)->buttonSize(), RibbonButton::Size::Large);
    EXPECT_EQ(buttonFor(r, 0, I::SpacesToHyphens)->buttonSize(), RibbonButton::Size::Small);
    // The right edge carries About (the web and tray commands once the frame carries them out).
    QList<CommandId> edge;
    for (RibbonButton* b : r.edgeStrip()->buttons()) {
        edge.append(idOf(b->action()));
    }
    EXPECT_TRUE(edge.contains(I::About));
    EXPECT_EQ(edge.last(), I::About);
}

// Clicks the controls with the mouse and reads the effect from the list and from the shared
// actions, then goes the other way and changes the action to see the control follow.
TEST_F(RibbonTest, ButtonsAndCheckBoxesCarryOutTheirCommandsAndFollowTheirStates) {
    // The commands run one after the other on the whole list. "Shop Now.net" first becomes "shop
    // now.net" through Lowercase and then "shopnow.net" through RemoveSpaces, which is why the
    // later check expects small letters.
    fill({"ABC.com", "Shop Now.net"});
    RibbonBar& r = ribbon();
    RibbonButton* lower = buttonFor(r, 0, I::Lowercase);
    ASSERT_NE(lower, nullptr);
    EXPECT_TRUE(lower->isEnabled());
    QTest::mouseClick(lower, Qt::LeftButton);
    EXPECT_EQ(frame->layer().activeList()->value(0), u"abc.com"_s);

    // A stacked small button, and one whose command needs a selection.
    QTest::mouseClick(buttonFor(r, 0, I::RemoveSpaces), Qt::LeftButton);
    EXPECT_EQ(frame->layer().activeList()->value(1), u"shopnow.net"_s);
    EXPECT_FALSE(buttonFor(r, 0, I::DeleteSelected)->isEnabled());

    // The check box shows what the command decides, not merely that it was clicked.
    RibbonCheckBox* words = nullptr;
    // Searched by hand, because buttonFor() returns only RibbonButtons and this command is shown
    // as a check box.
    for (QWidget* control : r.page(0)->controls()) {
        if (idOf(actionOf(control)) == I::AllowWords) {
            words = qobject_cast<RibbonCheckBox*>(control);
        }
    }
    ASSERT_NE(words, nullptr);
    // The starting state is read and not assumed, so the test holds with either default. One click
    // must invert it and one trigger of the action must bring it back.
    const bool before = frame->actions()->action(I::AllowWords)->isChecked();
    EXPECT_EQ(words->isChecked(), before);
    QTest::mouseClick(words, Qt::LeftButton);
    EXPECT_EQ(frame->actions()->action(I::AllowWords)->isChecked(), !before);
    EXPECT_EQ(words->isChecked(), !before);
    // The menu item's switch moves the box as well.
    frame->actions()->action(I::AllowWords)->trigger();
    EXPECT_EQ(words->isChecked(), before);

    // The application menu is the File menu with Send To Tray, when carried out, before Exit.
    QMenu* app = r.appButton()->buildMenu();
    QList<CommandId> items;
    for (QAction* a : app->actions()) {
        // A hidden action stays in the menu's actions(), so it is left out here to compare only
        // what a user sees.
        if (!a->isSeparator() && a->isVisible()) {
            items.append(idOf(a));
        }
    }
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.first(), I::New);
    EXPECT_EQ(items.last(), I::Exit);
    EXPECT_TRUE(items.contains(I::SaveAs));
    // Reads the raw action list, with hidden entries and separators in it: the entry just before
    // the last one must be a separator.
    EXPECT_TRUE(app->actions().at(app->actions().size() - 2)->isSeparator());
}

// Descends into submenus and keeps the order of the menu table. Entries that are neither commands
// nor submenus, such as separators, add nothing.
void collectMenuCommands(std::span<const MenuEntry> items, QList<CommandId>& ids) {
    for (const MenuEntry& entry : items) {
        if (entry.kind == MenuEntry::Command) {
            ids.append(entry.id);
        } else if (entry.kind == MenuEntry::Submenu) {
            collectMenuCommands(entry.items, ids);
        }
    }
}

// Gathers the commands at the ends of the menu tree. An action that opens a submenu is followed
// and not added itself, and a hidden entry does not count, since a user could not reach it.
void collectActions(const QMenu* menu, QSet<CommandId>& ids) {
    for (QAction* a : menu->actions()) {
        if (a->menu()) {
            collectActions(a->menu(), ids);
        } else if (!a->isSeparator() && a->isVisible()) {
            ids.insert(idOf(a));
        }
    }
}

// Collects everything the ribbon offers, from its tabs, drop-down menus, edge strip and
// application menu, into one set. It then checks that the commands of the menu bar are contained
// in that set.
TEST_F(RibbonTest, EveryMenuCommandIsReachableAndTheThemesLeadBackToTheMenuBar) {
    RibbonBar& r = ribbon();
    QSet<CommandId> reachable;
    for (int t = 0; t < r.count(); ++t) {
        for (QWidget* control : r.page(t)->controls()) {
            reachable.insert(idOf(actionOf(control)));
            // A split button counts twice over: once for its own action, added above, and once for
            // the commands in its menu.
            if (auto* button = qobject_cast<RibbonButton*>(control); button && button->menu()) {
                collectActions(button->menu(), reachable);
            }
        }
    }
    for (RibbonButton* button : r.edgeStrip()->buttons()) {
        reachable.insert(idOf(button->action()));
    }
    collectActions(r.appButton()->buildMenu(), reachable);

    QList<CommandId> menuCommands;
    for (const MenuDef& def : mainMenu()) {
        collectMenuCommands(def.items, menuCommands);
    }
    // A command without an action is skipped here too, since nothing in this window carries it out
    // and the ribbon leaves it off.
    for (CommandId id : menuCommands) {
        // These two shape the toolbars, which the ribbon replaces; the colour-scheme dialog
        // carries them as well.
        if (id == I::ToolbarLabels || id == I::LargeButtons || !frame->actions()->action(id)) {
            continue;
        }
        EXPECT_TRUE(reachable.contains(id)) << "command " << int(id) << " is out of reach";
    }

    // The Themes button opens the colour-scheme dialog, whose check box brings the menus back.
    RibbonButton* themes = buttonFor(r, 0, I::Themes);
    ASSERT_NE(themes, nullptr);
    bool offered = false;
    // The step runs while the dialog is being shown, before the mouse click below returns, so
    // capturing `offered` by reference is sound.
    dialogs.steps.push_back([&offered](QDialog& dialog) {
        auto* box = dialog.findChild<QCheckBox*>(u"ribbon"_s);
        offered = box && box->isChecked();
        if (box) {
            box->click();
        }
        // The step reports Rejected on purpose: the mode has to change from the click on the check
        // box, without the dialog being accepted.
        return int(QDialog::Rejected);
    });
    // Themes is a split button. The click goes 10 pixels below its top edge, into the part that
    // runs its own command, and not to the centre, where mouseClick() would aim by default.
    QTest::mouseClick(themes, Qt::LeftButton, {}, QPoint(themes->width() / 2, 10));
    // Pending events are handled before the mode is read, so a switch carried out only after the
    // click has returned is seen as well.
    QApplication::processEvents();
    EXPECT_TRUE(offered);
    EXPECT_EQ(dialogs.shown, QStringList{u"Select Color Scheme"_s});
    EXPECT_FALSE(frame->ribbonMode());
    EXPECT_NE(qobject_cast<QMenuBar*>(frame->menuWidget()), nullptr);
}

// Both windows share one settings store, so the order of the passes matters. The first restores
// the bars and leaves the stored 1 alone; the second starts from that 1, comes up with the menu
// bar and must write 0.
TEST(RibbonStart, StartingWithTheDefaultBarsLeavesTheRibbonForTheMenuBarForGood) {
    MemorySettingsStore settings;
    settings.writeSettingInt(u"Settings"_s, u"Use Ribbon"_s, 1);
    for (bool restoreBars : {true, false}) {
        ProjectDocument doc;
        testing::ScriptedInteraction ui;
        testing::ScriptedDialogs dialogs;
        RecentFileList recent;
        // Declared after the services it is handed, so at the end of each pass the window is
        // destroyed first, while they still exist.
        MainWindow frame(MainWindowServices{doc, settings, ui, dialogs, recent, restoreBars});
        EXPECT_EQ(frame.ribbonMode(), restoreBars);
        EXPECT_EQ(settings.getSettingInt(u"Settings"_s, u"Use Ribbon"_s, -1), restoreBars ? 1 : 0);
    }
}

// Takes the window from the ribbon to the menu bar and back several times, closes it in ribbon
// mode, and then opens a second window on the same settings to see which choices were kept.
TEST_F(RibbonTest, SwitchingModesRebuildsTheBarsAtOnceAndTheChoiceHoldsAtTheNextStart) {
    // In ribbon mode the ribbon stands where the menu bar was and the toolbars are gone.
    EXPECT_TRUE(frame->ribbonMode());
    EXPECT_EQ(frame->menuWidget(), frame->commandBars()->ribbon());
    EXPECT_TRUE(frame->commandBars()->ribbon()->isVisible());
    EXPECT_FALSE(frame->commandBars()->standardBar()->isVisible());
    EXPECT_FALSE(frame->commandBars()->sidebar()->isVisible());
    // The default of -1 tells a missing key from a stored 0 or 1, so this shows that the switch
    // made by the fixture was written.
    EXPECT_EQ(settings.getSettingInt(u"Settings"_s, u"Use Ribbon"_s, -1), 1);

    frame->setRibbonMode(false);
    QApplication::processEvents();
    EXPECT_FALSE(frame->ribbonMode());
    auto* bar = qobject_cast<QMenuBar*>(frame->menuWidget());
    ASSERT_NE(bar, nullptr);
    QStringList menus;
    for (QAction* a : bar->actions()) {
        menus.append(a->text());
    }
    // The ampersand belongs to the text, as it marks the access key. The count below is fixed, so
    // adding or removing a menu means changing it here.
    EXPECT_EQ(menus.first(), u"&File"_s);
    EXPECT_EQ(menus.size(), 9);
    EXPECT_TRUE(frame->commandBars()->standardBar()->isVisible());
    EXPECT_TRUE(frame->commandBars()->sidebar()->isVisible());
    EXPECT_EQ(settings.getSettingInt(u"Settings"_s, u"Use Ribbon"_s, -1), 0);

    // A toolbar hidden in the menu mode is still hidden after a turn in the ribbon mode, also
    // when the program was closed in the ribbon mode.
    frame->commandBars()->sidebar()->hide();
    frame->setRibbonMode(true);
    frame->setRibbonMode(false);
    EXPECT_FALSE(frame->commandBars()->sidebar()->isVisible());
    frame->setRibbonMode(true);
    // The folded ribbon and the open dictionary pane are set up just before closing, so that the
    // next window has both to bring back.
    frame->commandBars()->ribbon()->setMinimized(true);
    choose(I::Dictionary);
    // Clears the flag that `fill` or a command may have set, so that unsaved changes do not stand
    // in the way of close(). The next window is built on the settings this one leaves.
    doc.setModified(false);
    ASSERT_TRUE(frame->close());

    MainWindow next(MainWindowServices{doc, settings, ui, dialogs, recent});
    next.show();
    QApplication::processEvents();
    ASSERT_TRUE(next.ribbonMode());
    EXPECT_TRUE(next.commandBars()->ribbon()->isMinimized());
    EXPECT_FALSE(next.commandBars()->standardBar()->isVisible());
    // Back in the menu mode the toolbars take their stored places, and a pane moved in the
    // meantime stays where the user put it.
    QDockWidget* pane = next.words()->pane();
    ASSERT_NE(pane, nullptr);
    next.addDockWidget(Qt::LeftDockWidgetArea, pane);
    next.setRibbonMode(false);
    EXPECT_TRUE(next.commandBars()->standardBar()->isVisible());
    EXPECT_FALSE(next.commandBars()->sidebar()->isVisible());
    EXPECT_EQ(next.dockWidgetArea(pane), Qt::LeftDockWidgetArea);
    next.close();
}

// Follows the view through a tab change by mouse, a search, the way back and a mode switch, and
// checks that the status bar and the Find command go with the view in sight.
TEST_F(RibbonTest, TheDictionariesTabShowsTheDictionaryViewAndZantryTheListsAgain) {
    // The dictionary has to be filled first: the row count is compared with it, and in an empty
    // one indexOf() would give -1 for "aardvark".
    loadDictionaries(doc.dictionary(), settings);
    fill({"shopnow.com"});
    RibbonBar& r = ribbon();
    EXPECT_FALSE(frame->isDictionaryViewShown());
    EXPECT_TRUE(frame->zantryView()->isVisible());

    // Clicks the middle of the second tab instead of calling setCurrentIndex(), so the tab bar's
    // own mouse handling is part of the test.
    QTest::mouseClick(r.tabBar(), Qt::LeftButton, {}, r.tabBar()->tabRect(1).center());
    ASSERT_TRUE(frame->isDictionaryViewShown());
    EXPECT_TRUE(frame->dictionaryView()->isVisible());
    EXPECT_FALSE(frame->zantryView()->isVisible());
    EXPECT_EQ(frame->dictionaryView()->list()->rowCount(), int(doc.dictionary().words().size()));
    // The status bar counts what is in sight.
    EXPECT_EQ(frame->statusPanes()->totalText(),
              u"Total: %1"_s.arg(doc.dictionary().words().size()));
    EXPECT_EQ(frame->statusPanes()->selectedText(), u"Selected: 0"_s);

    // "Find & Highlight" finds in the dictionary view, not in the list.
    dialogs.steps.push_back([](QDialog& dialog) {
        dialog.findChild<HistoryComboBox*>()->setEditText(u"aardvark"_s);
        dialog.findChild<QPushButton*>(u"okButton"_s)->click();
        return dialog.result();
    });
    // The same Find command stands on both tabs. What it searches depends on the view shown, so
    // the dictionary view must still be open here.
    QTest::mouseClick(buttonFor(r, 1, I::Find), Qt::LeftButton);
    EXPECT_EQ(frame->dictionaryView()->list()->selectedRows(),
              (QList<int>{int(doc.dictionary().words().indexOf(u"aardvark"_s))}));

    QTest::mouseClick(r.tabBar(), Qt::LeftButton, {}, r.tabBar()->tabRect(0).center());
    EXPECT_FALSE(frame->isDictionaryViewShown());
    EXPECT_TRUE(frame->zantryView()->isVisible());
    // One name was filled in, so a total of 1 shows that the status bar has gone back from the
    // dictionary to the list.
    EXPECT_EQ(frame->statusPanes()->totalText(), u"Total: 1"_s);

    // Leaving the ribbon mode leaves no way back to the lists but the lists themselves.
    r.setCurrentIndex(1);
    ASSERT_TRUE(frame->isDictionaryViewShown());
    frame->setRibbonMode(false);
    EXPECT_FALSE(frame->isDictionaryViewShown());
    EXPECT_TRUE(frame->zantryView()->isVisible());
}

// Walks the key tip levels Off, Tabs and Controls in both directions. Alt or Esc moves between
// them, and a letter leads onward to a tab's controls or carries a control out.
TEST_F(RibbonTest, KeyTipsLeadFromAltToATabAndOnToAControl) {
    fill({"ABC.com"});
    RibbonBar& r = ribbon();
    RibbonKeyTips* tips = r.keyTips();
    QWidget* focus = frame->zantryView()->currentView();
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_Alt);
    ASSERT_EQ(tips->level(), RibbonKeyTips::Level::Tabs);
    EXPECT_TRUE(tips->shownKeys().contains(u"Z"_s));
    EXPECT_TRUE(tips->shownKeys().contains(u"D"_s));
    // Keys go to whichever widget has the focus at the moment, because the focus may leave the
    // list while key tips are shown. The check below makes sure it comes back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(tips->level(), RibbonKeyTips::Level::Off);
    // Backing out gives the keys back to the list.
    EXPECT_EQ(QApplication::focusWidget(), focus);

    QTest::keyClick(focus, Qt::Key_Alt);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D);
    EXPECT_EQ(r.currentIndex(), 1);
    ASSERT_EQ(tips->level(), RibbonKeyTips::Level::Controls);
    // Esc backs out to the tabs' letters.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(tips->level(), RibbonKeyTips::Level::Tabs);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z);
    ASSERT_EQ(tips->level(), RibbonKeyTips::Level::Controls);

    // Two presses are needed, one from the controls to the tabs and one from the tabs to Off.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_EQ(tips->level(), RibbonKeyTips::Level::Off);
    // Alt with a tab's letter goes to that tab at once.
    r.setCurrentIndex(1);
    focus->setFocus();
    // The second tab was made current just before, so arriving at index 0 can only come from this
    // key.
    QTest::keyClick(focus, Qt::Key_Z, Qt::AltModifier);
    EXPECT_EQ(r.currentIndex(), 0);
    ASSERT_EQ(tips->level(), RibbonKeyTips::Level::Controls);

    // Every control has a letter of its own; "Lower -case"'s carries it out.
    const QStringList keys = tips->shownKeys();
    // A set drops duplicates, so equal sizes mean that no key is given out twice.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
    const QList<QWidget*> controls = r.currentPage()->controls();
    // Keys and controls are matched by position. The lookup must succeed and both lists must have
    // the same length before the index is used on `keys`.
    const qsizetype at = controls.indexOf(buttonFor(r, 0, I::Lowercase));
    ASSERT_GE(at, 0);
    ASSERT_EQ(keys.size(), controls.size());
    const QString key = keys.at(at);
    // Sends only the first character, so a single press has to be enough for this control. The
    // command then runs and the key tips close.
    QTest::keyClick(QApplication::focusWidget(), key.at(0).toLatin1());
    EXPECT_EQ(tips->level(), RibbonKeyTips::Level::Off);
    EXPECT_EQ(frame->layer().activeList()->value(0), u"abc.com"_s);
}

// Moves right from the first tab and left again, so both arrow keys are seen to change the current
// index by one.
TEST_F(RibbonTest, TheTabsTakeTheFocusAndTheArrowKeysMoveAmongThem) {
    RibbonTabBar* tabs = ribbon().tabBar();
    tabs->setFocus();
    EXPECT_TRUE(tabs->hasFocus());
    QTest::keyClick(tabs, Qt::Key_Right);
    EXPECT_EQ(ribbon().currentIndex(), 1);
    QTest::keyClick(tabs, Qt::Key_Left);
    EXPECT_EQ(ribbon().currentIndex(), 0);
    // Ctrl+F1 folds the ribbon to its tabs and opens it again.
    QTest::keyClick(frame.get(), Qt::Key_F1, Qt::ControlModifier);
    EXPECT_TRUE(ribbon().isMinimized());
    QTest::keyClick(frame.get(), Qt::Key_F1, Qt::ControlModifier);
    EXPECT_FALSE(ribbon().isMinimized());
}

// The icon size belongs to the RibbonBar class and not to one ribbon, so it outlasts a rebuild,
// and would outlast this test too if 16 were not set at the end.
TEST_F(RibbonTest, ASmallIconSizeReachesEverySmallButtonNowAndInTheNextRibbon) {
    RibbonBar::setSmallIconSize(20);
    RibbonButton* small = buttonFor(ribbon(), 0, I::SpacesToHyphens);
    ASSERT_NE(small, nullptr);
    const int height20 = small->sizeHint().height();
    frame->setRibbonMode(false);
    frame->setRibbonMode(true);
    // Looked up again, because the switch to the menu bar and back has rebuilt the ribbon and the
    // earlier pointer belongs to the old one.
    small = buttonFor(ribbon(), 0, I::SpacesToHyphens);
    EXPECT_EQ(small->sizeHint().height(), height20);
    RibbonBar::setSmallIconSize(16);
    // The same button is measured again without a rebuild, which shows that a new size reaches
    // buttons already on display.
    EXPECT_LT(small->sizeHint().height(), height20);
}

// Narrows the window in small steps until the page first gives up captions, so that it is examined
// at the very start of shrinking, and then widens it again.
TEST_F(RibbonTest, ANarrowWindowDropsTheWidestGroupsSmallCaptionsFirstAndAWideOneShowsThemAll) {
    const auto iconOnly = [this](CommandId id) { return buttonFor(ribbon(), 0, id)->isIconOnly(); };
    const auto settleAt = [this](int width) {
        frame->resize(width, 600);
        // One round of layout can queue another, so events are handled several times before a
        // width is taken as final.
        for (int i = 0; i < 4; ++i) {
            QApplication::processEvents();
        }
    };
    settleAt(1500);
    EXPECT_FALSE(ribbon().page(0)->isCompact());
    // The first width, coming down, at which the page has to give up captions.
    int width = 1500;
    // Goes down from 1500 in steps of 20 and ends at 700 at the latest, after 40 steps. Small
    // steps matter: a large one could jump past the point where only the widest group has shrunk.
    while (width > 700 && !ribbon().page(0)->isCompact()) {
        width -= 20;
        settleAt(width);
    }
    ASSERT_TRUE(ribbon().page(0)->isCompact());
    // The widest group, Run, goes first; every control still fits.
    EXPECT_TRUE(iconOnly(I::SpacesToHyphens));
    // This button is in the Delete/Clone group, which is narrower than Run and must still have its
    // captions at this width.
    EXPECT_FALSE(iconOnly(I::DeleteSelected));
    EXPECT_LE(ribbon().page(0)->sizeHint().width(), ribbon().page(0)->width());
    // A button without its caption still names itself and its key in its tool tip.
    RibbonButton* bare = buttonFor(ribbon(), 0, I::DeleteSelected);
    EXPECT_FALSE(bare->toolTip().isEmpty());
    EXPECT_TRUE(
        bare->toolTip().contains(QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText)))
        << bare->toolTip().toStdString();
    // Shrinking has to be undone once there is room again.
    settleAt(1500);
    EXPECT_FALSE(ribbon().page(0)->isCompact());
}

// Where a control's words are drawn, in the window's coordinates.
QList<QRect> captionAreas(RibbonBar& ribbon, QWidget* window) {
    QList<QRect> areas;
    // Moves a rectangle from a widget's own coordinates to the window's, so that it can be
    // compared with key tips whose position is mapped the same way.
    const auto add = [&](QWidget* w, const QRect& r) {
        areas.append(QRect(w->mapTo(window, r.topLeft()), r.size()));
    };
    RibbonPage* page = ribbon.currentPage();
    for (RibbonGroup* group : page->groups()) {
        auto* label = group->findChild<QLabel*>(u"RibbonGroupCaption"_s);
        // Only the centred text counts, not the whole label: in a label 100 wide, text 40 wide
        // starts at (100 - 40) / 2 = 30. A key tip may therefore stand beside the words.
        const int text = label->fontMetrics().horizontalAdvance(label->text());
        add(label, QRect((label->width() - text) / 2, 0, text, label->height()));
    }
    for (QWidget* control : page->controls()) {
        if (auto* button = qobject_cast<RibbonButton*>(control)) {
            // Goes by the size on display. A large button has its caption in the strip below
            // kLargeCaptionTop, a small one to the right of its icon, and a button showing only
            // its icon has no caption to keep clear.
            if (button->shownSize() == RibbonButton::Size::Large) {
                add(button, QRect(0, ribbon::kLargeCaptionTop, button->width(),
                                  button->height() - ribbon::kLargeCaptionTop));
            } else if (!button->isIconOnly()) {
                const int x = button->captionLeft();
                add(button, QRect(x, 0, button->width() - x, button->height()));
            }
        } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
            // The style decides where a check box draws its text, so it is asked. initFrom() fills
            // in only the general widget state, and the text has to be added by hand.
            QStyleOptionButton option;
            option.initFrom(box);
            option.text = box->text();
            add(box, box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box));
        }
    }
    return areas;
}

// The window opens 1100 pixels wide. The widest group, Run, shrinks first: its last large
// buttons stand small with their captions and its small buttons then show icons that name
// themselves and their keys in their tool tips. A group shows bare icons only where every
// wider group does too, nothing is cut, and the key tips leave every caption readable.
TEST_F(RibbonTest, AtTheDefaultWidthTheWidestGroupsShrinkFirstAndKeyTipsLeaveCaptionsReadable) {
    frame->resize(1100, 720);
    for (int i = 0; i < 4; ++i) {
        QApplication::processEvents();
    }
    RibbonPage* page = ribbon().page(0);
    // The page spans the whole window, so the width set above is the width its groups have to
    // share.
    ASSERT_EQ(page->width(), 1100);
    EXPECT_LE(page->sizeHint().width(), page->width());
    const QList<RibbonGroup*> groups = page->groups();
    // Groups are ranked by widthAt(0) and not by the width they have now, which shrinking may
    // already have changed.
    const auto widest = std::max_element(groups.begin(), groups.end(), [](auto* a, auto* b) {
        return a->widthAt(0) < b->widthAt(0);
    });
    EXPECT_EQ((*widest)->caption(), u"Run"_s);
    // One button without its caption is enough. Check boxes are passed over, since the cast gives
    // null for them.
    auto showsBareIcons = [](const RibbonGroup* group) {
        for (QWidget* control : group->controls()) {
            auto* button = qobject_cast<RibbonButton*>(control);
            if (button && button->isIconOnly()) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(showsBareIcons(*widest));
    for (RibbonGroup* group : groups) {
        // Compares a shrunken group with each strictly wider one. If a group of 200 shows bare
        // icons, one of 300 must show them too, while another of 200 need not.
        if (showsBareIcons(group)) {
            for (const RibbonGroup* wider : groups) {
                if (wider->widthAt(0) > group->widthAt(0)) {
                    EXPECT_TRUE(showsBareIcons(wider))
                        << group->caption().toStdString() << " shrank before "
                        << wider->caption().toStdString();
                }
            }
        }
        for (QWidget* control : group->controls()) {
            // Nothing is squeezed below the room its icon and caption need.
            EXPECT_GE(control->width(), control->sizeHint().width())
                << captionOf(control).toStdString();
            auto* button = qobject_cast<RibbonButton*>(control);
            if (!button || !button->isIconOnly()) {
                continue;
            }
            const QString tip = button->toolTip();
            EXPECT_FALSE(tip.isEmpty()) << captionOf(control).toStdString();
            const QKeySequence keys = button->action()->shortcut();
            // The tool tip must name the key only when the command has a shortcut; without one it
            // just has to be there.
            if (!keys.isEmpty()) {
                EXPECT_TRUE(tip.contains(keys.toString(QKeySequence::NativeText)))
                    << tip.toStdString();
            }
        }
    }
    // The large buttons that stood small keep their captions; "Lower -case" reads as one word.
    RibbonButton* lowercase = buttonFor(ribbon(), 0, I::Lowercase);
    EXPECT_EQ(lowercase->shownSize(), RibbonButton::Size::Small);
    EXPECT_FALSE(lowercase->isIconOnly());
    EXPECT_TRUE(page->isCompact());

    // Alt with the tab's letter goes straight to the letters of the controls, without stopping at
    // those of the tabs.
    QTest::keyClick(frame->zantryView()->currentView(), Qt::Key_Z, Qt::AltModifier);
    ASSERT_EQ(ribbon().keyTips()->level(), RibbonKeyTips::Level::Controls);
    const QList<QRect> captions = captionAreas(ribbon(), frame.get());
    int tips = 0;
    for (QLabel* label : frame->findChildren<QLabel*>(u"RibbonKeyTip"_s)) {
        // findChildren() also returns labels that are hidden, and those cover nothing.
        if (!label->isVisible()) {
            continue;
        }
        ++tips;
        const QRect at(label->mapTo(frame.get(), QPoint(0, 0)), label->size());
        for (const QRect& caption : captions) {
            EXPECT_FALSE(at.intersects(caption))
                << label->text().toStdString() << " at " << at.x() << "," << at.y();
        }
    }
    // One visible tip for each control. This also shows that the loop above had tips to check.
    EXPECT_EQ(tips, page->controls().size());

    // Back at the tabs' letters, each stands clear of the tabs' and the edge commands' captions.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_EQ(ribbon().keyTips()->level(), RibbonKeyTips::Level::Tabs);
    QList<QRect> rowCaptions;
    RibbonTabBar* tabBar = ribbon().tabBar();
    for (int i = 0; i < tabBar->count(); ++i) {
        const QRect r = tabBar->tabRect(i);
        const QFontMetrics fm = tabBar->fontMetrics();
        const int text = fm.horizontalAdvance(tabBar->tabText(i));
        // Works out where the tab's text lies, centred below a 2 pixel margin. For a tab of 60 by
        // 30 at (0, 0) with text 40 wide and 16 high, the centre is at x = 29, so the area starts
        // at 29 - 20 = 9 and 2 + (28 - 16) / 2 = 8.
        const QRect area(r.center().x() - text / 2,
                         r.top() + 2 + (r.height() - 2 - fm.height()) / 2, text, fm.height());
        rowCaptions.append(QRect(tabBar->mapTo(frame.get(), area.topLeft()), area.size()));
    }
    for (RibbonButton* edge : ribbon().edgeStrip()->buttons()) {
        // An edge button has words to keep clear when it is not reduced to its icon, or when it
        // has no icon to show.
        if (!edge->isIconOnly() || edge->icon().isNull()) {
            const int x = edge->captionLeft();
            rowCaptions.append(QRect(edge->mapTo(frame.get(), QPoint(x, 0)),
                                     QSize(edge->width() - x, edge->height())));
        }
    }
    tips = 0;
    for (QLabel* label : frame->findChildren<QLabel*>(u"RibbonKeyTip"_s)) {
        if (!label->isVisible()) {
            continue;
        }
        ++tips;
        const QRect at(label->mapTo(frame.get(), QPoint(0, 0)), label->size());
        for (const QRect& caption : rowCaptions) {
            EXPECT_FALSE(at.intersects(caption))
                << label->text().toStdString() << " at " << at.x() << "," << at.y();
        }
    }
    // Without this the loop above would pass even if no tip were shown.
    EXPECT_GT(tips, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

// Which of the splitter's two keys a layout stores.
struct SplitCase {
    int rows;
    int columns;
    // Expected only with a second row, as the stored height is that of the first row and a single
    // row has nothing to divide. The width depends on a second column in the same way.
    bool storesHeight;
    bool storesWidth;
};

// The test below runs once for each SplitCase listed after it.
class ClientSplitterTest : public ::testing::TestWithParam<SplitCase> {};

// Saves the sizes of one shape and checks which keys appear, then writes other values by hand and
// checks that the splitter takes them over.
TEST_P(ClientSplitterTest, StoresOnlyTheSizesItHasASecondPaneFor) {
    const SplitCase c = GetParam();
    MemorySettingsStore settings;
    ClientSplitter splitter(u"Client Area"_s);
    // The columns make up the first row, so the loop for further rows starts at 1. For 2 by 2 this
    // adds two columns and then one more row.
    for (int i = 0; i < c.columns; ++i) {
        splitter.addColumn(new QWidget);
    }
    for (int i = 1; i < c.rows; ++i) {
        splitter.addRow(new QWidget);
    }
    // The splitter is shown at a known size and its events handled before saving, because its
    // panes get their sizes from layout.
    splitter.resize(800, 600);
    splitter.show();
    QApplication::processEvents();
    splitter.saveSizes(settings);
    // The key is made of the name given to the splitter and a suffix for the direction. Reading
    // with -1 as the default shows whether it was written at all.
    EXPECT_EQ(settings.getSettingInt(u"Client Area-Row"_s, u"Height"_s, -1) != -1, c.storesHeight);
    EXPECT_EQ(settings.getSettingInt(u"Client Area-Column"_s, u"Width"_s, -1) != -1, c.storesWidth);
    if (c.storesHeight) {
        EXPECT_EQ(settings.getSettingInt(u"Client Area-Row"_s, u"Height"_s, -1),
                  splitter.rows()->sizes().first());
    }

    // A stored size is taken back by a splitter of the same shape.
    settings.writeSettingInt(u"Client Area-Row"_s, u"Height"_s, 150);
    // Both values are written for all four shapes, but each is checked only where a second pane
    // leaves room to choose a size. Otherwise the single pane fills the splitter.
    settings.writeSettingInt(u"Client Area-Column"_s, u"Width"_s, 260);
    splitter.restoreSizes(settings);
    QApplication::processEvents();
    if (c.storesHeight) {
        EXPECT_EQ(splitter.rows()->sizes().first(), 150);
    }
    if (c.storesWidth) {
        EXPECT_EQ(splitter.firstRow()->sizes().first(), 260);
    }
}

// The four shapes cover each combination of one or two rows with one or two columns, and so each
// combination of the two stored keys.
INSTANTIATE_TEST_SUITE_P(Shapes, ClientSplitterTest,
                         ::testing::Values(SplitCase{1, 1, false, false},
                                           SplitCase{2, 1, true, false},
                                           SplitCase{1, 2, false, true},
                                           SplitCase{2, 2, true, true}));

// Checks in the real window what the single-pane case above checks on a bare splitter: after
// closing, neither a height nor a width has been stored.
TEST(MainWindowLayout, TheClientAreaHasOneRowAndStoresNoHeight) {
    MainWindowFixture f;
    f.startNew();
    ASSERT_NE(f.frame->clientSplitter(), nullptr);
    EXPECT_EQ(f.frame->clientSplitter()->rowCount(), 1);
    f.doc.setModified(false);
    ASSERT_TRUE(f.frame->close());
    EXPECT_EQ(f.settings.getSettingInt(u"Client Area-Row"_s, u"Height"_s, -1), -1);
    EXPECT_EQ(f.settings.getSettingInt(u"Client Area-Column"_s, u"Width"_s, -1), -1);
}

// The dictionary pane moved to the left is there again at the next start, unless the start-up
// option "pso" leaves the pane layout out.
TEST(MainWindowLayout, ThePaneLayoutComesBackUnlessPsoIsGiven) {
    // Moves the pane away from its default side, since a pane found on the right could not show
    // whether the layout was restored.
    MainWindowFixture f;
    f.startNew();
    f.choose(I::Dictionary);
    QDockWidget* pane = f.frame->words()->pane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(f.frame->dockWidgetArea(pane), Qt::RightDockWidgetArea);
    f.frame->addDockWidget(Qt::LeftDockWidgetArea, pane);
    f.doc.setModified(false);
    ASSERT_TRUE(f.frame->close());

    // The pass that ignores the layout comes first, so the second one also shows that the stored
    // layout was left in place.
    for (const bool pso : {true, false}) {
        MainWindowServices services{f.doc, f.settings, f.ui, f.dialogs, f.recent};
        services.restorePaneLayout = !pso;
        MainWindow next(services);
        ASSERT_NE(next.words()->pane(), nullptr);
        EXPECT_EQ(next.dockWidgetArea(next.words()->pane()),
                  pso ? Qt::RightDockWidgetArea : Qt::LeftDockWidgetArea)
            << "pso " << pso;
    }

    // A pane first opened later in the run is placed as well.
    f.settings.writeSettingInt(u"Settings"_s, u"Dictionary List"_s, 0);
    MainWindow third(MainWindowServices{f.doc, f.settings, f.ui, f.dialogs, f.recent});
    EXPECT_EQ(third.words()->pane(), nullptr);
    // The window started without the pane, so there was nothing to place at that time. The stored
    // side has to be applied when the command creates it.
    third.runCommand(I::Dictionary);
    ASSERT_NE(third.words()->pane(), nullptr);
    EXPECT_EQ(third.dockWidgetArea(third.words()->pane()), Qt::LeftDockWidgetArea);
}

}  // namespace
}  // namespace zantry

/*
 * Exercises the tabs that show one view per domain list, both through commands run on the
 * fixture's layer and by calls on the tabs themselves. Tests build a fresh ListTabsProject, fill
 * lists, and then compare tab names, selected index, row counts and status texts. A change of tab
 * made on the QTabWidget reaches the document through tabSelected, while selectTab() moves the
 * tabs without that signal. A removed view is deleted later, so its deferred deletion has to be
 * delivered before it is gone.
 */
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "commands/CommandTable.h"
#include "ui/ListTabsFixture.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

using testing::ListTabsProject;

TEST(ListTabs, TabsFollowTheListsAndRemovedViewsGoAfterTheCommand) {
    ListTabsProject p;
    EXPECT_EQ(p.tabs->tabNames(), QStringList{u"List-001"_s});
    EXPECT_FALSE(p.tabs->tabWidget()->tabIcon(0).isNull());

    p.layer.execute(CommandId::DuplicateList);
    p.layer.execute(CommandId::DuplicateList);
    EXPECT_EQ(p.tabs->tabNames(), (QStringList{u"List-001"_s, u"List-002"_s, u"List-003"_s}));
    EXPECT_EQ(p.tabs->selectedIndex(), 2);

    // Removing the middle list keeps the views of the others.
    QPointer<DomainListView> first = p.tabs->viewAt(0);
    // A QPointer turns null when its object is destroyed, which lets the test tell a view that has
    // left the tabs from one that is really deleted.
    QPointer<DomainListView> middle = p.tabs->viewAt(1);
    p.tabs->selectTab(1);
    // selectTab() on the tabs is silent, so the layer is told the index separately; otherwise
    // RemoveList would act on the last duplicate.
    p.layer.selectTab(1);
    p.layer.execute(CommandId::RemoveList);
    EXPECT_EQ(p.tabs->tabNames(), (QStringList{u"List-001"_s, u"List-003"_s}));
    EXPECT_EQ(p.tabs->viewAt(0), first.data());
    EXPECT_EQ(p.tabs->selectedIndex(), 0);
    // The view must outlive the command that removes its tab, and dies once the DeferredDelete
    // events are delivered by hand below.
    ASSERT_FALSE(middle.isNull());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(middle.isNull());

    // Rebuilding after an open renames the tabs in list order, the last one current.
    p.doc.addList();
    // Two lists are left and two are added straight to the document, so the rebuild makes four
    // tabs and List-003 becomes List-002.
    p.doc.addList();
    p.layer.rebuildTabs();
    EXPECT_EQ(p.tabs->tabNames(),
              (QStringList{u"List-001"_s, u"List-002"_s, u"List-003"_s, u"List-004"_s}));
    EXPECT_EQ(p.tabs->selectedIndex(), 3);
    EXPECT_EQ(p.tabs->count(), 4);
}

TEST(ListTabs, PickingATabMakesItsListCurrentAndTheProgramsChoiceIsSilent) {
    ListTabsProject p;
    p.fill({u"a.com"_s, u"b.com"_s});
    p.layer.execute(CommandId::DuplicateList);
    p.fill({u"c.com"_s});
    QSignalSpy picked(p.tabs.get(), &ListTabs::tabSelected);

    // A person picks the first tab.
    p.tabs->tabWidget()->tabBar()->setCurrentIndex(0);
    // The duplicate left tab 1 current, so index 0 is a real change and gives one signal.
    EXPECT_EQ(picked.count(), 1);
    EXPECT_EQ(p.doc.currentList(), 0);
    // fill() replaces the entries of the current list only: "c.com" went into the duplicate, and
    // the first list still has its two.
    EXPECT_EQ(p.tabs->currentView()->rowCount(), 2);
    EXPECT_EQ(p.status.total, u"Total: 2"_s);

    // Indexes outside the tabs are clamped: with two tabs, -5 gives 0 and 7 gives 1. Asking for 1
    // twice covers the repeated choice.
    const struct {
        int asked;
        int selected;
    } cases[] = {{1, 1}, {1, 1}, {-5, 0}, {7, 1}};
    for (const auto& c : cases) {
        p.tabs->selectTab(c.asked);
        EXPECT_EQ(p.tabs->selectedIndex(), c.selected) << c.asked;
    }
    EXPECT_EQ(picked.count(), 1);
}

TEST(ListTabs, AnswersForItsViewsAndHiddenViewsCatchUpWhenShown) {
    ListTabsProject p;
    // Three duplicates of the first list make four tabs with the last one current, so valid
    // indexes are 0 to 3 and the 4 used below has no view.
    for (int i = 0; i < 3; ++i) {
        p.layer.execute(CommandId::DuplicateList);
    }
    p.fill({u"a.com"_s, u"b.com"_s, u"c.com"_s});
    const int current = p.layer.activeIndex();
    ASSERT_EQ(current, 3);

    p.tabs->setSelected(current, {0, 2}, true);
    EXPECT_EQ(p.tabs->selectedRows(current), (QList<int>{0, 2}));
    // Passing false takes rows out of the selection and leaves the rest: {0, 2} without {0} is
    // {2}.
    p.tabs->setSelected(current, {0}, false);
    EXPECT_EQ(p.tabs->selectedRows(current), QList<int>{2});
    EXPECT_TRUE(p.layer.isEnabled(CommandId::DeleteSelected));
    EXPECT_FALSE(p.tabs->hasView(4));
    EXPECT_EQ(p.tabs->viewRowCount(4), 0);

    // Hidden views are not touched by a refresh, yet report the count they will show.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(p.tabs->hasView(i));
        EXPECT_EQ(p.tabs->viewAt(i)->rowCount(), 0) << i;
        // Lists 0 to 2 are still empty, so this 3 is the length of the active list, which is what
        // any view would show on becoming current.
        EXPECT_EQ(p.tabs->viewRowCount(i), 3) << i;
    }
    p.tabs->tabWidget()->setCurrentIndex(1);
    p.fill({u"x.com"_s});
    EXPECT_EQ(p.tabs->viewAt(1)->rowCount(), 1);
    EXPECT_EQ(p.tabs->viewAt(3)->rowCount(), 3);
    // The widget still holds its three old rows, but the active list is now the one with "x.com",
    // hence 1.
    EXPECT_EQ(p.tabs->viewRowCount(3), 1);

    // Back on its tab, a view keeps the selection it had there.
    p.tabs->tabWidget()->setCurrentIndex(3);
    EXPECT_EQ(p.tabs->viewRowCount(3), 3);
    EXPECT_EQ(p.tabs->selectedRows(3), QList<int>{2});
    EXPECT_EQ(p.status.selected, u"Selected: 1"_s);

    // A change of tabs may give a kept view another list: its selection goes.
    p.layer.execute(CommandId::DuplicateList);
    EXPECT_TRUE(p.tabs->selectedRows(3).isEmpty());
}

TEST(ListTabs, DoubleClickOpensTheRowAndOtherCommandsGoToTheWindow) {
    ListTabsProject p;
    p.fill({u"shop.com"_s, u"other.com"_s});
    p.tabs->show();
    testing::WindowActions window(p,
                                  [](CommandId id) { return id == CommandId::RemoveDuplicates; });
    DomainListView& v = p.view();
    const QRect row = v.visualRect(v.model()->index(0, 1));
    QTest::mouseDClick(v.viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(p.ui.openedUrls, QStringList{u"http://shop.com"_s});
    EXPECT_TRUE(window.runs.isEmpty());

    QMenu menu;
    v.fillContextMenu(menu);
    // The item is found by the command id kept in its data, so the test does not depend on the
    // menu text.
    for (QAction* a : menu.actions()) {
        if (a->data().toInt() == int(CommandId::RemoveDuplicates)) {
            a->trigger();
        }
    }
    EXPECT_EQ(window.runs, QList<CommandId>{CommandId::RemoveDuplicates});
    EXPECT_TRUE(p.tabs->handlesCommand(CommandId::OpenInBrowser));
    EXPECT_FALSE(p.tabs->handlesCommand(CommandId::RemoveDuplicates));
}

}  // namespace
}  // namespace zantry

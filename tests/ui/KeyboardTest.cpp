/*
 * Sends key, mouse and context-menu events to a real main window and checks what they lead to in
 * the document, the clipboard, the selection and the status bar. KeysFixture prepares one list and
 * gives its view the focus; the tests then click rows and press keys, and menus are examined while
 * they are open as popups. The last test also inspects the menu texts themselves for access keys.
 */
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "ui/ActionManager.h"
#include "ui/CommandBars.h"
#include "ui/DomainListView.h"
#include "ui/ListTabs.h"
#include "ui/MainStatusBar.h"
#include "ui/MainWindowFixture.h"

namespace zantry {
namespace {

using testing::MainWindowFixture;

// The main window over "0.com" ... "8.com", shown and active, with the list's view focused: keys
// then travel as the user's do, through the window's shortcuts before the view.
struct KeysFixture : MainWindowFixture {
    KeysFixture() {
        startNew();
        for (int i = 0; i < 9; ++i) {
            frame->layer().activeList()->append(QStringLiteral("%1.com").arg(i));
        }
        // The entries were appended straight to the document's list, so the views are told to
        // catch up before any row is clicked.
        frame->layer().refreshViews();
        frame->activateWindow();
        // Shortcuts and keyboard focus work only in the active window, so activation is awaited
        // before the view takes the focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        view()->setFocus();
    }
    DomainListView* view() const { return frame->zantryView()->currentView(); }
    // A plain click selects the row alone, while one with Ctrl adds it to the selection. The row
    // must be visible, since the click goes to the center of its cell.
    void click(int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, modifiers,
                          view()->visualRect(view()->model()->index(row, 1)).center());
    }
    // Reads the document's active list rather than the view, so a test sees what a command really
    // changed.
    QStringList names() const {
        QStringList out;
        const DomainList* list = frame->layer().activeList();
        for (int i = 0; i < list->count(); ++i) {
            out.append(list->value(i));
        }
        return out;
    }
};

TEST(ListKeys, CtrlCCopiesTheSelectedNamesAsCopySelectionDoes) {
    KeysFixture f;
    f.click(2);
    f.click(5, Qt::ControlModifier);
    QTest::keyClick(f.view(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(f.ui.clipboard, QStringLiteral("2.com\r\n5.com\r\n"));
}

TEST(ListKeys, DeleteKeyDeletesTheSelectedEntriesAndTheMenuShowsTheKey) {
    KeysFixture f;
    f.click(1);
    f.click(4, Qt::ControlModifier);
    QTest::keyClick(f.view(), Qt::Key_Delete);
    EXPECT_EQ(f.names(), (QStringList{QStringLiteral("0.com"), QStringLiteral("2.com"),
                                      QStringLiteral("3.com"), QStringLiteral("5.com"),
                                      QStringLiteral("6.com"), QStringLiteral("7.com"),
                                      QStringLiteral("8.com")}));
    // With nothing selected the key does nothing.
    QTest::keyClick(f.view(), Qt::Key_Delete);
    EXPECT_EQ(f.names().size(), 7);

    // Both menus must show the key, but either form counts: a real shortcut on the action or "Del"
    // written after a tab in its text.
    for (const QString& caption : {QStringLiteral("Edit"), QStringLiteral("List")}) {
        QMenu* menu = f.frame->commandBars()->menu(caption);
        ASSERT_NE(menu, nullptr);
        bool shown = false;
        for (QAction* a : menu->actions()) {
            if (a->text().contains(QStringLiteral("Delete Selected"))) {
                shown = a->shortcut() == QKeySequence(Qt::Key_Delete) ||
                        a->text().endsWith(QStringLiteral("\tDel"));
            }
        }
        EXPECT_TRUE(shown) << caption.toStdString();
    }
}

TEST(ListKeys, ShiftCtrlEndAndHomeExtendTheSelection) {
    KeysFixture f;
    f.click(3);
    QTest::keyClick(f.view(), Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier);
    // Row 3 is the anchor. Extending to the end gives 3 to 8, six rows; extending to the start
    // then pivots on row 3 and gives 0 to 3, dropping the rows below it.
    EXPECT_EQ(f.view()->selectedRows(), (QList<int>{3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(f.frame->statusPanes()->selectedText(), QStringLiteral("Selected: 6"));
    QTest::keyClick(f.view(), Qt::Key_Home, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(f.view()->selectedRows(), (QList<int>{0, 1, 2, 3}));
    // Ctrl alone still moves without selecting, as in every list.
    QTest::keyClick(f.view(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(f.view()->selectedRows(), (QList<int>{0, 1, 2, 3}));
    // The current row moves to 8 although it is not selected, so current and selected rows must be
    // kept apart.
    EXPECT_EQ(f.view()->currentIndex().row(), 8);
}

TEST(ListKeys, CtrlTabAndCtrlPageKeysSwitchListsFromTheList) {
    KeysFixture f;
    f.choose(CommandId::DuplicateList);
    f.choose(CommandId::DuplicateList);
    ListTabs* tabs = f.frame->zantryView();
    // Two duplications make three lists; the walk starts from the first, whichever one they left
    // current.
    tabs->tabWidget()->setCurrentIndex(0);
    tabs->currentView()->setFocus();
    // The steps wrap at both ends: Page Down goes from 2 to 0 and Page Up from 0 to 2. Shift with
    // Tab arrives as Key_Backtab, so that is the key sent.
    const std::pair<QKeyCombination, int> steps[] = {
        {Qt::ControlModifier | Qt::Key_Tab, 1},
        {Qt::ControlModifier | Qt::Key_PageDown, 2},
        {Qt::ControlModifier | Qt::Key_PageDown, 0},
        {Qt::ControlModifier | Qt::Key_PageUp, 2},
        {Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Backtab, 1},
    };
    for (const auto& [keys, expected] : steps) {
        // The focus widget is looked up anew at each step, because switching lists brings another
        // view forward.
        QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
        EXPECT_EQ(tabs->selectedIndex(), expected);
        // The tab widget and the document each hold a current index, and both must follow the key.
        EXPECT_EQ(f.doc.currentList(), expected);
    }
}

TEST(ListKeys, TabBarOffersTheListCommandsOnItsContextMenu) {
    KeysFixture f;
    ListTabs* tabs = f.frame->zantryView();
    QTabBar* bar = tabs->tabWidget()->tabBar();
    QStringList offered;
    // Queued before the event is sent: if the menu runs its own event loop, sendEvent does not
    // return until the menu closes, so the menu has to be handled from inside that loop.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* a : menu->actions()) {
            if (!a->isSeparator()) {
                offered.append(QString(a->text()).remove(QLatin1Char('&')).section(u'\t', 0, 0));
            }
        }
        for (QAction* a : menu->actions()) {
            if (a->data().toInt() == int(CommandId::DuplicateList)) {
                // The menu is closed before the command runs, and the return leaves the loop at
                // once, so the actions are not walked any further after the list of tabs changes.
                menu->close();
                a->trigger();
                return;
            }
        }
        // Closes the menu when the command was not found; otherwise its event loop could keep the
        // test waiting.
        menu->close();
    });
    const QPoint at = bar->tabRect(0).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
    QApplication::sendEvent(bar, &event);
    // Gives the queued handler its turn if the menu was opened without blocking.
    QApplication::processEvents();
    EXPECT_TRUE(offered.contains(QStringLiteral("Duplicate List")))
        << offered.join(u',').toStdString();
    EXPECT_TRUE(offered.contains(QStringLiteral("Delete Full List")));
    EXPECT_EQ(f.frame->layer().tabs().names().size(), 2);
}

// Every item of every menu has an access key of its own within its menu, and Alt+letter then
// the item's letter carries the command out.
TEST(MenuKeys, EveryMenuItemHasItsOwnAccessKey) {
    KeysFixture f;
    // Returns the letter after the first single "&", in lower case so that "P" and "p" clash. "&&"
    // is a literal ampersand and is stepped over: "A && &B\tCtrl+B" is cut at the tab and gives
    // "b". Without an access key the result is a null QChar.
    const auto accessKey = [](const QString& text) {
        const QString shown = text.section(u'\t', 0, 0);
        for (qsizetype i = 0; i + 1 < shown.size(); ++i) {
            if (shown[i] == u'&') {
                if (shown[i + 1] != u'&') {
                    return shown[i + 1].toLower();
                }
                ++i;
            }
        }
        return QChar();
    };
    for (QAction* top : f.frame->menuBar()->actions()) {
        QMenu* menu = top->menu();
        ASSERT_NE(menu, nullptr);
        // Access keys need to be unique only within one menu, so the set starts empty for each.
        QSet<QChar> keys;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || !a->isVisible()) {
                continue;
            }
            const QChar key = accessKey(a->text());
            EXPECT_FALSE(key.isNull())
                << top->text().toStdString() << ": " << a->text().toStdString();
            EXPECT_FALSE(keys.contains(key))
                << top->text().toStdString() << ": " << a->text().toStdString();
            keys.insert(key);
        }
    }

    // Alt+L opens the List menu; P is Duplicate List.
    QTest::keyClick(f.frame.get(), Qt::Key_L, Qt::AltModifier);
    auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(open, nullptr);
    // The key goes to the open popup, and the second list shows that the letter alone carried the
    // command out.
    QTest::keyClick(open, Qt::Key_P);
    EXPECT_EQ(f.frame->layer().tabs().names().size(), 2);
}

}  // namespace
}  // namespace zantry

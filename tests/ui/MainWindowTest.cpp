/*
 * Drives a real main window over a fresh project and checks what the user gets from it: bar and
 * menu contents, enabling, selection, prompts, stored settings, and projects being saved and
 * opened. Tests act through shared actions, mouse and key events, or the command layer, then read
 * the result from the window, the document, the settings store or the record of the scripted
 * interaction. Answers, file paths and dialog steps have to be queued before the command that uses
 * them, because the prompt runs inside that command. Entries are appended straight to the active
 * list, so tests call refreshViews() before they rely on the view or on enabling. Tests of stored
 * state build a second window over a store that is already filled.
 */
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionMenuItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>
#include <QFile>

#include <new>
#include <optional>

#include "commands/CommandTable.h"
#include "commands/ui/ProgressDialog.h"
#include "project/ProjectFile.h"
#include "ui/ActionManager.h"
#include "ui/CommandBarLayout.h"
#include "ui/CommandBars.h"
#include "ui/DomainListView.h"
#include "ui/ListTabs.h"
#include "ui/MainStatusBar.h"
#include "ui/MainWindowFixture.h"
#include "ui/ribbon/RibbonBar.h"
#include "words/Dictionary.h"
#include "words/ui/DictionaryList.h"
#include "words/ui/DictionaryView.h"

namespace zantry {
namespace {

using testing::MainWindowFixture;

// Turns a bar into a flat list in display order, with "|" for each separator, so that one
// comparison covers labels, order and grouping. It reads iconText(), the short button label,
// because text() holds the menu wording with its ampersand and dots.
QStringList buttonLabels(const QToolBar* bar) {
    QStringList labels;
    for (QAction* a : bar->actions()) {
        labels.append(a->isSeparator() ? QStringLiteral("|") : a->iconText());
    }
    return labels;
}

// Finds an item by its exact text, including the ampersand, the dots and any key after a tab. It
// looks only at the menu's own items, not into submenus, and gives nullptr when nothing matches,
// so callers assert on the result before using it.
QAction* menuItem(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions()) {
        if (a->text() == text) {
            return a;
        }
    }
    return nullptr;
}

// The window exists before any list does, so the panes read "NA" until startNew() creates the
// first project; an empty list then counts as 0, not as unknown.
TEST(MainWindow, NewProjectShowsOneTabAndTheCountsOnceKnown) {
    MainWindowFixture f;
    EXPECT_EQ(f.frame->statusPanes()->totalText(), QStringLiteral("Total: NA"));
    EXPECT_EQ(f.frame->statusPanes()->selectedText(), QStringLiteral("Selected: NA"));
    f.startNew();
    EXPECT_EQ(f.frame->layer().tabs().names(), QStringList{QStringLiteral("List-001")});
    EXPECT_EQ(f.frame->zantryView()->count(), 1);
    EXPECT_EQ(f.frame->statusPanes()->totalText(), QStringLiteral("Total: 0"));
    // windowTitle() returns the title as it was set, so the "[*]" placeholder, where Qt draws the
    // modified mark, is part of the expected string.
    EXPECT_EQ(f.frame->windowTitle(), QStringLiteral("Untitled[*] - Zantry"));
}

// The expected lists fix the order and the separators too, so adding, moving or regrouping a
// button means changing them here.
TEST(MainWindow, ToolbarsCarryTheButtonsOfExistingCommandsWithTheirLabels) {
    MainWindowFixture f;
    f.startNew();
    const QStringList standard = {QStringLiteral("New"),
                                  QStringLiteral("Open"),
                                  QStringLiteral("Save"),
                                  QStringLiteral("|"),
                                  QStringLiteral("Add"),
                                  QStringLiteral("Import"),
                                  QStringLiteral("|"),
                                  QStringLiteral("Filters"),
                                  QStringLiteral("Post Proc"),
                                  QStringLiteral("Run Filter"),
                                  QStringLiteral("Batch Filter"),
                                  QStringLiteral("Word Split"),
                                  QStringLiteral("Misspell"),
                                  QStringLiteral("|"),
                                  QStringLiteral("Export"),
                                  QStringLiteral("Export Source"),
                                  QStringLiteral("|"),
                                  QStringLiteral("Remove"),
                                  QStringLiteral("Clone List"),
                                  QStringLiteral("|"),
                                  QStringLiteral("Dictionary")};
    EXPECT_EQ(buttonLabels(f.frame->commandBars()->standardBar()), standard);
    const QStringList sidebar = {QStringLiteral("Lowercase"),
                                 QStringLiteral("Remove Spaces"),
                                 QStringLiteral("Insert Hyphens"),
                                 QStringLiteral("Remove Hyphens"),
                                 QStringLiteral("|"),
                                 QStringLiteral("Delete All"),
                                 QStringLiteral("Delete"),
                                 QStringLiteral("Duplicate"),
                                 QStringLiteral("|"),
                                 QStringLiteral("Themes")};
    EXPECT_EQ(buttonLabels(f.frame->commandBars()->sidebar()), sidebar);

    // One action serves both menu and button: the long text with its mnemonic is for the menu,
    // while the same action appears as plain "Add" in the standard bar's labels above.
    QAction* add = f.frame->commandBars()->action(CommandId::AddDomains);
    EXPECT_EQ(add->text(), QStringLiteral("&Add Domain List..."));
    EXPECT_EQ(add->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
    EXPECT_EQ(add->toolTip(), QStringLiteral("Add to domain list"));
    EXPECT_EQ(add->statusTip(), QStringLiteral("Add to domain list"));
    EXPECT_FALSE(add->icon().isNull());

    // "Import" drops down the import options.
    auto* import =
        qobject_cast<QToolButton*>(f.frame->commandBars()->standardBar()->widgetForAction(
            f.frame->commandBars()->action(CommandId::Import)));
    ASSERT_NE(import, nullptr);
    ASSERT_NE(import->menu(), nullptr);
    QStringList options;
    for (QAction* a : import->menu()->actions()) {
        options.append(a->text());
    }
    EXPECT_EQ(options, (QStringList{QStringLiteral("Allow &Words"), QStringLiteral("Allow &IDN")}));
}

// Takes one window from an empty list to one entry and then to two lists, checking at each step
// that the actions follow the state of the project.
TEST(MainWindow, EnablingAndCheckMarksFollowTheCommandLayer) {
    MainWindowFixture f;
    f.startNew();
    CommandBars& bars = *f.frame->commandBars();
    EXPECT_FALSE(bars.action(CommandId::RunFilter)->isEnabled()) << "the list is empty";
    EXPECT_FALSE(bars.action(CommandId::RemoveList)->isEnabled()) << "only one list";
    EXPECT_TRUE(bars.action(CommandId::NewListOnRun)->isChecked());
    EXPECT_FALSE(bars.action(CommandId::AllowWords)->isChecked());

    // The append bypasses the commands, so refreshViews() has to announce it; with one entry in
    // the list, Run Filter has something to work on.
    f.frame->layer().activeList()->append(QStringLiteral("shop.com"));
    f.frame->layer().refreshViews();
    f.choose(CommandId::AllowWords);
    EXPECT_TRUE(bars.action(CommandId::RunFilter)->isEnabled());
    EXPECT_TRUE(bars.action(CommandId::AllowWords)->isChecked());
    // Allow IDN was never chosen: switching Allow Words on brings it along.
    EXPECT_TRUE(bars.action(CommandId::AllowIdn)->isChecked());

    f.choose(CommandId::DuplicateList);
    EXPECT_EQ(f.frame->layer().tabs().names(),
              (QStringList{QStringLiteral("List-001"), QStringLiteral("List-002")}));
    // The copy becomes the current tab, index 1 of 0 and 1, and carries the single entry with it,
    // which is why the total pane below still reads 1. With two lists, one may be removed.
    EXPECT_EQ(f.frame->zantryView()->selectedIndex(), 1);
    EXPECT_TRUE(bars.action(CommandId::RemoveList)->isEnabled());
    EXPECT_EQ(f.frame->statusPanes()->totalText(), QStringLiteral("Total: 1"));
}

TEST(MainWindow, RunningOutOfMemoryEndsTheCommandWithAMessageAndTheWindowCarriesOn) {
    MainWindowFixture f;
    f.startNew();
    f.frame->layer().activeList()->append(QStringLiteral("shop.com"));
    f.frame->layer().refreshViews();
    CommandBars& bars = *f.frame->commandBars();
    // The step runs in place of the user's handling of the About dialog, so the exception starts
    // deep inside a running command. The command's caller has to catch it, since Qt does not
    // support exceptions passing through its signal and event code.
    f.dialogs.steps.push_back([](QDialog&) -> int { throw std::bad_alloc(); });
    bars.action(CommandId::About)->trigger();
    // Comparing the whole list proves that the failure is reported exactly once.
    EXPECT_EQ(f.ui.messages,
              QStringList{QStringLiteral("There is not enough memory to finish this operation.")});
    EXPECT_TRUE(f.frame->isVisible());
    // The guard against a command already running must be released on the exception path as well;
    // if it stayed set, the duplicate command below could not start.
    EXPECT_FALSE(f.frame->actions()->isBusy());

    // The window settled after the failure, so the list's commands are enabled and start.
    bars.action(CommandId::DuplicateList)->trigger();
    EXPECT_EQ(f.frame->layer().tabs().names(),
              (QStringList{QStringLiteral("List-001"), QStringLiteral("List-002")}));
    EXPECT_TRUE(bars.action(CommandId::RemoveList)->isEnabled());
}

// Checks that a selection made in the view by mouse reaches the actions, and that the deletion
// reaches the list.
TEST(MainWindow, DeleteSelectedFollowsTheSelectionMadeInTheView) {
    MainWindowFixture f;
    f.startNew();
    for (const char* name : {"a.com", "b.com", "c.com"}) {
        f.frame->layer().activeList()->append(QString::fromLatin1(name));
    }
    f.frame->layer().refreshViews();
    QAction* remove = f.frame->commandBars()->action(CommandId::DeleteSelected);
    QAction* copy = f.frame->commandBars()->action(CommandId::CopySelection);
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_FALSE(copy->isEnabled());

    DomainListView* view = f.frame->zantryView()->currentView();
    // Column 1 holds the domain name. The click goes to the viewport because visualRect() gives
    // viewport coordinates.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(1, 1)).center());
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_TRUE(copy->isEnabled());

    // The context menu shows the same action where its text is the same.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(0, 1)).center());
    QMenu menu;
    view->fillContextMenu(menu);
    EXPECT_TRUE(menu.actions().contains(copy));
    remove->trigger();
    EXPECT_EQ(f.frame->layer().activeList()->count(), 2);
    // Compares enabling with the view's own selection instead of a fixed value: Delete Selected is
    // enabled exactly when some row is selected.
    EXPECT_EQ(remove->isEnabled(), view->selectedCount() > 0);
}

// The list control's CSV export, reached from the list's context menu and the Export button; the
// context menu's items show the icons and keys of their menu-bar twins.
TEST(MainWindow, TheContextMenuAndTheExportButtonExportTheListToCsv) {
    MainWindowFixture f;
    f.startNew();
    for (const char* name : {"a.com", "b.com", "c.com"}) {
        f.frame->layer().activeList()->append(QString::fromLatin1(name));
    }
    f.frame->layer().refreshViews();
    DomainListView* view = f.frame->zantryView()->currentView();
    // Picks the second row, index 1, so that a correct export can be told from one of the first
    // row or of the whole list.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(1, 1)).center());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picked.csv"));
    // Queues the path that the export's file prompt will return; it has to be in place before the
    // item is triggered.
    f.ui.files = {path};
    QMenu menu;
    view->fillContextMenu(menu);
    QAction* selected = nullptr;
    QAction* remove = nullptr;
    // Finds the items by the command id kept in each action's data, not by text, because the
    // context menu's texts may differ from those of the menu bar and carry the key after a tab.
    for (QAction* a : menu.actions()) {
        if (CommandId(a->data().toInt()) == CommandId::ExportSelectedCsv) {
            selected = a;
        }
        if (CommandId(a->data().toInt()) == CommandId::DeleteSelected) {
            remove = a;
        }
    }
    ASSERT_NE(remove, nullptr);
    EXPECT_FALSE(remove->icon().isNull());
    // The key is built with NativeText because its name differs between platforms.
    EXPECT_TRUE(remove->text().endsWith(
        u'\t' + QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText)))
        << remove->text().toStdString();
    ASSERT_NE(selected, nullptr);
    ASSERT_TRUE(selected->isEnabled());
    selected->trigger();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file is UTF-16 and the text starts after two leading bytes, the place of the byte order
    // mark. The rest is halved to count code units: the expected text has 10 units for the header
    // line and 9 for the row, so a file of 40 bytes gives (40 - 2) / 2 = 19.
    const QString text = QString::fromUtf16(
        reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    // The row keeps its number from the list, counted from 1: index 1 is exported as "2", not
    // renumbered to "1".
    EXPECT_EQ(text, QStringLiteral("#,Domain\r\n2,b.com\r\n"));

    auto* button =
        qobject_cast<QToolButton*>(f.frame->commandBars()->standardBar()->widgetForAction(
            f.frame->commandBars()->action(CommandId::ExportList)));
    ASSERT_TRUE(button && button->menu());
    const QList<QAction*> dropped = button->menu()->actions();
    EXPECT_TRUE(dropped.contains(f.frame->commandBars()->action(CommandId::ExportAllCsv)));
    EXPECT_TRUE(dropped.contains(f.frame->commandBars()->action(CommandId::ExportSelectedCsv)));
}

// Rows 2, 5 and 7 of "8.com" ... "0.com" picked with the mouse, then a command that moves entries:
// the old row numbers would name other entries, so nothing stays selected.
TEST(MainWindow, CommandsThatMoveEntriesClearTheSelection) {
    // Each command gets a new window, so the second run does not start from a list or selection
    // changed by the first.
    for (const CommandId id : {CommandId::DeleteSelected, CommandId::RemoveDuplicates}) {
        MainWindowFixture f;
        f.startNew();
        // Filled in descending order, so row r holds (8 - r).com: rows 2, 5 and 7 are 6.com, 3.com
        // and 1.com. All nine names differ, so Remove Duplicates drops nothing and the selection
        // cannot vanish merely because its rows did.
        for (int i = 8; i >= 0; --i) {
            f.frame->layer().activeList()->append(QStringLiteral("%1.com").arg(i));
        }
        f.frame->layer().refreshViews();
        DomainListView* view = f.frame->zantryView()->currentView();
        for (const int row : {2, 5, 7}) {
            // Ctrl adds each row to the selection; a plain click would leave only the last one
            // selected.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              view->visualRect(view->model()->index(row, 1)).center());
        }
        ASSERT_EQ(f.frame->statusPanes()->selectedText(), QStringLiteral("Selected: 3"));

        QAction* remove = f.frame->commandBars()->action(CommandId::DeleteSelected);
        f.frame->commandBars()->action(id)->trigger();
        EXPECT_EQ(view->selectedCount(), 0) << int(id);
        EXPECT_EQ(f.frame->statusPanes()->selectedText(), QStringLiteral("Selected: 0")) << int(id);
        EXPECT_FALSE(remove->isEnabled()) << int(id);
        // Triggers the delete once more with nothing selected; it must remove nothing. The count
        // therefore stays at 9 - 3 = 6 after Delete Selected and at 9 after Remove Duplicates.
        remove->trigger();
        EXPECT_EQ(f.frame->layer().activeList()->count(), id == CommandId::DeleteSelected ? 6 : 9)
            << int(id);
    }
}

// A click on the Domain column's header sorts the list: the rows picked before now hold other
// names, so the selection goes and Delete Selected has nothing to remove.
TEST(MainWindow, SortingByAHeaderClickClearsTheSelection) {
    MainWindowFixture f;
    f.startNew();
    for (const char* name : {"c.com", "a.com", "d.com", "b.com"}) {
        f.frame->layer().activeList()->append(QString::fromLatin1(name));
    }
    f.frame->layer().refreshViews();
    DomainListView* view = f.frame->zantryView()->currentView();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(0, 1)).center());
    ASSERT_EQ(f.frame->statusPanes()->selectedText(), QStringLiteral("Selected: 1"));
    QHeaderView* header = view->horizontalHeader();
    // Aims 10 pixels inside the left edge of section 1, at half the header's height, because a
    // press right at a section's border would start a resize instead of a sort.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
    // The sort reorders the list itself, not only its display. This is an assertion because the
    // checks after it say nothing unless the sort really happened.
    ASSERT_EQ(f.frame->layer().activeList()->value(0), QStringLiteral("a.com"));
    EXPECT_EQ(view->selectedCount(), 0);
    EXPECT_EQ(f.frame->statusPanes()->selectedText(), QStringLiteral("Selected: 0"));
    EXPECT_FALSE(f.frame->commandBars()->action(CommandId::DeleteSelected)->isEnabled());
}

// Ctrl+F, a name typed and Return: the hit alone is selected, and the Selected pane says so, in
// the lists and in the Dictionaries view alike.
TEST(MainWindow, FindsSelectionShowsInTheSelectedPane) {
    MainWindowFixture f;
    f.startNew();
    for (const char* name : {"alpha.com", "bravo.com", "charlie.com", "delta.com"}) {
        f.frame->layer().activeList()->append(QString::fromLatin1(name));
    }
    f.frame->layer().refreshViews();
    f.doc.dictionary().addFromText(QStringLiteral("apple banana cherry"), ListKind::Words);
    // Queues one run of the Find dialog: it types into whichever widget has the focus, so it also
    // checks that the dialog opens ready for typing, and then presses Return. It must be called
    // before Ctrl+F, since the dialog is handled while that key press is still being processed.
    const auto typeAndReturn = [&f](const char* text) {
        f.dialogs.steps.push_back([text](QDialog& d) {
            QWidget* box = d.focusWidget();
            EXPECT_NE(box, nullptr);
            QTest::keyClicks(box, QString::fromLatin1(text));
            QTest::keyClick(box, Qt::Key_Return);
            return d.result();
        });
    };
    DomainListView* view = f.frame->zantryView()->currentView();
    view->setFocus();
    // Shift+Ctrl+End extends the selection to the last row, so all four rows are selected before
    // the search. The later "Selected: 1" then proves that the hit replaced the old selection
    // rather than joining it.
    QTest::keyClick(view, Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_EQ(f.frame->statusPanes()->selectedText(), QStringLiteral("Selected: 4"));
    typeAndReturn("charlie");
    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    // "charlie" matches charlie.com, the third entry, so the only selected row is index 2.
    EXPECT_EQ(view->selectedRows(), QList<int>{2});
    EXPECT_EQ(f.frame->statusPanes()->selectedText(), QStringLiteral("Selected: 1"));

    f.frame->setRibbonMode(true);
    // In ribbon mode the window shows the Dictionaries view when the page at index 1 is current;
    // the assertion below makes sure of it before the view's list is used.
    f.frame->commandBars()->ribbon()->setCurrentIndex(1);
    ASSERT_TRUE(f.frame->isDictionaryViewShown());
    DictionaryList* words = f.frame->dictionaryView()->list();
    // The words went straight into the document's dictionary, so the list is refreshed before its
    // rows are selected and counted.
    words->refresh();
    words->setFocus();
    QTest::keyClick(words, Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier);
    // Takes the expected number from the list's row count, so the check does not depend on how
    // many words the dictionary holds.
    ASSERT_EQ(f.frame->statusPanes()->selectedText(),
              QStringLiteral("Selected: %1").arg(words->rowCount()));
    typeAndReturn("banana");
    QTest::keyClick(words, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(words->selectedCount(), 1);
    EXPECT_EQ(f.frame->statusPanes()->selectedText(), QStringLiteral("Selected: 1"));
    // Both searches must use up just their queued steps; a dialog that nobody scripted would be
    // recorded here.
    EXPECT_TRUE(f.dialogs.unexpected.isEmpty());
    f.frame->setRibbonMode(false);
    f.doc.setModified(false);
}

// Guards the panes against cutting off long counts: a seven-digit number must fit in a window only
// 800 pixels wide.
TEST(MainWindow, CountPanesShowAMillionSelectedRowsWhole) {
    MainWindowFixture f;
    f.startNew();
    DomainList* list = f.frame->layer().activeList();
    for (int i = 0; i < 1'000'000; ++i) {
        list->append(QStringLiteral("n%1.com").arg(i));
    }
    f.frame->layer().refreshViews();
    f.frame->resize(800, 600);
    f.choose(CommandId::SelectAll);
    // Lets the status bar's layout take up the new texts before the label widths are measured.
    QApplication::processEvents();
    for (const char* name : {"totalPane", "selectedPane"}) {
        const auto* label = f.frame->statusPanes()->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->text().endsWith(QStringLiteral(": 1000000"))) << name;
        // A label clips text wider than its contents, so the test compares the drawn width of the
        // text with the room inside the label's margins.
        EXPECT_GE(label->contentsRect().width(),
                  label->fontMetrics().horizontalAdvance(label->text()))
            << name;
    }
}

// Reads the drawing options a menu hands to the style for one of its items.
struct MenuProbe : QMenu {
    // initStyleOption() is protected in QMenu. Naming it through the derived class is allowed and
    // gives a pointer to a QMenu member, which can be applied to any menu; the menu passed in need
    // not be a MenuProbe, and none is ever created.
    static QStyleOptionMenuItem optionFor(QMenu* menu, QAction* action) {
        QStyleOptionMenuItem option;
        (menu->*(&MenuProbe::initStyleOption))(&option, action);
        return option;
    }
};

// A switch that is on shows a check mark in its menus (a menu draws an icon with a faint frame
// instead when the item has one) and a tick badge on its toolbar button.
TEST(MainWindow, SwitchesShowTheirStateInMenusAndOnButtons) {
    MainWindowFixture f;
    f.startNew();
    QMenu* options = f.frame->commandBars()->menu(QStringLiteral("Options"));
    auto* import =
        qobject_cast<QToolButton*>(f.frame->commandBars()->standardBar()->widgetForAction(
            f.frame->commandBars()->action(CommandId::Import)));
    ASSERT_NE(import, nullptr);
    for (const CommandId id :
         {CommandId::NewListOnRun, CommandId::AllowWords, CommandId::AllowIdn}) {
        QAction* a = f.frame->commandBars()->action(id);
        // Only switches that are off are chosen, because choosing toggles. Allow IDN, for
        // instance, is already on by its turn, since Allow Words switched it on.
        if (!a->isChecked()) {
            f.choose(id);
        }
        ASSERT_TRUE(a->isChecked());
        for (QMenu* menu : {options, import->menu()}) {
            // A switch need not be in both menus; where it is missing there is no item to check.
            if (!menu->actions().contains(a)) {
                continue;
            }
            const QStyleOptionMenuItem option = MenuProbe::optionFor(menu, a);
            EXPECT_EQ(option.checkType, QStyleOptionMenuItem::NonExclusive) << int(id);
            EXPECT_TRUE(option.checked) << int(id);
            // The style must get no icon for the item, although the action has one for its button;
            // otherwise the menu would draw the icon in place of the check mark.
            EXPECT_TRUE(option.icon.isNull()) << int(id);
        }
        const QIcon icon = a->icon();
        // Renders the same icon in its on and off states; the pictures differ only if the icon
        // carries a separate image for "on".
        EXPECT_NE(icon.pixmap(32, QIcon::Normal, QIcon::On).toImage(),
                  icon.pixmap(32, QIcon::Normal, QIcon::Off).toImage())
            << int(id);
    }
}

// With no browser to start, a double-click on a row and Help > Domain Drop Lists... say so
// instead of failing silently.
TEST(MainWindow, AnAddressTheDesktopCannotOpenIsReported) {
    MainWindowFixture f;
    f.startNew();
    // Makes the scripted desktop refuse each address, while openedUrls still records what was
    // asked for.
    f.ui.desktopOpens = false;
    f.frame->layer().activeList()->append(QStringLiteral("shop.com"));
    f.frame->layer().refreshViews();
    DomainListView* view = f.frame->zantryView()->currentView();
    const QPoint row = view->visualRect(view->model()->index(0, 1)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, row);
    ASSERT_EQ(f.ui.openedUrls, QStringList{QStringLiteral("http://shop.com")});
    ASSERT_EQ(f.ui.messages.size(), 1);
    EXPECT_TRUE(f.ui.messages.first().startsWith(QStringLiteral("Unable to open URL\n")));

    QAction* dropLists = menuItem(f.frame->commandBars()->menu(QStringLiteral("Help")),
                                  QStringLiteral("&Domain Drop Lists..."));
    ASSERT_NE(dropLists, nullptr);
    dropLists->trigger();
    // The messages add up over the test: one from the double-click and one from the menu item.
    EXPECT_EQ(f.ui.messages.size(), 2);
}

TEST(MainWindow, DeleteDuplicateEntriesShowsTheBusyCursor) {
    MainWindowFixture f;
    f.startNew();
    f.frame->layer().activeList()->append(QStringLiteral("b.com"));
    f.frame->layer().activeList()->append(QStringLiteral("a.com"));
    f.frame->layer().refreshViews();
    // Stays empty until viewsChanged arrives, so a command that never announces a change fails the
    // test instead of passing as an arrow cursor.
    std::optional<Qt::CursorShape> during;
    // The signal is emitted while the command is still running, which makes it the place to sample
    // the override cursor; after trigger() returns it is too late.
    QObject::connect(&f.frame->layer(), &CommandLayer::viewsChanged, [&] {
        const QCursor* cursor = QApplication::overrideCursor();
        during = cursor ? cursor->shape() : Qt::ArrowCursor;
    });
    f.frame->commandBars()->action(CommandId::RemoveDuplicates)->trigger();
    EXPECT_EQ(during, Qt::WaitCursor);
    // Each override that was set must also be taken back, or the whole application would keep the
    // wait cursor.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(MainWindow, FileExitClosesTheWindowAfterTheSavePrompt) {
    MainWindowFixture f;
    f.startNew();
    QAction* exit =
        menuItem(f.frame->commandBars()->menu(QStringLiteral("File")), QStringLiteral("E&xit"));
    ASSERT_NE(exit, nullptr);
    f.frame->layer().activeList()->append(QStringLiteral("shop.com"));
    // Set explicitly, because the save prompt depends on the document's modified flag and the
    // append above went past the commands.
    f.doc.setModified(true);
    f.ui.answers = {Answer::Cancel};
    exit->trigger();
    EXPECT_TRUE(f.frame->isVisible()) << "Cancel keeps the window";
    EXPECT_EQ(f.ui.questions.size(), 1);
    f.ui.answers = {Answer::No};
    exit->trigger();
    EXPECT_FALSE(f.frame->isVisible());
    // The count covers both attempts: the first ended with Cancel, so the second has to ask again.
    EXPECT_EQ(f.ui.questions.size(), 2);
}

TEST(MainWindow, MenusListTheCommandsWithTheirTexts) {
    MainWindowFixture f;
    f.startNew();
    QMenu* edit = f.frame->commandBars()->menu(QStringLiteral("Edit"));
    ASSERT_NE(edit, nullptr);
    // Here the key is part of the item's text, after the tab, so it has to appear in the string
    // searched for.
    EXPECT_NE(menuItem(edit, QStringLiteral("&Delete Selected Domains\tDel")), nullptr);
    EXPECT_NE(menuItem(edit, QStringLiteral("&Find...")), nullptr);
    QMenu* list = f.frame->commandBars()->menu(QStringLiteral("List"));
    ASSERT_NE(list, nullptr);
    EXPECT_NE(menuItem(list, QStringLiteral("Delete D&uplicate Entries")), nullptr);
    EXPECT_NE(menuItem(list, QStringLiteral("Split into &Words")), nullptr);
    EXPECT_NE(menuItem(list, QStringLiteral("&Misspell Generator")), nullptr);
    EXPECT_NE(menuItem(list, QStringLiteral("Watch for Loo&k-alikes...")), nullptr);
    QMenu* options = f.frame->commandBars()->menu(QStringLiteral("Options"));
    ASSERT_NE(options, nullptr);
    EXPECT_NE(menuItem(options, QStringLiteral("Setup Table &Font...")), nullptr);

    // The View menu shows and hides the bars, and its check marks follow them.
    QAction* sidebar =
        menuItem(f.frame->commandBars()->menu(QStringLiteral("View")), QStringLiteral("S&idebar"));
    ASSERT_NE(sidebar, nullptr);
    EXPECT_TRUE(sidebar->isChecked());
    sidebar->trigger();
    EXPECT_FALSE(f.frame->commandBars()->sidebar()->isVisible());
    // Shows and hides the bar directly, not through the menu item, to prove that the check mark
    // follows the bar's visibility and not just the clicks on the item.
    f.frame->commandBars()->sidebar()->show();
    EXPECT_TRUE(sidebar->isChecked());
    f.frame->commandBars()->sidebar()->hide();
    EXPECT_FALSE(sidebar->isChecked());
}

TEST(MainWindow, ClosingWritesTheSwitchesFiltersAndBarStateUnlessCancelled) {
    MainWindowFixture f;
    f.startNew();
    // This switch and the toolbar labels are on at the start, so choosing each once turns it off
    // and 0 is the value expected in the store.
    f.choose(CommandId::NewListOnRun);
    f.frame->filterSettings().minLength = 7;
    f.choose(CommandId::ToolbarLabels);

    // A modified project asks first; Cancel keeps the window.
    f.frame->layer().activeList()->append(QStringLiteral("shop.com"));
    f.doc.setModified(true);
    // The answers are used in order, one for each close(): Cancel for the first and No for the
    // second.
    f.ui.answers = {Answer::Cancel, Answer::No};
    EXPECT_FALSE(f.frame->close());
    // The default of -1 is a value the switch never stores, so it separates "not written" from a
    // stored 0. A cancelled close must leave the store untouched.
    EXPECT_EQ(f.settings.getSettingInt(QStringLiteral("Settings"),
                                       QStringLiteral("Create New List On Run"), -1),
              -1);
    // Answering No drops the project's changes, but the window's own settings are still written.
    EXPECT_TRUE(f.frame->close());
    EXPECT_EQ(f.ui.questions.size(), 2);
    EXPECT_EQ(f.settings.getSettingInt(QStringLiteral("Settings"),
                                       QStringLiteral("Create New List On Run"), -1),
              0);
    EXPECT_EQ(f.settings.getSettingInt(QStringLiteral("Settings"),
                                       QStringLiteral("Min Domain length"), -1),
              7);
    EXPECT_EQ(
        f.settings.getSettingInt(QStringLiteral("Settings"), QStringLiteral("Toolbar Labels"), -1),
        0);
    EXPECT_FALSE(
        f.settings
            .getSettingString(QStringLiteral("CommandBars"), QStringLiteral("State"), QString())
            .isEmpty());
}

// A window made over a store that already holds `values` in section "Settings".
struct StoredSettingsWindow : MainWindowFixture {
    // The base has already built a window over the empty store, so the values are written first
    // and the window is then built anew to read them. The old one is destroyed beforehand, so that
    // two windows never share the document here. The data directory belongs to the window's
    // command layer and must be set again.
    explicit StoredSettingsWindow(std::initializer_list<std::pair<const char*, int>> values) {
        for (const auto& [key, value] : values) {
            settings.writeSettingInt(QStringLiteral("Settings"), QString::fromLatin1(key), value);
        }
        frame.reset();
        frame = std::make_unique<MainWindow>(
            MainWindowServices{doc, settings, ui, dialogs, recent, true});
        frame->layer().setDataDirectoryOverride(dataDir.path() + QLatin1Char('/'));
        startNew();
    }
};

// Resized (or maximised), closed through File > Exit and started again: the window comes back
// as it was left.
TEST(MainWindow, TheWindowComesBackWithTheSizeAndStateItWasLeftIn) {
    for (const bool maximised : {false, true}) {
        MainWindowFixture f;
        f.startNew();
        if (maximised) {
            f.frame->showMaximized();
        } else {
            f.frame->resize(640, 480);
        }
        QApplication::processEvents();
        f.choose(CommandId::Exit);
        ASSERT_FALSE(f.frame->isVisible());

        // The new window is constructed before the assignment destroys the old one, so the size
        // and state it reads must have been stored when the window closed, not when it was
        // destroyed.
        f.frame = std::make_unique<MainWindow>(
            MainWindowServices{f.doc, f.settings, f.ui, f.dialogs, f.recent, true});
        f.frame->show();
        QApplication::processEvents();
        EXPECT_EQ(f.frame->isMaximized(), maximised);
        // The size is compared only for the normal window; a maximised one takes its size from the
        // screen.
        if (!maximised) {
            EXPECT_EQ(f.frame->size(), QSize(640, 480));
        }
    }
}

// Save As of an untitled project offers "Untitled.zntl", at first in the home folder, then in
// the folder of the project saved last; Open starts there too.
TEST(MainWindow, SaveAsOffersTheUntitledNameInTheLastFolder) {
    MainWindowFixture f;
    f.startNew();
    // An empty optional stands for a file prompt the user dismissed; the request is still
    // recorded, so the offered path can be checked without saving anything.
    f.ui.files = {std::nullopt};
    f.choose(CommandId::SaveAs);
    ASSERT_EQ(f.ui.fileRequests.size(), 1);
    EXPECT_EQ(QDir::fromNativeSeparators(f.ui.fileRequests[0].initialPath),
              QDir::home().filePath(QStringLiteral("Untitled.zntl")));

    const QString saved = f.dataPath(QStringLiteral("first.zntl"));
    f.ui.files = {saved};
    f.choose(CommandId::SaveAs);
    ASSERT_TRUE(QFileInfo::exists(saved));
    f.choose(CommandId::New);
    f.ui.files = {std::nullopt, std::nullopt};
    f.choose(CommandId::SaveAs);
    f.choose(CommandId::Open);
    // The requests in order are the dismissed Save As, the one that saved first.zntl, then the
    // dismissed Save As and Open after New. Indexes 2 and 3 are thus the first ones that can show
    // the remembered folder.
    ASSERT_EQ(f.ui.fileRequests.size(), 4);
    EXPECT_EQ(QDir::fromNativeSeparators(f.ui.fileRequests[2].initialPath),
              QDir(f.dataDir.path()).filePath(QStringLiteral("Untitled.zntl")));
    EXPECT_EQ(QDir::fromNativeSeparators(f.ui.fileRequests[3].initialPath),
              QDir(f.dataDir.path()).filePath(QStringLiteral("*.zntl")));
}

TEST(MainWindow, BarStyleSwitchesFollowTheirStoredKeysAndTheirMenuItems) {
    struct Case {
        CommandId id;
        const char* key;
    };
    // Each case stores 0 for one switch and leaves the other at its default, which is on. Labels
    // off gives icons only at 32 pixels; large buttons off gives 16 pixel icons with the text
    // still under them.
    for (const Case c : {Case{CommandId::ToolbarLabels, "Toolbar Labels"},
                         Case{CommandId::LargeButtons, "Large Toolbar Buttons"}}) {
        StoredSettingsWindow f({{c.key, 0}});
        const QToolBar* bar = f.frame->commandBars()->standardBar();
        QAction* item = f.frame->commandBars()->action(c.id);
        EXPECT_FALSE(item->isChecked()) << c.key;
        const bool labels = c.id != CommandId::ToolbarLabels;
        EXPECT_EQ(bar->toolButtonStyle(),
                  labels ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly)
            << c.key;
        EXPECT_EQ(bar->iconSize(), c.id == CommandId::LargeButtons ? QSize(16, 16) : QSize(32, 32))
            << c.key;
        item->trigger();
        EXPECT_TRUE(item->isChecked()) << c.key;
        // The switch is stored as soon as it is chosen, without waiting for the window to close.
        EXPECT_EQ(
            f.settings.getSettingInt(QStringLiteral("Settings"), QString::fromLatin1(c.key), -1), 1)
            << c.key;
    }
}

TEST(MainWindow, StoredAllowWordsBringsInternationalNamesInThroughAddDomains) {
    StoredSettingsWindow f({{"Import Normal Words", 1}, {"Allow IDN Names", 0}});
    // The stored 0 for Allow IDN does not win: with Allow Words on, it is switched on too, just as
    // when the user chooses Allow Words.
    EXPECT_TRUE(f.frame->commandBars()->action(CommandId::AllowIdn)->isChecked());
    // Fills in the Add dialog through its named widgets and presses OK. The text has no dot and
    // has a letter outside ASCII, so it tests words and international names at once.
    f.dialogs.steps.push_back([](QDialog& dialog) {
        dialog.findChild<QPlainTextEdit*>(QStringLiteral("entryText"))
            ->setPlainText(QStringLiteral("w\u00f6rd"));
        dialog.findChild<QAbstractButton*>(QStringLiteral("okButton"))->click();
        return dialog.result();
    });
    f.frame->commandBars()->action(CommandId::AddDomains)->trigger();
    const DomainList& list = *f.frame->layer().activeList();
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.value(0), QStringLiteral("w\u00f6rd"));
}

TEST(MainWindow, SavedBarLayoutIsRestoredUnlessTheStartOptionsSayNot) {
    QString saved;
    {
        MainWindowFixture f;
        f.startNew();
        f.frame->commandBars()->sidebar()->hide();
        ASSERT_TRUE(f.frame->close());
        // Copied out of the block because the store it comes from goes away with the fixture.
        saved = f.settings.getSettingString(QStringLiteral("CommandBars"), QStringLiteral("State"),
                                            QString());
    }
    for (const bool restore : {true, false}) {
        MainWindowFixture f(restore);
        // The state must be in the store before the next window is built, since the window made by
        // the fixture has already started without it.
        f.settings.writeSettingString(QStringLiteral("CommandBars"), QStringLiteral("State"),
                                      saved);
        f.frame = std::make_unique<MainWindow>(
            MainWindowServices{f.doc, f.settings, f.ui, f.dialogs, f.recent, restore});
        f.startNew();
        // The saved layout has the sidebar hidden, so it is invisible when the layout is restored
        // and visible when the start options leave it out.
        EXPECT_EQ(f.frame->commandBars()->sidebar()->isVisible(), !restore) << restore;
    }
}

TEST(MainWindow, SavedProjectsJoinTheRecentMenuAndDroppedFilesOpen) {
    MainWindowFixture f;
    f.startNew();
    f.frame->layer().activeList()->append(QStringLiteral("shop.com"));
    f.frame->layer().refreshViews();
    // A second list makes the saved project recognisable: two tabs mean it was opened, one tab
    // means a new project.
    f.choose(CommandId::DuplicateList);
    const QString project = f.dataPath(QStringLiteral("two lists.zntl"));
    f.ui.files.push_back(project);
    f.choose(CommandId::SaveAs);

    QMenu* file = f.frame->commandBars()->menu(QStringLiteral("File"));
    ASSERT_NE(file, nullptr);
    // Recent files are numbered with a mnemonic and shown with the platform's separators, so the
    // expected text is built the same way.
    QAction* recent = menuItem(file, QStringLiteral("&1 ") + QDir::toNativeSeparators(project));
    ASSERT_NE(recent, nullptr);

    f.choose(CommandId::New);
    EXPECT_EQ(f.frame->layer().tabs().count(), 1);
    recent->trigger();
    EXPECT_EQ(f.frame->layer().tabs().count(), 2);

    f.choose(CommandId::New);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(project)});
    // A drop is preceded by a drag-enter event that the window has to accept. Both are sent
    // straight to the window, since there is no real drag.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.frame.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.frame.get(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    // Runs the event loop for a moment before the tabs are counted, so the check also holds if the
    // project is opened only after the drop event has returned.
    QTest::qWait(50);
    EXPECT_EQ(f.frame->layer().tabs().count(), 2);
    EXPECT_EQ(f.frame->windowTitle(), QStringLiteral("two lists.zntl[*] - Zantry"));
}

// A project is read behind the progress window while the window's event loop goes on: events
// are handled during the read, the main window takes no input meanwhile, and the project stays
// whole until the read is done. Cancel from the progress window keeps the open project.
TEST(MainWindow, ProjectsOpenBehindAProgressWindowThatCanCancel) {
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.zntl"));
    {
        ProjectDocument big;
        big.addList();
        big.addList();
        // Many entries make the read long enough for the event loop to run while it is in
        // progress.
        for (int i = 0; i < 200000; ++i) {
            big.list(0)->append(QStringLiteral("name%1.com").arg(i));
        }
        ASSERT_EQ(saveProjectFile(big, path), QString());
    }
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "read");
        MainWindowFixture f;
        f.startNew();
        f.frame->layer().activeList()->append(QStringLiteral("old.com"));
        f.doc.setModified(false);

        // These starting values are the opposite of what is expected, so the checks fail if the
        // timer never fires.
        bool handled = false;
        bool windowEnabled = true;
        qsizetype entriesMeanwhile = -1;
        // openProject() returns only when the read is over, so a zero timer can fire before that
        // only if the read itself lets events through. The callback looks at the window and the
        // document from the middle of the read.
        QTimer::singleShot(0, f.frame.get(), [&] {
            handled = true;
            windowEnabled = f.frame->isEnabled();
            entriesMeanwhile = f.doc.list(0)->count();
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* progress = qobject_cast<ProgressDialog*>(w);
                if (cancel && progress && progress->isVisible()) {
                    progress->cancelButton()->click();
                }
            }
        });
        EXPECT_EQ(f.frame->openProject(path), !cancel);
        EXPECT_TRUE(handled);
        EXPECT_FALSE(windowEnabled);
        // The single entry is old.com: the list being read must not appear in the open document
        // before it is complete.
        EXPECT_EQ(entriesMeanwhile, 1);
        EXPECT_TRUE(f.frame->isEnabled());
        EXPECT_FALSE(ProgressDialog::anyShown());
        if (cancel) {
            EXPECT_EQ(f.frame->layer().tabs().count(), 1);
            EXPECT_EQ(f.doc.list(0)->value(0), QStringLiteral("old.com"));
            // Cancelling is the user's own choice, so it must not be reported as a failure to
            // open.
            EXPECT_TRUE(f.ui.messages.isEmpty());
        } else {
            EXPECT_EQ(f.frame->layer().tabs().count(), 2);
            EXPECT_EQ(f.doc.list(0)->count(), 200000);
            EXPECT_EQ(f.frame->windowTitle(), QStringLiteral("big.zntl[*] - Zantry"));
        }
    }
}

}  // namespace
}  // namespace zantry

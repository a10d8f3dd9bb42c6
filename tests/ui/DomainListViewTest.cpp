/*
 * Tests the domain list view: what it shows, its context menu, and its selection, find and sort
 * commands. Most tests fill the list of a ListTabsProject, select rows and run a command, either
 * on the view itself or through a WindowActions object. They then read the result back from the
 * view's model, the project's names or the scripted clipboard, status and progress. The font test
 * uses a whole main window instead, because it needs several tabs. An entry is a name, optionally
 * followed by a newline and a mark, "!" or "*".
 */
#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>
#include <QApplication>
#include <QStyle>

#include <optional>
#include <ostream>

#include "commands/CommandTable.h"
#include "commands/ListViewCommands.h"
#include "ui/ListTabsFixture.h"
#include "ui/MainWindowFixture.h"
#include "ui/TableRowDelegate.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

using testing::ListTabsProject;

// One entry for each case the tests tell apart: a name with either mark, a mark with an empty
// name, and a name with no mark. Several tests refer to these by row number, so the order matters.
const QStringList kMarked{u"shop.com\n!"_s, u"Shop Com\n*"_s, u"\n!"_s, u"plain.com"_s};

// Flattens the menu to text so that a whole menu can be compared with one list. Separators become
// "-", and a text such as "&Find\tCtrl+F" becomes "Find".
QStringList menuTexts(DomainListView& view) {
    QMenu menu;
    view.fillContextMenu(menu);
    QStringList texts;
    for (const QAction* a : menu.actions()) {
        // Access keys and the keys shown after a tab are not what this compares.
        texts.append(a->isSeparator() ? u"-"_s : a->text().remove(u'&').section(u'\t', 0, 0));
    }
    return texts;
}

// Finds an item by the command number kept in its data, not by its text. Separators are skipped
// because empty data converts to 0, which could equal a command's number. Returns null when the
// menu lacks the command.
QAction* menuAction(QMenu& menu, CommandId id) {
    for (QAction* a : menu.actions()) {
        if (!a->isSeparator() && a->data().toInt() == int(id)) {
            return a;
        }
    }
    return nullptr;
}

TEST(DomainListView, ShowsTheCurrentListRowByRow) {
    ListTabsProject p;
    p.fill(kMarked);
    DomainListView& v = p.view();
    const QAbstractItemModel& m = *v.model();
    EXPECT_EQ(v.columnNames(), (QStringList{u"#"_s, u"Domain"_s}));
    const struct {
        QString number;
        QString name;
        bool icon;
    } rows[] = {{u"1"_s, u"shop.com"_s, true},
                {u"2"_s, u"Shop Com"_s, true},
                {u"3"_s, u""_s, false},
                {u"4"_s, u"plain.com"_s, false}};
    ASSERT_EQ(m.rowCount(), 4);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(m.data(m.index(r, 0)).toString(), rows[r].number);
        EXPECT_EQ(m.data(m.index(r, 1)).toString(), rows[r].name);
        // The third row has a mark but no icon, since its name is empty.
        EXPECT_EQ(m.data(m.index(r, 0), Qt::DecorationRole).isValid(), rows[r].icon) << r;
    }
    // No copy: a change in the document shows at once.
    p.layer.activeList()->set(3, u"changed.com");
    EXPECT_EQ(m.data(m.index(3, 1)).toString(), u"changed.com"_s);

    // Three colours that differ from each other show which palette role each cell takes: row 0 has
    // Base and row 1 has AlternateBase behind the text.
    QPalette palette = v.palette();
    palette.setColor(QPalette::Base, Qt::red);
    palette.setColor(QPalette::AlternateBase, Qt::blue);
    palette.setColor(QPalette::Text, Qt::green);
    v.setPalette(palette);
    EXPECT_EQ(m.data(m.index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(m.data(m.index(1, 1), Qt::BackgroundRole).value<QColor>(), QColor(Qt::blue));
    EXPECT_EQ(m.data(m.index(1, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::green));
    EXPECT_FALSE(v.keepsColorsAndFont());
}

// A row with a split mark and one without start their numbers at the same place.
TEST(DomainListView, NumbersLineUpWhetherARowHasAMarkOrNot) {
    ListTabsProject p;
    p.fill(kMarked);
    DomainListView& v = p.view();
    v.resize(400, 200);
    v.show();
    QApplication::processEvents();
    // Asks for the text position the way painting does: the delegate fills the option from the
    // model, including any icon, and the style then works out where the text starts.
    const auto textLeft = [&v](int row) {
        QStyleOptionViewItem option;
        option.initFrom(&v);
        option.rect = v.visualRect(v.model()->index(row, 0));
        option.decorationSize = v.iconSize();
        auto* delegate = qobject_cast<TableRowDelegate*>(v.itemDelegate());
        delegate->initStyleOption(&option, v.model()->index(row, 0));
        return v.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &v).left();
    };
    // Without one row that has an icon and one that has none, equal positions would prove nothing.
    ASSERT_TRUE(v.model()->data(v.model()->index(0, 0), Qt::DecorationRole).isValid());
    ASSERT_FALSE(v.model()->data(v.model()->index(3, 0), Qt::DecorationRole).isValid());
    EXPECT_EQ(textLeft(3), textLeft(0));
}

TEST(DomainListView, TableFontAppliesToEveryViewAndToNewOnes) {
    testing::MainWindowFixture f;
    f.startNew();
    f.frame->layer().activeList()->append(u"shop.com"_s);
    f.frame->layer().refreshViews();
    // The first copy is made before the font is chosen and the second after it, so the three tabs
    // cover views that already existed as well as a new one.
    f.choose(CommandId::DuplicateList);
    FontSetting chosen;
    chosen.faceName = u"Courier"_s;
    // A negative height stands for a size in pixels, so -23 is expected as a pixel size of 23.
    chosen.height = -23;
    f.ui.fontChoice = chosen;
    f.choose(CommandId::TableFont);
    f.choose(CommandId::DuplicateList);
    const ListTabs& tabs = *f.frame->zantryView();
    ASSERT_EQ(tabs.count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tabs.viewAt(i)->font().pixelSize(), 23) << i;
        EXPECT_EQ(tabs.viewAt(i)->font().family(), u"Courier"_s) << i;
    }
}

struct MenuCase {
    const char* name;
    // Tells which commands the window offers. Left empty, it means the list is tested without a
    // window.
    std::function<bool(CommandId)> available;
    QStringList texts;
};
// GoogleTest finds this by argument lookup and prints the case's name on failure instead of the
// raw bytes of the struct.
void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << c.name;
}

class DomainListMenu : public ::testing::TestWithParam<MenuCase> {};

TEST_P(DomainListMenu, KeepsItsOrderAndLeavesOutWhatTheWindowLacks) {
    ListTabsProject p;
    p.fill(kMarked);
    // Kept outside the if block so that the window's actions still exist when the menu is filled.
    std::optional<testing::WindowActions> window;
    if (GetParam().available) {
        // The second function disables Delete All, yet the "Everything" case still lists it: a
        // disabled command stays in the menu, and only one the window lacks is left out.
        window.emplace(p, GetParam().available,
                       [](CommandId id) { return id != CommandId::DeleteAll; });
    }
    EXPECT_EQ(menuTexts(p.view()), GetParam().texts);
}

const QStringList kOwnItems{u"Copy Selection"_s,
                            u"Copy All Rows"_s,
                            u"-"_s,
                            u"Select All"_s,
                            u"Select Highlighted"_s,
                            u"UnSelect All"_s,
                            u"Invert Selection"_s,
                            u"-"_s,
                            u"Open in Browser"_s,
                            u"-"_s,
                            u"Sort on Word Split Status"_s};
// In a window the list's own CSV export is offered too, through the window's shared actions.
const QStringList kOwnItemsInAWindow{u"Copy Selection"_s,
                                     u"Copy All Rows"_s,
                                     u"-"_s,
                                     u"Select All"_s,
                                     u"Select Highlighted"_s,
                                     u"UnSelect All"_s,
                                     u"Invert Selection"_s,
                                     u"-"_s,
                                     u"Open in Browser"_s,
                                     u"-"_s,
                                     u"Export All To CSV File..."_s,
                                     u"Export Selected To CSV File..."_s,
                                     u"-"_s,
                                     u"Sort on Word Split Status"_s};

// The lambda at the end turns each case's name into part of the test's name, so names must be
// unique and hold only letters and digits. "NothingElse" shows that the CSV items appear even when
// the window reports no command as available, and "FontOnly" that a group brings its own
// separator.
INSTANTIATE_TEST_SUITE_P(
    Routers, DomainListMenu,
    ::testing::Values(MenuCase{"Everything",
                               [](CommandId) { return true; },
                               {u"Copy Selection"_s,
                                u"Copy All Rows"_s,
                                u"-"_s,
                                u"Delete Selected"_s,
                                u"Delete All"_s,
                                u"-"_s,
                                u"Select All"_s,
                                u"Select Highlighted"_s,
                                u"UnSelect All"_s,
                                u"Invert Selection"_s,
                                u"-"_s,
                                u"Replace Spaces with Hyphens"_s,
                                u"Remove All Spaces"_s,
                                u"Remove All Hyphens"_s,
                                u"Remove Duplicates"_s,
                                u"-"_s,
                                u"Open in Browser"_s,
                                u"-"_s,
                                u"Export All To CSV File..."_s,
                                u"Export Selected To CSV File..."_s,
                                u"-"_s,
                                u"Dictionary - Quick Editor"_s,
                                u"Custom Split Phrases"_s,
                                u"Dictionary Setup"_s,
                                u"-"_s,
                                u"Sort on Word Split Status"_s,
                                u"-"_s,
                                u"Setup Font..."_s}},
                      MenuCase{"NoWindow", nullptr, kOwnItems},
                      MenuCase{"NothingElse", [](CommandId) { return false; }, kOwnItemsInAWindow},
                      MenuCase{"FontOnly", [](CommandId id) { return id == CommandId::TableFont; },
                               kOwnItemsInAWindow + QStringList{u"-"_s, u"Setup Font..."_s}}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return info.param.name; });

TEST(DomainListView, MenuItemsFollowTheirEnablingRules) {
    ListTabsProject p;
    p.fill(kMarked);
    // The view must be shown and laid out for the click below to land on a row.
    p.tabs->show();
    testing::WindowActions window(
        p, [](CommandId) { return true; }, [](CommandId id) { return id != CommandId::DeleteAll; });
    DomainListView& v = p.view();
    // Selected with the mouse: the shared actions follow without being told.
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {},
                      v.visualRect(v.model()->index(1, 1)).center());
    QMenu menu;
    v.fillContextMenu(menu);
    const struct {
        CommandId id;
        bool enabled;
    } cases[] = {{CommandId::CopySelection, true},
                 {CommandId::OpenInBrowser, true},
                 {CommandId::DeleteAll, false},
                 {CommandId::RemoveDuplicates, true}};
    // Delete All is off because the window's own rule refuses it, though the list has rows. Copy
    // Selection and Open in Browser are on because the click selected one row with a name.
    for (const auto& c : cases) {
        QAction* a = menuAction(menu, c.id);
        ASSERT_NE(a, nullptr) << int(c.id);
        EXPECT_EQ(a->isEnabled(), c.enabled) << int(c.id);
    }
}

TEST(DomainListView, CommandsAreEnabledByRowsAndSelection) {
    ListTabsProject p;
    DomainListView& v = p.view();
    const CommandId onRows[] = {CommandId::CopyAllRows,       CommandId::Find,
                                CommandId::SelectHighlighted, CommandId::InvertSelection,
                                CommandId::SortOnSplitStatus, CommandId::SelectAll};
    const CommandId onSelection[] = {CommandId::CopySelection, CommandId::UnselectAll};
    const struct {
        QStringList entries;
        QList<int> selected;
        bool rows;
        bool selection;
        bool browser;
    } cases[] = {
        {{}, {}, false, false, false},
        {kMarked, {}, true, false, false},
        {kMarked, {0}, true, true, true},
        {kMarked, {0, 1}, true, true, false},  // Open in Browser wants exactly one row
        {kMarked, {2}, true, true, false},     // whose name is not empty
    };
    for (const auto& c : cases) {
        p.fill(c.entries);
        // Clears what the previous case selected, as the same view is used for all of them.
        v.unselectAllRows();
        v.setRowsSelected(c.selected, true);
        for (CommandId id : onRows) {
            EXPECT_EQ(v.isCommandEnabled(id), c.rows) << int(id);
        }
        for (CommandId id : onSelection) {
            EXPECT_EQ(v.isCommandEnabled(id), c.selection) << int(id);
        }
        EXPECT_EQ(v.isCommandEnabled(CommandId::OpenInBrowser), c.browser) << c.selected.size();
    }
    p.fill(kMarked);
    v.selectOnly(0);
    EXPECT_TRUE(v.handleCommand(CommandId::OpenInBrowser));
    EXPECT_EQ(p.ui.openedUrls, QStringList{u"http://shop.com"_s});
    // With two rows selected the command must open nothing, so the count of opened addresses stays
    // at 1.
    v.setRowsSelected({1}, true);
    v.handleCommand(CommandId::OpenInBrowser);
    EXPECT_EQ(p.ui.openedUrls.size(), 1);
}

TEST(DomainListView, FindSelectsTheHitAloneAndScrollsToIt) {
    ListTabsProject p;
    QStringList entries;
    for (int i = 0; i < 400; ++i) {
        // Only rows 5 and 350 contain "shop", and they lie far enough apart that the view has to
        // scroll between them.
        entries.append(i == 5 || i == 350 ? u"myshop%1.com"_s.arg(i) : u"name%1.com"_s.arg(i));
    }
    p.fill(entries);
    p.tabs->show();
    testing::WindowActions window(p, [](CommandId) { return false; });
    DomainListView& v = p.view();
    // The search position is shared state outside this view, so it is reset to keep an earlier
    // search from deciding where this one starts.
    listview::findPosition() = 0;
    // Answers for five searches in turn. "SHOP" finds row 5 whatever the case, and "  shop " is
    // trimmed and goes on to row 350. No answer and an empty one leave the selection alone, and
    // the last "shop" wraps round to row 5.
    std::deque<std::optional<QString>> answers{u"SHOP"_s, u"  shop "_s, std::nullopt, u""_s,
                                               u"shop"_s};
    p.tabs->setFindTextAsker([&] {
        std::optional<QString> a = answers.front();
        answers.pop_front();
        return a;
    });
    // Starts with three other rows selected, so that the first search has to replace a selection
    // and not add to it.
    v.setRowsSelected({1, 2, 3}, true);
    const QList<int> expected[] = {{5}, {350}, {350}, {350}, {5}};
    for (const QList<int>& rows : expected) {
        window.choose(CommandId::Find);
        EXPECT_EQ(v.selectedRows(), rows);
        const QRect hit = v.visualRect(v.model()->index(rows.first(), 1));
        EXPECT_TRUE(v.viewport()->rect().intersects(hit)) << rows.first();
    }
    EXPECT_EQ(p.status.selected, u"Selected: 1"_s);
}

TEST(DomainListView, HeaderClicksSortTheCurrentListWithoutMarkingItModified) {
    ListTabsProject p;
    p.fill(
        {u"Four Word Split Name\n*"_s, u"one.com"_s, u"Three Word Name\n!"_s, u"Two Words\n*"_s});
    p.tabs->show();
    DomainListView& v = p.view();
    v.selectOnly(0);
    QSignalSpy notified(p.tabs.get(), &ListTabs::selectionChanged);
    QHeaderView* header = v.horizontalHeader();
    // Clicks 10 pixels inside the column's left edge, away from the border where a drag would
    // resize it.
    const auto click = [&](int column) {
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
    };
    // The first click orders these names from one word to four, and a second click on the same
    // column reverses that.
    click(0);
    EXPECT_EQ(p.names(), (QStringList{u"one.com"_s, u"Two Words\n*"_s, u"Three Word Name\n!"_s,
                                      u"Four Word Split Name\n*"_s}));
    EXPECT_GE(notified.count(), 1);
    click(0);
    EXPECT_EQ(p.names().first(), u"Four Word Split Name\n*"_s);
    // Sorting by name ignores case: "one.com" comes between "Four" and "Three", where a plain
    // comparison would put it last.
    click(1);
    EXPECT_EQ(p.names(), (QStringList{u"Four Word Split Name\n*"_s, u"one.com"_s,
                                      u"Three Word Name\n!"_s, u"Two Words\n*"_s}));
    EXPECT_EQ(v.model()->data(v.model()->index(0, 1)).toString(), u"Four Word Split Name"_s);
    EXPECT_FALSE(p.doc.isModified());
}

TEST(DomainListView, SelectionCommandsAndSplitStatusSort) {
    ListTabsProject p;
    p.fill({u"a.com"_s, u"Bee Com\n!"_s, u"c.com"_s, u"Dee Com\n*"_s, u"\n!"_s, u"Eff\n!"_s});
    testing::WindowActions window(p, [](CommandId) { return false; });
    DomainListView& v = p.view();
    v.setRowsSelected({0}, true);
    window.choose(CommandId::SelectHighlighted);
    // Row 0 loses its selection. Rows 1 and 5 have a "!" and a name; row 3 has the other mark and
    // row 4 has no name.
    EXPECT_EQ(v.selectedRows(), (QList<int>{1, 5}));
    window.choose(CommandId::InvertSelection);
    EXPECT_EQ(v.selectedRows(), (QList<int>{0, 2, 3, 4}));
    // Each of the two commands shows one message and closes its progress window once.
    EXPECT_EQ(p.progress.script.messages, (QStringList{u"Working..."_s, u"Working..."_s}));
    EXPECT_EQ(p.progress.script.closes, 2);
    EXPECT_EQ(p.status.selected, u"Selected: 4"_s);

    window.choose(CommandId::SortOnSplitStatus);
    const QStringList sorted = p.names();
    for (int i = 0; i < sorted.size(); ++i) {
        // Four of the six entries hold a newline and so a mark, and they must come first. The
        // order within each group is not checked.
        EXPECT_EQ(sorted[i].contains(u'\n'), i < 4) << i;
    }
    EXPECT_FALSE(p.doc.isModified());

    v.selectOnly(1);
    v.setRowsSelected({3}, true);
    window.choose(CommandId::CopySelection);
    // Every copied row ends with a carriage return and line feed, the last one included, and the
    // text is the shown name without its mark.
    EXPECT_EQ(p.ui.clipboard, p.view().cellText(1, 1) + u"\r\n"_s + v.cellText(3, 1) + u"\r\n"_s);
}

}  // namespace
}  // namespace zantry

/*
 * Drives a `TableView` with its header and model the way a user or owner would: through commands,
 * menus, mouse and key events, and direct calls. The expected results are then read back from
 * selected rows, signals, the clipboard, exported files and stored settings. Settings live in
 * memory, and dialogs, file choices and progress windows are answered by scripts, so no test waits
 * for a person. A list loads its layout and colours when it is built and writes the layout back
 * when it is destroyed. Several tests therefore fill the store first, or end the list in an inner
 * scope before reading it.
 */
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <string>

#include <memory>

#include "app/MemorySettingsStore.h"
#include "core/GenericTable.h"
#include "support/ScriptedInteraction.h"
#include "support/ScriptedProgress.h"
#include "ui/ScriptedDialogs.h"
#include "ui/TableHeader.h"
#include "ui/TableModel.h"
#include "ui/TableView.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

// A list whose owner supplies "Domain" and "Note" cells and records the sorts it is asked for.
class OwnerList : public TableView {
public:
    using TableView::TableView;

    // Resolves the column by its name in the current layout, not by a fixed index, so the same
    // cells come out after columns are reordered or removed. An index outside the layout gives an
    // empty name, which falls through to the base class, as do "#" and unknown columns.
    QString cellText(int row, int column) const override {
        const QString name = columnNames().value(column);
        if (name == u"Domain"_s) {
            return u"d%1.test"_s.arg(row);
        }
        if (name == u"Note"_s) {
            // `value()` gives an empty string past the end of `notes`, so a test may set more rows
            // than it has notes for.
            return notes.value(row);
        }
        return TableView::cellText(row, column);
    }
    // Records the request and leaves the rows where they are. Tests can therefore compare the
    // whole sequence of columns and directions without any cell text changing.
    void sortByColumn(int column, bool ascending) override { sorts.append({column, ascending}); }
    // `handleCommand`, `handlesCommand` and `isCommandEnabled` each treat `kOwnCommand` first and
    // pass other ids on. They have to agree: a command that is reported as handled but not run
    // here would neither count in `ownRuns` nor reach the parent.
    bool handleCommand(CommandId id) override {
        if (id == kOwnCommand) {
            ++ownRuns;
            return true;
        }
        return TableView::handleCommand(id);
    }
    bool handlesCommand(CommandId id) const override {
        return id == kOwnCommand || TableView::handlesCommand(id);
    }
    bool isCommandEnabled(CommandId id) const override {
        return id == kOwnCommand ? ownEnabled : TableView::isCommandEnabled(id);
    }
    // Does not consult the base class: each id but the hidden one may appear in the own menu.
    bool isMenuItemAvailable(CommandId id) const override { return id != kHiddenCommand; }

    // `CopySelection` is a different id from `CopySelected`, so claiming it here leaves the list's
    // built-in copy command to the base class.
    static constexpr CommandId kOwnCommand = CommandId::CopySelection;
    static constexpr CommandId kHiddenCommand = CommandId::DeleteSelected;
    QList<QString> notes;
    QList<std::pair<int, bool>> sorts;
    bool ownEnabled = true;
    int ownRuns = 0;
};

// Lists the top level only. A submenu shows up as its title, so its entries need a second call on
// the submenu itself.
QStringList menuTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        texts.append(action->isSeparator() ? u"-"_s : action->text());
    }
    return texts;
}

// Searches depth first and compares the id each action carries as an int in its data. An action
// that opens a submenu is entered but not compared itself. The result is null when the id is
// absent, so callers that dereference it at once rely on the entry being there.
QAction* actionWithId(const QMenu& menu, CommandId id) {
    for (QAction* action : menu.actions()) {
        if (action->menu()) {
            if (QAction* inner = actionWithId(*action->menu(), id)) {
                return inner;
            }
        } else if (!action->isSeparator() && action->data().toInt() == int(id)) {
            return action;
        }
    }
    return nullptr;
}

// The most memory the process has held so far.
long peakResidentKiB() {
    // On Linux `ru_maxrss` is in KiB. It is a high-water mark that does not fall when memory is
    // released, so a difference of two readings shows only growth beyond the earlier peak.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The stores and scripts are fixture members and so outlive the lists made in a test body. That
// order matters because a list still writes to `settings` while it is being destroyed.
class TableViewTest : public ::testing::Test {
protected:
    // Builds a list on the "Test List" section, the one that `setting()` and `intSetting()` read.
    // `spec` is only the default layout: columns already stored in that section win over it. The
    // fixed size gives the mouse and scrolling tests a known area to work in.
    std::unique_ptr<OwnerList> makeList(const QString& spec = u"#:w80f,Domain:w250"_s) {
        auto list = std::make_unique<OwnerList>(TableView::Services{settings, ui, progress},
                                                u"Test List"_s, spec);
        // Dialogs opened by the list are answered by the functions queued in `dialogs.steps`,
        // first in, first out.
        list->setDialogRunner(&dialogs);
        list->resize(400, 300);
        return list;
    }
    QString setting(const char16_t* key) const {
        return settings.getSettingString(u"Test List"_s, QString::fromUtf16(key), u"<none>"_s);
    }
    // Gives -1 for a key that was never written.
    int intSetting(const char16_t* key) const {
        return settings.getSettingInt(u"Test List"_s, QString::fromUtf16(key), -1);
    }
    // Chooses a command from the list's context menu, as a right click offers it.
    static void chooseFromMenu(TableView& list, CommandId id) {
        // A failed ASSERT leaves only this helper, not the calling test. The enabled check comes
        // before the trigger because triggering a disabled action does nothing, and the test would
        // then fail later for a less obvious reason.
        QMenu menu;
        list.fillContextMenu(menu);
        QAction* action = actionWithId(menu, id);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled()) << "command " << static_cast<int>(id) << " is disabled";
        action->trigger();
    }

    MemorySettingsStore settings;
    testing::ScriptedInteraction ui;
    testing::ScriptedProgressFactory progress;
    testing::ScriptedDialogs dialogs;
};

TEST_F(TableViewTest, ModelStaysConsistentThroughCountAndLayoutChanges) {
    auto list = makeList();
    // The tester listens to the model's signals and checks it on each change, so it has to exist
    // before the first one. In fatal mode an inconsistency ends the program at the step that
    // caused it.
    QAbstractItemModelTester tester(list->listModel(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    list->setRowCount(3000);
    list->setRowsSelected({5, 2998, 2999}, true);
    // With 2999 rows the last valid row is 2998, so of the selected rows 5, 2998 and 2999 only the
    // last drops out.
    list->setRowCount(2999);
    EXPECT_EQ(list->selectedRows(), (QList<int>{5, 2998}));
    list->setRowCount(5000);
    // Setting the same count again must leave the model just as consistent as a real change.
    list->setRowCount(5000);
    // Goes from two columns to three while 5000 rows are present, then empties and refills the
    // list, so column and row changes are checked in combination.
    list->applyColumnSpec(u"Domain:w120,#:w40,Note"_s);
    list->listModel()->setColumnAlignment(1, Qt::AlignRight);
    list->setRowCount(0);
    list->setRowCount(10);
    EXPECT_EQ(list->listModel()->rowCount(), 10);
    EXPECT_EQ(list->listModel()->columnCount(), 3);
}

TEST_F(TableViewTest, CellsComeFromTheOwnerOrTheAttachedTable) {
    auto list = makeList(u"#,Domain,Name,Missing"_s);
    list->setRowCount(2);
    TableModel* model = list->listModel();
    // "#" shows the row number counted from one, so row 1 reads "2". "Name" stays empty because
    // the owner does not supply it and no table is attached.
    EXPECT_EQ(model->data(model->index(1, 0)).toString(), u"2"_s);
    EXPECT_EQ(model->data(model->index(1, 1)).toString(), u"d1.test"_s);
    EXPECT_EQ(model->data(model->index(1, 2)).toString(), QString());
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), u"Domain"_s);

    TableView plain({settings, ui, progress}, u"Plain"_s, u"#,Name,Missing"_s);
    GenericTable table;
    // The table key is written as "name" while the column is called "Name"; the cell is still
    // found, so the lookup ignores case.
    table.setValue(0, u"name", Variant::fromString(u"first"_s));
    // A text of 300 characters is shown cut to 255. The stored value is longer than what the cell
    // returns.
    table.setValue(1, u"name", Variant::fromString(QString(300, u'x')));
    plain.attachTable(&table);
    // Attaching the table is enough to set the row count; no `setRowCount` call is needed.
    EXPECT_EQ(plain.rowCount(), 2);
    EXPECT_EQ(plain.cellText(0, 0), u"1"_s);
    EXPECT_EQ(plain.cellText(0, 1), u"first"_s);
    EXPECT_EQ(plain.cellText(1, 1), QString(255, u'x'));
    EXPECT_EQ(plain.cellText(0, 2), QString());
    // The layout has three columns, so index 7 is out of range and must give empty text.
    EXPECT_EQ(plain.cellText(0, 7), QString());
}

TEST_F(TableViewTest, LayoutIsReadFromTheSectionAndWrittenBack) {
    // Section and key are in lower case here but are read as "Test List" and "Columns", so the
    // store has to ignore case. The entries are separated by semicolons, which are accepted like
    // commas, and the middle one is dropped on loading.
    settings.writeSettingString(u"test list"_s, u"columns"_s,
                                u"Domain:w200;Altavista Links:w50;Size:w60f"_s);
    {
        auto list = makeList();
        EXPECT_EQ(list->columnNames(), (QStringList{u"Domain"_s, u"Size"_s}));
        EXPECT_EQ(list->plainColumnList(), u"Domain,Size"_s);
        // All columns but one are frozen: that one fills the list; the frozen one is fixed.
        EXPECT_TRUE(list->headerCtrl()->isColumnStretched(0));
        EXPECT_EQ(list->headerCtrl()->sectionResizeMode(1), QHeaderView::Fixed);
        EXPECT_EQ(list->headerCtrl()->sectionSize(1), 60);
        // Column 0 is stretched to fill the list, yet the spec still gives its set width of 200.
        // The stretched width does not leak into the stored layout.
        EXPECT_EQ(list->columnSpec(), u"Domain:w200,Size:w60f"_s);

        list->applyColumnSpec(u"A:w70,B:w90,C:w30f"_s);
        // With two unfrozen columns none has to fill the list, so both can be dragged, and a
        // dragged width such as 123 goes into the spec.
        EXPECT_EQ(list->headerCtrl()->sectionResizeMode(0), QHeaderView::Interactive);
        list->headerCtrl()->resizeSection(1, 123);
        EXPECT_EQ(list->columnSpec(), u"A:w70,B:w123,C:w30f"_s);
    }
    // The list has left its scope by now, and its destructor has stored the last layout.
    EXPECT_EQ(setting(u"Columns"), u"A:w70,B:w123,C:w30f"_s);

    // An empty layout falls back to the default spec.
    settings.writeSettingString(u"Test List"_s, u"Columns"_s, u",;"_s);
    // The stored text holds separators but no column name, which counts as no layout at all.
    EXPECT_EQ(makeList()->columnSpec(), u"#:w80f,Domain:w250"_s);
}

TEST_F(TableViewTest, EachFormHasItsDefaultSection) {
    {
        // The two forms differ in the section they use when none is given. The inner scope
        // destroys both, so that their layouts are stored before the check that follows.
        TablePane view({settings, ui, progress});
        TableView control({settings, ui, progress});
        EXPECT_EQ(view.sectionName(), u"List View"_s);
        EXPECT_EQ(control.sectionName(), u"List Ctrls"_s);
        EXPECT_EQ(control.columnSpec(), u"#:w100"_s);
        control.applyColumnSpec(u"#:w50,Name"_s);
    }
    // "Name" was given without a width and comes back with the default of 100.
    EXPECT_EQ(settings.getSettingString(u"List Ctrls"_s, u"Columns"_s, {}), u"#:w50,Name:w100"_s);
    // A new section brings its own layout.
    TableView control({settings, ui, progress});
    EXPECT_EQ(control.columnSpec(), u"#:w50,Name:w100"_s);
    control.setSectionName(u"Test List"_s);
    // Nothing is stored under "Test List" in this test, so the switch falls back to the default
    // spec and does not keep the columns of the previous section.
    EXPECT_EQ(control.columnSpec(), u"#:w100"_s);
}

TEST_F(TableViewTest, RowsAlternateColoursThatAreKeptInTheSection) {
    // Written before the list exists, because the colours are read when it is built. Stored
    // colours have red in the lowest byte: 0x0000FF is pure red, and 0xFFECCB below is red CB,
    // green EC, blue FF.
    settings.writeSettingInt(u"Test List"_s, u"Row Back Even"_s, 0x0000FF);
    auto list = makeList();
    list->setRowCount(3);
    TableModel* model = list->listModel();
    const auto back = [model](int row) {
        return model->data(model->index(row, 1), Qt::BackgroundRole).value<QColor>();
    };
    // Odd and even count rows from one, so row 0 uses the odd colour and row 1 the even one.
    EXPECT_EQ(back(0), QColor(0xCB, 0xEC, 0xFF));
    EXPECT_EQ(back(1), QColor(0xFF, 0, 0));
    EXPECT_EQ(back(2), back(0));
    EXPECT_EQ(model->data(model->index(1, 0), Qt::ForegroundRole).value<QColor>(), Qt::black);

    list->setRowColors(Qt::white, Qt::blue, Qt::gray, Qt::green);
    // The third argument of `setRowColors` is the background of even rows, which is what row 1
    // has.
    EXPECT_EQ(back(1), QColor(Qt::gray));
    list->setEnabled(false);
    // A disabled list reports no background of its own.
    EXPECT_FALSE(model->data(model->index(0, 1), Qt::BackgroundRole).isValid());

    // Destroys the list before the store is read. `model` and `back` point into it and must not be
    // used from here on. The values found are the loaded ones, so colours given to `setRowColors`
    // apply to that list alone and are not saved.
    list.reset();
    EXPECT_EQ(intSetting(u"Row Back Odd"), 0xFFECCB);
    EXPECT_EQ(intSetting(u"Row Back Even"), 0x0000FF);
    EXPECT_EQ(intSetting(u"Row Back Special"), 0xEBEBFF);

    // A list that keeps no colours writes none.
    MemorySettingsStore other;
    {
        TableView quiet({other, ui, progress}, u"Quiet"_s, u"#"_s);
        quiet.setKeepColorsAndFont(false);
    }
    EXPECT_FALSE(other.read(u"Quiet"_s, u"Row Back Odd"_s).has_value());
    // Turning off colours and font does not turn off the layout, which is still stored.
    EXPECT_EQ(other.getSettingString(u"Quiet"_s, u"Columns"_s, {}), u"#:w100"_s);
}

TEST_F(TableViewTest, SelectionIsKeptAsRowsAndReported) {
    auto list = makeList();
    list->setRowCount(10);
    QSignalSpy changed(list.get(), &TableView::selectionChangedByUser);

    // The rows are passed out of order and come back sorted. A batch of rows is reported by a
    // single signal, not one per row.
    list->setRowsSelected({7, 1, 2, 3}, true);
    EXPECT_EQ(list->selectedRows(), (QList<int>{1, 2, 3, 7}));
    EXPECT_EQ(changed.count(), 1);
    // Row 42 does not exist and is ignored; taking 2 and 7 out of 1, 2, 3, 7 leaves 1 and 3.
    list->setRowsSelected({2, 7, 42}, false);
    EXPECT_EQ(list->selectedRows(), (QList<int>{1, 3}));
    EXPECT_TRUE(list->isRowSelected(3));
    EXPECT_FALSE(list->isRowSelected(2));
    list->invertSelection();
    EXPECT_EQ(list->selectedRows(), (QList<int>{0, 2, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(list->selectedCount(), 8);
    EXPECT_EQ(intSetting(u"Last Single Selection"), -1);

    // Ranges are clipped to the rows 0 to 9: -5..1 becomes 0..1 and 8..50 becomes 8..9.
    list->setSelectedRanges({{-5, 1}, {8, 50}});
    EXPECT_EQ(list->selectedRows(), (QList<int>{0, 1, 8, 9}));
    EXPECT_EQ(list->selectedRanges(), (RowRanges{{0, 1}, {8, 9}}));

    list->selectOnly(6);
    EXPECT_EQ(list->selectedRows(), QList<int>{6});
    // The row is stored at once, while the list is still alive.
    EXPECT_EQ(intSetting(u"Last Single Selection"), 6);
    list->unselectAllRows();
    EXPECT_EQ(list->selectedCount(), 0);

    // A click on a row selects it as the user's selection.
    list->show();
    // Row rectangles and mouse events are used only once the window is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    const QRect rect = list->visualRect(list->listModel()->index(4, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(list->selectedRows(), QList<int>{4});
    EXPECT_EQ(intSetting(u"Last Single Selection"), 4);
    // One signal for each change so far: two `setRowsSelected`, the inversion, the ranges,
    // `selectOnly`, `unselectAllRows` and the click make seven. Calls from code are reported like
    // the user's own actions.
    EXPECT_EQ(changed.count(), 7);
}

TEST_F(TableViewTest, MouseSelectsAsInAReportList) {
    auto list = makeList();
    list->setRowCount(20);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    QWidget* viewport = list->viewport();
    const auto at = [&list](int row) {
        return list->visualRect(list->listModel()->index(row, 1)).center();
    };

    QTest::mouseClick(viewport, Qt::LeftButton, {}, at(2));
    // The plain click on row 2 sets the anchor, and Shift extends the selection from there to row
    // 5. The Ctrl clicks then toggle single rows: 3 goes out and 8 comes in.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, at(5));
    EXPECT_EQ(list->selectedRows(), (QList<int>{2, 3, 4, 5}));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, at(3));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, at(8));
    EXPECT_EQ(list->selectedRows(), (QList<int>{2, 4, 5, 8}));

    // A right click on a selected row keeps the selection for the context menu.
    QTest::mousePress(viewport, Qt::RightButton, {}, at(4));
    QTest::mouseRelease(viewport, Qt::RightButton, {}, at(4));
    EXPECT_EQ(list->selectedRows(), (QList<int>{2, 4, 5, 8}));
    // A plain click on one of them selects it alone once the button comes up.
    QTest::mousePress(viewport, Qt::LeftButton, {}, at(5));
    // The press alone must leave all four rows selected; only the release reduces them to row 5.
    EXPECT_EQ(list->selectedCount(), 4);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(5));
    EXPECT_EQ(list->selectedRows(), QList<int>{5});

    // Selected rows are drawn in the style's selection colour, the others in theirs.
    const QImage image = list->grab().toImage();
    // Samples a point three pixels in from the cell's top right corner, away from the text at the
    // left. The image covers the whole list with its header, so the point has to be mapped from
    // viewport to list coordinates.
    const auto pixel = [&](int row) {
        const QRect cell = list->visualRect(list->listModel()->index(row, 1));
        return image.pixelColor(
            list->viewport()->mapTo(list.get(), cell.topRight() + QPoint(-3, 3)));
    };
    // Styles may shade the selection a little.
    const QColor highlight = list->palette().color(QPalette::Highlight);
    const QColor selected = pixel(5);
    // The differences of the three channels are added up, so a shade that is off by 8 in each of
    // them (24 in all) still passes.
    EXPECT_LE(std::abs(selected.red() - highlight.red()) +
                  std::abs(selected.green() - highlight.green()) +
                  std::abs(selected.blue() - highlight.blue()),
              24)
        << selected.name().toStdString();
    // Rows 4 and 6 are not selected after the last click and must match their row colour exactly,
    // without tolerance.
    EXPECT_EQ(pixel(4), list->rowBackground(4));
    EXPECT_EQ(pixel(6), list->rowBackground(6));
}

// Rows are placed by arithmetic: a hundred million of them cost no memory per row, and the
// keys, the mouse and the scroll bar reach the last one as they reach the first.
TEST_F(TableViewTest, AHundredMillionRowsNeedNothingPerRow) {
    constexpr int kRows = 100'000'000;
    auto list = makeList();
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    // Taken after the window is shown, so the cost of creating and painting it is not counted
    // against the rows.
    const long before = peakResidentKiB();
    list->setRowCount(kRows);
    // A per-row layout would take at least 8 bytes a row, 800 MB.
    EXPECT_LT(peakResidentKiB() - before, 64 * 1024);
    QScrollBar* bar = list->verticalScrollBar();
    // The scroll bar counts in rows, not pixels. If ten rows fit, its maximum is 99,999,990, the
    // top row at which the last row is still fully visible.
    EXPECT_EQ(bar->maximum(), kRows - list->fullyVisibleRows());

    list->setFocus();
    // The key goes to the list itself, while the mouse events below go to its viewport, which is
    // where Qt delivers each kind.
    QTest::keyClick(list.get(), Qt::Key_End, Qt::ControlModifier);
    const QModelIndex last = list->currentIndex();
    EXPECT_EQ(last.row(), kRows - 1);
    EXPECT_EQ(bar->value(), bar->maximum());
    const QRect cell = list->visualRect(last);
    EXPECT_TRUE(list->viewport()->rect().contains(cell));
    EXPECT_EQ(list->indexAt(cell.center()).row(), kRows - 1);
    // Shift extends the selection from the current row, the last one, up to the first, so every
    // row is selected.
    QTest::keyClick(list.get(), Qt::Key_Home, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(list->selectedCount(), kRows);
    EXPECT_EQ(bar->value(), 0);

    // A drag over rows near the end selects them whole.
    bar->setValue(kRows - 50);
    const auto at = [&list](int row) {
        return list->visualRect(list->listModel()->index(row, 1)).center();
    };
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at(kRows - 48));
    // A move has no button of its own, but it reports the left one as held down; that is what
    // makes it a drag and not a hover.
    QMouseEvent move(QEvent::MouseMove, at(kRows - 45),
                     list->viewport()->mapToGlobal(at(kRows - 45)), Qt::NoButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(list->viewport(), &move);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at(kRows - 45));
    EXPECT_EQ(list->selectedRanges(), (RowRanges{{kRows - 48, kRows - 45}}));

    // Shift+click reaches back to a row a hundred million rows away.
    bar->setValue(0);
    // The click sets the anchor at row 0. Moving the scroll bar afterwards must not shift it, or
    // the Shift click would start its range elsewhere.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at(0));
    bar->setValue(bar->maximum());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, at(kRows - 1));
    EXPECT_EQ(list->selectedRanges(), (RowRanges{{0, kRows - 1}}));

    // Fewer rows pull the view back inside the list.
    list->setRowCount(30);
    // If all 30 rows fit, the difference is negative and the maximum is 0.
    EXPECT_EQ(bar->maximum(), std::max(0, 30 - list->fullyVisibleRows()));
    EXPECT_LE(bar->value(), bar->maximum());
    // A point one pixel below the top of the viewport lies in the first visible row, whose number
    // equals the scroll bar's value.
    EXPECT_EQ(list->indexAt(QPoint(5, 1)).row(), bar->value());
}

// Enabling of the list's commands in three states: no rows, rows, rows with a selection.
struct EnableCase {
    CommandId id;
    // The expected answers in the order in which the test reaches the states; the braces in the
    // list of cases rely on this order.
    bool empty, rows, selection;
};

class TableViewEnabling : public TableViewTest, public ::testing::WithParamInterface<EnableCase> {};

TEST_P(TableViewEnabling, FollowsRowsAndSelection) {
    auto list = makeList();
    // Commands that work through the column chooser depend on this list; the header test shows
    // `SetupColumns` disabled without one.
    list->setColumnChooserList({u"#"_s, u"Domain"_s});
    const EnableCase& c = GetParam();
    EXPECT_EQ(list->isCommandEnabled(c.id), c.empty);
    list->setRowCount(3);
    EXPECT_EQ(list->isCommandEnabled(c.id), c.rows);
    list->selectOnly(1);
    EXPECT_EQ(list->isCommandEnabled(c.id), c.selection);
    // Handling a command and having it enabled are separate answers: the list claims even
    // `DeleteSelectedRows`, which stays disabled in all three states here.
    EXPECT_TRUE(list->handlesCommand(c.id));
}

// Test names may hold only letters, digits and underscores and must be unique, so each case is
// named after the number of its command id.
INSTANTIATE_TEST_SUITE_P(
    ListCommands, TableViewEnabling,
    ::testing::Values(EnableCase{CommandId::CopyAll, false, true, true},
                      EnableCase{CommandId::CopySelected, false, false, true},
                      EnableCase{CommandId::SelectColumnsCopyAll, false, true, true},
                      EnableCase{CommandId::SelectColumnsCopySelected, false, false, true},
                      EnableCase{CommandId::ExportAllCsv, false, true, true},
                      EnableCase{CommandId::ExportSelectedCsv, false, false, true},
                      EnableCase{CommandId::SelectAll, false, true, true},
                      EnableCase{CommandId::UnselectAll, false, false, true},
                      EnableCase{CommandId::InvertSelection, false, true, true},
                      // Without an attached table there is nothing to delete from.
                      EnableCase{CommandId::DeleteSelectedRows, false, false, false},
                      EnableCase{CommandId::ColorsAndFonts, true, true, true},
                      EnableCase{CommandId::SetupColumns, true, true, true}),
    [](const ::testing::TestParamInfo<EnableCase>& info) {
        return "Command" + std::to_string(int(info.param.id));
    });

TEST_F(TableViewTest, SelectionCommandsAndCopies) {
    auto list = makeList(u"#,Domain,Note"_s);
    list->notes = {u"plain"_s, u"a,b"_s, QString()};
    list->setRowCount(3);

    EXPECT_TRUE(list->handleCommand(CommandId::SelectAll));
    EXPECT_EQ(list->selectedCount(), 3);
    EXPECT_TRUE(list->handleCommand(CommandId::UnselectAll));
    EXPECT_EQ(list->selectedCount(), 0);
    list->selectOnly(1);
    EXPECT_TRUE(list->handleCommand(CommandId::InvertSelection));
    EXPECT_EQ(list->selectedRows(), (QList<int>{0, 2}));

    EXPECT_TRUE(list->handleCommand(CommandId::CopySelected));
    // Without an attached table the copy is comma-separated. An empty cell is written as a pair of
    // quotes, and a text holding a comma is quoted, as "a,b" is in the next copy.
    EXPECT_EQ(ui.clipboard, u"1,d0.test,plain\r\n3,d2.test,\"\"\r\n"_s);
    EXPECT_TRUE(list->handleCommand(CommandId::CopyAll));
    EXPECT_EQ(ui.clipboard, u"1,d0.test,plain\r\n2,d1.test,\"a,b\"\r\n3,d2.test,\"\"\r\n"_s);
    // A single column is copied raw: "a,b" gets no quotes and the empty note becomes a blank line.
    // `false` asks for all rows, so the selection of rows 0 and 2 has no effect.
    list->copyRows(u"Note"_s, false);
    EXPECT_EQ(ui.clipboard, u"plain\r\na,b\r\n\r\n"_s);
    // The list does not know this command and says so, which leaves it to someone else to carry
    // out.
    EXPECT_FALSE(list->handleCommand(CommandId::Find));
}

TEST_F(TableViewTest, AttachedTableCopiesTabSeparatedAndDeletesSelectedRows) {
    TableView list({settings, ui, progress}, u"Table"_s, u"#,Name"_s);
    GenericTable table;
    for (const QString& name : {u"x"_s, u"y,z"_s, u"w"_s}) {
        // Writing to the row just past the end adds it, so using the current count as the index
        // appends one row per name.
        table.setValue(table.rowCount(), u"Name", Variant::fromString(name));
    }
    list.attachTable(&table);
    list.handleCommand(CommandId::CopyAll);
    // Fields are separated by tabs here, so the comma in "y,z" needs no quotes.
    EXPECT_EQ(ui.clipboard, u"1\tx\r\n2\ty,z\r\n3\tw\r\n"_s);

    QSignalSpy deleted(&list, &TableView::tableRowsDeleted);
    list.setRowsSelected({0, 2}, true);
    EXPECT_TRUE(list.isCommandEnabled(CommandId::DeleteSelectedRows));
    // Rows 0 and 2 go together. The row left over moves up to index 0, the list takes over the new
    // count, and the selection is cleared so that it does not point at rows that have moved.
    list.handleCommand(CommandId::DeleteSelectedRows);
    ASSERT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.getValueText(0, u"Name"), u"y,z"_s);
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.selectedCount(), 0);
    ASSERT_EQ(deleted.count(), 1);
    // One signal covers the whole deletion and carries the number of rows removed.
    EXPECT_EQ(deleted.first().first().toInt(), 2);
}

QByteArray utf16Bytes(const QString& text) {
    // Builds the expected file contents by hand: the byte order mark FF FE, then each UTF-16 unit
    // with its low byte first. A comma, for example, becomes 2C 00.
    QByteArray out("\xFF\xFE", 2);
    for (const QChar c : text) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty. That never equals the expected bytes, which
    // hold at least the two of the mark, so a missing export fails the comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(TableViewTest, ExportsRowsToACsvFile) {
    QTemporaryDir dir;
    const QString all = dir.filePath(u"all.csv"_s);
    const QString selected = dir.filePath(u"selected.csv"_s);
    // Answers to the file dialog, used in the order of the exports.
    ui.files = {all, selected};
    auto list = makeList(u"#,Note"_s);
    list->notes = {u"x\r\ny"_s, u"n"_s};
    list->setRowCount(2);

    list->handleCommand(CommandId::ExportAllCsv);
    // Unlike a copy to the clipboard, the file starts with the column names. A line break inside a
    // cell is kept, and the cell is quoted so that it stays one field.
    EXPECT_EQ(fileBytes(all), utf16Bytes(u"#,Note\r\n1,\"x\r\ny\"\r\n2,n\r\n"_s));
    list->selectOnly(1);
    list->handleCommand(CommandId::ExportSelectedCsv);
    EXPECT_EQ(fileBytes(selected), utf16Bytes(u"#,Note\r\n2,n\r\n"_s));

    // Nothing to export asks for no file.
    list->setRowCount(0);
    list->handleCommand(CommandId::ExportAllCsv);
    EXPECT_EQ(ui.fileRequests.size(), 2);
}

// The parameter pairs a row count with whether a progress window is expected; 100 and 101 lie on
// either side of the limit.
class TableViewProgress : public TableViewTest,
                          public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(TableViewProgress, ShowsAWindowFrom101Rows) {
    const auto [rows, window] = GetParam();
    QTemporaryDir dir;
    ui.files = {dir.filePath(u"rows.csv"_s)};
    auto list = makeList();
    list->setRowCount(rows);
    list->handleCommand(CommandId::ExportAllCsv);
    list->handleCommand(CommandId::CopyAll);
    // The export and the copy each open a window of their own, hence two.
    EXPECT_EQ(progress.script.creates, window ? 2 : 0);
    if (window) {
        EXPECT_EQ(progress.script.messages,
                  (QStringList{u"Exporting Data"_s, u"Copying Data To Clipboard"_s}));
    }
    // The default columns hold no line breaks and a copy has no heading, so the number of line
    // ends equals the number of rows.
    EXPECT_EQ(ui.clipboard.count(u"\r\n"_s), rows);
}

INSTANTIATE_TEST_SUITE_P(RowCounts, TableViewProgress,
                         ::testing::Values(std::pair{100, false}, std::pair{101, true}),
                         [](const ::testing::TestParamInfo<std::pair<int, bool>>& info) {
                             return std::to_string(info.param.first) + "Rows";
                         });

TEST_F(TableViewTest, ContextMenuHoldsOwnItemsThenTheGenericOnes) {
    auto list = makeList();
    list->setRowCount(2);
    {
        QMenu menu;
        list->fillContextMenu(menu);
        // The doubled ampersand is how Qt writes a literal one in a menu text; a single one would
        // mark a shortcut key.
        EXPECT_EQ(menuTexts(menu), QStringList{u"Colors && Fonts..."_s});
    }
    list->setColumnChooserList({u"#"_s, u"Domain"_s, u"Note"_s});
    // The entry with `None` and no text becomes a separator. The hidden command is left out
    // because `isMenuItemAvailable` refuses it, which is different from showing it disabled.
    list->setOwnMenu({{OwnerList::kOwnCommand, u"Copy Selection"_s},
                      {OwnerList::kHiddenCommand, u"Delete Selected"_s},
                      {CommandId::None, {}},
                      {CommandId::UnselectAll, u"UnSelect All"_s},
                      {CommandId::OpenInBrowser, u"Open in Browser"_s}});
    list->ownEnabled = false;
    QMenu menu;
    list->fillContextMenu(menu);
    EXPECT_EQ(menuTexts(menu),
              (QStringList{u"Copy Selection"_s, u"-"_s, u"UnSelect All"_s, u"Open in Browser"_s,
                           u"-"_s, u"Colors && Fonts..."_s, u"Setup Columns..."_s}));
    EXPECT_FALSE(actionWithId(menu, OwnerList::kOwnCommand)->isEnabled());
    // No row is selected, so there is nothing to unselect.
    EXPECT_FALSE(actionWithId(menu, CommandId::UnselectAll)->isEnabled());
    EXPECT_TRUE(actionWithId(menu, CommandId::OpenInBrowser)->isEnabled());

    // Ids the list carries out run there; the others go to the parent.
    QSignalSpy requested(list.get(), &TableView::commandRequested);
    list->ownEnabled = true;
    // Filled again after the switch, since the action in the first menu is disabled and triggering
    // it would run nothing.
    QMenu again;
    list->fillContextMenu(again);
    actionWithId(again, OwnerList::kOwnCommand)->trigger();
    actionWithId(again, CommandId::OpenInBrowser)->trigger();
    EXPECT_EQ(list->ownRuns, 1);
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.first().first().value<CommandId>(), CommandId::OpenInBrowser);

    list->setKeepColorsAndFont(false);
    QMenu fewer;
    list->fillContextMenu(fewer);
    // Skips the four entries of the own menu, separator included, to compare only the generic
    // part, which has lost the colours entry.
    EXPECT_EQ(menuTexts(fewer).mid(4), (QStringList{u"-"_s, u"Setup Columns..."_s}));

    // A right click shows the menu; an empty one is not shown at all.
    list->setOwnMenu({});
    list->setColumnChooserList({});
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            list->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(list->viewport(), &event);
    EXPECT_TRUE(event.isAccepted());
}

TEST_F(TableViewTest, HeaderSortsKeepsDirectionsAndOffersItsMenu) {
    auto list = makeList(u"#:w80f,Domain:w250,Note"_s);
    list->setRowCount(4);
    TableHeader* header = list->headerCtrl();

    header->clickColumn(1);
    header->clickColumn(1);
    header->clickColumn(2);
    header->clickColumn(1);
    // Each column remembers its direction. The first click sorts ascending and a second one in a
    // row reverses it, but coming back to column 1 from column 2 uses the remembered descending
    // order without reversing it.
    EXPECT_EQ(list->sorts,
              (QList<std::pair<int, bool>>{{1, true}, {1, false}, {2, true}, {1, false}}));
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);

    // A real click on a header section sorts too.
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    // The first two columns take 80 and 250 pixels, so the third starts near 330 and a point ten
    // pixels into it still lies within the list's width of 400.
    const QPoint onNote(header->sectionViewportPosition(2) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onNote);
    // Column 1 was sorted last, so this click returns to column 2 with its remembered ascending
    // order; only the next one reverses it.
    EXPECT_EQ(list->sorts.last(), (std::pair{2, true}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onNote);
    EXPECT_EQ(list->sorts.last(), (std::pair{2, false}));

    QMenu menu;
    header->fillContextMenu(menu, 2);
    EXPECT_EQ(menuTexts(menu), (QStringList{u"Sort Ascending"_s, u"Sort Descending"_s,
                                            u"Alignment"_s, u"Columns..."_s}));
    // The check marks show the direction remembered for the column the menu was opened on, here
    // descending after the last click.
    EXPECT_FALSE(actionWithId(menu, CommandId::SortAscending)->isChecked());
    EXPECT_TRUE(actionWithId(menu, CommandId::SortDescending)->isChecked());
    EXPECT_FALSE(actionWithId(menu, CommandId::SetupColumns)->isEnabled());
    QMenu* align = menu.actions().at(2)->menu();
    ASSERT_NE(align, nullptr);
    EXPECT_EQ(menuTexts(*align),
              (QStringList{u"Align Left"_s, u"Align Center"_s, u"Align Right"_s}));

    actionWithId(menu, CommandId::AlignRight)->trigger();
    EXPECT_EQ(list->listModel()->columnAlignment(2), Qt::AlignRight);
    // The model adds vertical centring to the chosen horizontal alignment, so the role does not
    // equal the plain `AlignRight`.
    EXPECT_EQ(
        list->listModel()->data(list->listModel()->index(0, 2), Qt::TextAlignmentRole).toInt(),
        int(Qt::AlignRight | Qt::AlignVCenter));
    // The menu names a direction outright and does not toggle: column 2 goes from descending to
    // ascending.
    actionWithId(menu, CommandId::SortAscending)->trigger();
    EXPECT_EQ(list->sorts.last(), (std::pair{2, true}));

    QMenu other;
    header->fillContextMenu(other, 0);
    // Column 0 has not been sorted, so neither direction is marked.
    EXPECT_FALSE(actionWithId(other, CommandId::SortAscending)->isChecked());
    EXPECT_FALSE(actionWithId(other, CommandId::SortDescending)->isChecked());

    // "Columns..." runs the column setup of a list with a chooser list.
    list->setColumnChooserList({u"#"_s, u"Domain"_s});
    QMenu withChooser;
    header->fillContextMenu(withChooser, 0);
    dialogs.steps.push_back([](QDialog& d) {
        d.reject();
        return d.result();
    });
    actionWithId(withChooser, CommandId::SetupColumns)->trigger();
    EXPECT_EQ(dialogs.shown, QStringList{u"Setup Columns"_s});
}

TEST_F(TableViewTest, DoubleClickOnARowAsksForItsCommand) {
    auto list = makeList();
    list->setRowCount(3);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    QSignalSpy requested(list.get(), &TableView::commandRequested);
    const QPoint onRow = list->visualRect(list->listModel()->index(1, 1)).center();
    // With no double-click command set, nothing is requested; the same double click counts only
    // after `setDoubleClickCommand`.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, onRow);
    EXPECT_EQ(requested.count(), 0);
    list->setDoubleClickCommand(CommandId::OpenInBrowser);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, onRow);
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.first().first().value<CommandId>(), CommandId::OpenInBrowser);
    // Below the last row there is nothing to open.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                       QPoint(10, list->viewport()->height() - 2));
    EXPECT_EQ(requested.count(), 1);
}

// Ticks exactly `names` in the column dialog, in its current order, and presses OK.
testing::ScriptedDialogs::Step tickAndAccept(QStringList names) {
    // Captures the names by value, because the step runs later, when the dialog opens and this
    // function has long returned.
    return [names](QDialog& d) {
        auto* list = d.findChild<QListWidget*>(u"columns"_s);
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            // Sets each row one way or the other, so ticks the dialog opened with do not survive.
            // The order stays the dialog's own, whatever the order of `names`.
            item->setCheckState(names.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
        }
        d.findChild<QPushButton*>(u"ok"_s)->click();
        return d.result();
    };
}

TEST_F(TableViewTest, SelectColumnsThenCopyTheChosenOnes) {
    auto list = makeList(u"#:w80f,Domain:w250,Note"_s);
    list->notes = {u"n0"_s, u"n1"_s};
    list->setColumnChooserList({u"#"_s, u"Domain"_s, u"Note"_s, u"Size"_s});
    list->setRowCount(2);
    list->selectOnly(1);

    dialogs.steps.push_back(tickAndAccept({u"Note"_s, u"#"_s}));
    list->handleCommand(CommandId::SelectColumnsCopySelected);
    // "Note" was named before "#", but the fields follow the order in the dialog: the number 2,
    // then the note.
    EXPECT_EQ(ui.clipboard, u"2,n1\r\n"_s);
    // A column the list does not show has no cells: its field is empty.
    dialogs.steps.push_back(tickAndAccept({u"Note"_s, u"Size"_s}));
    list->handleCommand(CommandId::SelectColumnsCopyAll);
    EXPECT_EQ(ui.clipboard, u"n0,\"\"\r\nn1,\"\"\r\n"_s);
    dialogs.steps.push_back([](QDialog& d) {
        d.findChild<QPushButton*>(u"cancel"_s)->click();
        return d.result();
    });
    // Emptied first, so that a copy made in spite of the cancelled dialog would be seen.
    ui.clipboard.clear();
    list->handleCommand(CommandId::SelectColumnsCopyAll);
    EXPECT_EQ(ui.clipboard, QString());
    EXPECT_EQ(dialogs.shown, QStringList(3, u"Select Columns To Copy"_s));
    // Choosing columns for a copy leaves the list's own layout alone.
    EXPECT_EQ(list->columnSpec(), u"#:w80f,Domain:w250,Note:w100"_s);
}

TEST_F(TableViewTest, SetupColumnsChangesAndStoresTheLayout) {
    auto list = makeList();
    list->setColumnChooserList({u"#"_s, u"Domain"_s, u"Note"_s});
    dialogs.steps.push_back(tickAndAccept({u"Domain"_s, u"Note"_s}));
    chooseFromMenu(*list, CommandId::SetupColumns);
    // A column that stays keeps its width of 250, and a newly added one gets the default of 100.
    EXPECT_EQ(list->columnSpec(), u"Domain:w250,Note:w100"_s);
    // The new layout is stored as soon as the dialog is accepted, while the list still exists.
    EXPECT_EQ(setting(u"Columns"), u"Domain:w250,Note:w100"_s);

    // Unticking everything leaves the layout as it was.
    dialogs.steps.push_back(tickAndAccept({}));
    chooseFromMenu(*list, CommandId::SetupColumns);
    EXPECT_EQ(list->columnSpec(), u"Domain:w250,Note:w100"_s);
}

TEST_F(TableViewTest, ColorsAndFontsWritesTheSectionAndReloads) {
    auto list = makeList();
    list->setRowCount(2);
    FontSetting chosen;
    chosen.faceName = u"Courier"_s;
    // A negative height is the size of the characters in pixels, so -20 gives the pixel size of 20
    // checked below.
    chosen.height = -20;
    ui.fontChoice = chosen;
    // Clicking "oddBack" opens the colour dialog from within this step, so the step queued second
    // runs before this one has finished. The two have to be queued in this order.
    dialogs.steps.push_back([](QDialog& d) {
        d.findChild<QPushButton*>(u"oddBack"_s)->click();
        d.findChild<QPushButton*>(u"font"_s)->click();
        d.findChild<QPushButton*>(u"ok"_s)->click();
        return d.result();
    });
    dialogs.steps.push_back([](QDialog& d) {
        // The cast to a reference throws if another kind of dialog turns up, so a wrong order of
        // steps shows at once.
        auto& chooser = dynamic_cast<QColorDialog&>(d);
        chooser.setCurrentColor(QColor(0x11, 0x22, 0x33));
        chooser.accept();
        return d.result();
    });
    chooseFromMenu(*list, CommandId::ColorsAndFonts);
    // Both steps were used, so the colour dialog really did open.
    EXPECT_TRUE(dialogs.steps.empty());
    // Red goes in the lowest byte, so the colour 11, 22, 33 is stored as 0x332211. Row 0 then
    // shows it without the list being rebuilt.
    EXPECT_EQ(intSetting(u"Row Back Odd"), 0x332211);
    EXPECT_EQ(list->rowBackground(0), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(list->font().family(), u"Courier"_s);
    EXPECT_EQ(list->font().pixelSize(), 20);
    EXPECT_EQ(settings.getSettingString(u"Test List"_s, u"Font lfFaceName"_s, {}), u"Courier"_s);
}

}  // namespace
}  // namespace zantry

/*
 * Checks the table's selection model by the row ranges it reports after selection commands and
 * after changes to the item model below it. The fixture supplies ten rows of two columns, and its
 * helpers turn a first and a last row, both inclusive and counted from zero, into a selection
 * across the full width.
 */
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include "ui/TableSelectionModel.h"

namespace zantry {
namespace {

using Flags = QItemSelectionModel::SelectionFlags;

class TableSelectionModelTest : public ::testing::Test {
protected:
    TableSelectionModelTest() : model(10, 2), selection(&model) {}

    QItemSelection rows(int first, int last) {
        return QItemSelection(model.index(first, 0), model.index(last, 1));
    }
    void select(int first, int last, Flags command) {
        selection.select(rows(first, last), command);
    }

    // Declared before `selection`, which is built on its address: members are initialised in this
    // order and destroyed in reverse.
    QStandardItemModel model;
    TableSelectionModel selection;
};

TEST_F(TableSelectionModelTest, CommandsCombineAsQtDefinesThem) {
    int changes = 0;
    QObject::connect(&selection, &QItemSelectionModel::selectionChanged, &selection,
                     [&changes] { ++changes; });
    select(1, 3, QItemSelectionModel::Select);
    select(6, 6, QItemSelectionModel::Select);
    EXPECT_EQ(selection.selectedRanges(), (RowRanges{{1, 3}, {6, 6}}));
    // Each row from 2 to 7 flips: 2, 3 and 6 go off, 4, 5 and 7 come on, and row 1 lies outside.
    select(2, 7, QItemSelectionModel::Toggle);
    EXPECT_EQ(selection.selectedRanges(), (RowRanges{{1, 1}, {4, 5}, {7, 7}}));
    select(5, 9, QItemSelectionModel::Deselect);
    EXPECT_EQ(selection.selectedRanges(), (RowRanges{{1, 1}, {4, 4}}));
    select(8, 8, QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(selection.selectedRanges(), (RowRanges{{8, 8}}));
    EXPECT_TRUE(selection.isRowInSelection(8));
    EXPECT_FALSE(selection.isRowInSelection(7));
    // One signal for each command, even for the toggle, which both adds and removes rows.
    EXPECT_EQ(changes, 5);
    // A command that changes nothing reports nothing.
    select(8, 8, QItemSelectionModel::Select);
    selection.select(QItemSelection(), QItemSelectionModel::NoUpdate);
    EXPECT_EQ(changes, 5);
}

TEST_F(TableSelectionModelTest, CurrentCommandsReplaceEachOtherLikeADrag) {
    // A ctrl-press adds to what was selected, then the drag keeps replacing its own part.
    select(0, 0, QItemSelectionModel::ClearAndSelect);
    select(3, 3, QItemSelectionModel::Select);
    select(3, 5, QItemSelectionModel::SelectCurrent);
    select(3, 8, QItemSelectionModel::SelectCurrent);
    select(3, 4, QItemSelectionModel::SelectCurrent);
    EXPECT_EQ(selection.selectedRanges(), (RowRanges{{0, 0}, {3, 4}}));
    // Without Current, this fixes rows 0 and 3 to 4 as the new base. Deselecting 0 to 3 would
    // leave only row 4, but the next command replaces it with 0 to 2, so row 3 comes back.
    select(2, 2, QItemSelectionModel::Deselect);
    select(0, 3, QItemSelectionModel::Deselect | QItemSelectionModel::Current);
    select(0, 2, QItemSelectionModel::Deselect | QItemSelectionModel::Current);
    EXPECT_EQ(selection.selectedRanges(), (RowRanges{{3, 4}}));
}

TEST_F(TableSelectionModelTest, FollowsRowsInsertedRemovedAndReset) {
    select(2, 4, QItemSelectionModel::Select);
    select(8, 9, QItemSelectionModel::Select);
    model.removeRows(3, 2);  // rows 3 and 4 go; 8 and 9 become 6 and 7
    EXPECT_EQ(selection.selectedRanges(), (RowRanges{{2, 2}, {6, 7}}));
    model.insertRows(0, 1);
    EXPECT_EQ(selection.selectedRanges(), (RowRanges{{3, 3}, {7, 8}}));
    // Row 9 is just past the selected 7 to 8, so the new rows do not join that range.
    model.insertRows(9, 5);
    EXPECT_EQ(selection.selectedRanges(), (RowRanges{{3, 3}, {7, 8}}));
    model.removeRows(8, 6);
    EXPECT_EQ(selection.selectedRanges(), (RowRanges{{3, 3}, {7, 7}}));
    model.clear();
    EXPECT_FALSE(selection.hasRowsSelected());
}

}  // namespace
}  // namespace zantry

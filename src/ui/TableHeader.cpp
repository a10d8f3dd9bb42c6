/*
 * Keeps the sort direction of each column, the frozen marks and the header's context menu, but
 * sorts and aligns nothing itself. Clicks and menu choices both end in sortColumn, which records
 * the state, moves the indicator and then emits sortRequested for the owner to act on. Frozen
 * marks are turned into resize modes again whenever the marks or the number of columns change.
 */
#include "ui/TableHeader.h"

#include <QContextMenuEvent>
#include <QMenu>

#include "commands/CommandTable.h"

namespace zantry {

TableHeader::TableHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setSortIndicatorShown(false);
    setHighlightSections(false);
    setStretchLastSection(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // QHeaderView flips its own indicator before sectionClicked; ours is set afterwards.
    connect(this, &QHeaderView::sectionClicked, this, &TableHeader::clickColumn);
    connect(this, &QHeaderView::sectionCountChanged, this,
            [this](int, int) { applyResizeModes(); });
}

void TableHeader::setFrozenColumns(const QList<bool>& frozen) {
    frozen_ = frozen;
    applyResizeModes();
}

// The list of marks may be shorter than the header; columns past its end count as not frozen.
bool TableHeader::isColumnFrozen(int column) const {
    return column >= 0 && column < frozen_.size() && frozen_.at(column);
}

bool TableHeader::isColumnStretched(int column) const {
    return column >= 0 && column < count() && sectionResizeMode(column) == QHeaderView::Stretch;
}

void TableHeader::applyResizeModes() {
    const int n = count();
    int frozenCount = 0;
    for (int i = 0; i < n; ++i) {
        frozenCount += isColumnFrozen(i) ? 1 : 0;
    }
    // When just one column is left unfrozen, it stretches to fill the header. With 4 columns and 3
    // frozen the fourth stretches; with all 4 frozen none does; a single unfrozen column also
    // stretches, as 0 equals 1 - 1.
    const bool fill = n > 0 && frozenCount == n - 1;
    for (int i = 0; i < n; ++i) {
        ResizeMode mode = Interactive;
        if (isColumnFrozen(i)) {
            mode = Fixed;
        } else if (fill) {
            mode = Stretch;
        }
        if (sectionResizeMode(i) != mode) {
            setSectionResizeMode(i, mode);
        }
    }
}

// A column with no recorded direction counts as ascending, so its first click sorts upwards.
bool TableHeader::isAscending(int column) const {
    return column < 0 || column >= ascending_.size() || ascending_.at(column);
}

void TableHeader::clickColumn(int column) {
    if (column < 0 || column >= count()) {
        return;
    }
    // Only a click on the sorted column flips its direction; another column returns to the one it
    // last had. Clicking 2, 2, 0, 2 gives ascending, descending, ascending, descending.
    const bool ascending = column == sortedColumn_ ? !isAscending(column) : isAscending(column);
    sortColumn(column, ascending);
}

void TableHeader::sortColumn(int column, bool ascending) {
    if (column < 0 || column >= count()) {
        return;
    }
    if (ascending_.size() <= column) {
        // Columns skipped over start as ascending: sorting column 3 first makes four entries.
        ascending_.resize(column + 1, true);
    }
    ascending_[column] = ascending;
    sortedColumn_ = column;
    setSortIndicatorShown(true);
    setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    // Emitted last, so a receiver that asks the header finds the new state.
    Q_EMIT sortRequested(column, ascending);
}

// Forgets every direction without emitting a signal, so the rows stay as they are.
void TableHeader::resetSortState() {
    ascending_.clear();
    sortedColumn_ = -1;
    setSortIndicatorShown(false);
}

void TableHeader::fillContextMenu(QMenu& menu, int column) {
    const bool onColumn = column >= 0 && column < count();
    const auto addSort = [&](CommandId id, bool ascending) {
        QAction* action = menu.addAction(menuText(commandInfo(id)));
        action->setData(int(id));
        action->setEnabled(onColumn);
        action->setCheckable(true);
        action->setChecked(onColumn && column == sortedColumn_ && isAscending(column) == ascending);
        // The menu names a direction outright, so choosing the ticked entry sorts the same way
        // again instead of flipping it.
        connect(action, &QAction::triggered, this,
                [this, column, ascending] { sortColumn(column, ascending); });
    };
    addSort(CommandId::SortAscending, true);
    addSort(CommandId::SortDescending, false);

    QMenu* align = menu.addMenu(tr("Alignment"));
    align->setEnabled(onColumn);
    const auto addAlign = [&](CommandId id, Qt::Alignment alignment) {
        QAction* action = align->addAction(menuText(commandInfo(id)));
        action->setData(int(id));
        connect(action, &QAction::triggered, this,
                [this, column, alignment] { Q_EMIT alignmentRequested(column, alignment); });
    };
    addAlign(CommandId::AlignLeft, Qt::AlignLeft);
    addAlign(CommandId::AlignCenter, Qt::AlignHCenter);
    addAlign(CommandId::AlignRight, Qt::AlignRight);

    // The header names the column setup more briefly than the list's own menu.
    QAction* columns = menu.addAction(altMenuText(commandInfo(CommandId::SetupColumns)));
    columns->setData(int(CommandId::SetupColumns));
    // With no columnsEnabled_ set the entry is enabled; otherwise it is asked each time the menu
    // is filled.
    columns->setEnabled(!columnsEnabled_ || columnsEnabled_());
    connect(columns, &QAction::triggered, this, [this] { Q_EMIT columnsRequested(); });
}

void TableHeader::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    // To the right of the last column the index is -1, which disables sorting and alignment but
    // not the column setup.
    fillContextMenu(menu, logicalIndexAt(event->pos()));
    menu.exec(event->globalPos());
    event->accept();
}

}  // namespace zantry

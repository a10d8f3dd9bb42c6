#pragma once

#include <QHeaderView>
#include <QList>

#include <functional>

class QMenu;

namespace zantry {

// The column header of the generic list control: click-to-sort with a direction kept per
// column, frozen columns the user cannot resize, and the header menu (sort, alignment,
// "Columns..."). The sorting itself is the list owner's; the header only asks for it.
class TableHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TableHeader(QWidget* parent = nullptr);

    // Frozen columns get a fixed width; when all columns but one are frozen, that one stretches
    // to fill the list.
    void setFrozenColumns(const QList<bool>& frozen);
    bool isColumnFrozen(int column) const;
    bool isColumnStretched(int column) const;

    // -1 before the first sort.
    int sortedColumn() const { return sortedColumn_; }
    // The direction the column sorts in next time (ascending until changed).
    bool isAscending(int column) const;
    // What a click on a column header does: the sorted column turns its direction round, any
    // other column sorts in the direction it keeps.
    void clickColumn(int column);
    // Sorts by `column` in the given direction and keeps that direction for it.
    void sortColumn(int column, bool ascending);
    // Forgets directions and the sorted column (the columns were re-created).
    void resetSortState();

    // Fills the header menu for a right click on `column` (-1: no column).
    void fillContextMenu(QMenu& menu, int column);
    // Whether "Columns..." can be chosen; the list decides.
    void setColumnsCommandEnabled(std::function<bool()> enabled) {
        columnsEnabled_ = std::move(enabled);
    }

Q_SIGNALS:
    void sortRequested(int column, bool ascending);
    void alignmentRequested(int column, Qt::Alignment alignment);
    // "Columns..." was chosen; the list runs its column setup.
    void columnsRequested();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void applyResizeModes();

    QList<bool> frozen_;
    QList<bool> ascending_;
    int sortedColumn_ = -1;
    std::function<bool()> columnsEnabled_;
};

}  // namespace zantry

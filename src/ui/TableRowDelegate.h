#pragma once

#include <QStyledItemDelegate>

namespace zantry {

class TableSelectionModel;

// Draws a cell as selected when its row is in the list's row selection, which Qt's views do not
// see because it is not kept in QItemSelectionModel's ranges.
class TableRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TableRowDelegate(const TableSelectionModel& selection, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    const TableSelectionModel& selection_;
};

}  // namespace zantry

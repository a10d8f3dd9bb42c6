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

    // Keeps the room of a row's icon in the first column on rows without one, so that the
    // column's texts line up whether a row is marked or not.
    void setReservesIconSpace(bool on) { reservesIconSpace_ = on; }
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    const TableSelectionModel& selection_;
    bool reservesIconSpace_ = false;
};

}  // namespace zantry

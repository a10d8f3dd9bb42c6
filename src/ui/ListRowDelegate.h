#pragma once

#include <QStyledItemDelegate>

namespace zantry {

class ListSelectionModel;

// Draws a cell as selected when its row is in the list's row selection, which Qt's views do not
// see because it is not kept in QItemSelectionModel's ranges.
class ListRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ListRowDelegate(const ListSelectionModel& selection, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    const ListSelectionModel& selection_;
};

}  // namespace zantry

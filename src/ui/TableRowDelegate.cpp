/*
 * Makes Qt's stock cell painting follow the list's own row selection by adding the selected state
 * before the base class draws, and can hold an icon's room open in the first column.
 */
#include "ui/TableRowDelegate.h"

#include "ui/TableSelectionModel.h"

namespace zantry {

TableRowDelegate::TableRowDelegate(const TableSelectionModel& selection, QObject* parent)
    : QStyledItemDelegate(parent), selection_(selection) {}

void TableRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    if (!selection_.isRowInSelection(index.row())) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem selected(option);
    selected.state |= QStyle::State_Selected;
    QStyledItemDelegate::paint(painter, selected, index);
}

void TableRowDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // The decoration flag with an empty icon makes the style set aside the icon's width and draw
    // nothing there.
    if (reservesIconSpace_ && index.column() == 0 &&
        !(option->features & QStyleOptionViewItem::HasDecoration)) {
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->icon = QIcon();
    }
}

}  // namespace zantry

/*
 * Answers Qt's model queries by passing each row, icon and colour question to the owning list, and
 * keeps just the row count, column names and alignments itself. Row count changes go out as
 * insertions or removals at the tail, which lets the selection model keep the rows that survive.
 * New columns and the first rows of an empty list go out as a reset, which drops the selection. An
 * unchanged count sends no signal, so changed row contents need refreshRows() or a repaint by the
 * list.
 */
#include "ui/TableModel.h"

#include "ui/TableView.h"

namespace zantry {

TableModel::TableModel(const TableView& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {}

int TableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    // An index beyond the present counts, such as one kept from before the list shrank, gets an
    // empty answer and never reaches the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    const int row = index.row();
    switch (role) {
        case Qt::DisplayRole:
            return list_.cellText(row, index.column());
        case Qt::DecorationRole:
            if (index.column() == 0) {
                const QIcon icon = list_.rowIcon(row);
                if (!icon.isNull()) {
                    return icon;
                }
            }
            return {};
        case Qt::BackgroundRole:
            // A disabled list draws with the style's disabled colours.
            return list_.isEnabled() ? QVariant(list_.rowBackground(row)) : QVariant();
        case Qt::ForegroundRole:
            return list_.isEnabled() ? QVariant(list_.rowForeground(row)) : QVariant();
        case Qt::TextAlignmentRole:
            // Vertical centring is added here, so a stored alignment needs only its horizontal
            // part.
            return QVariant::fromValue(columnAlignment(index.column()) | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DisplayRole) {
        return columns_.at(section);
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(columnAlignment(section) | Qt::AlignVCenter);
    }
    return {};
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void TableModel::setRows(int rows) {
    // A negative count is taken as an empty list.
    rows = std::max(rows, 0);
    if (rows_ == 0 && rows > 0) {
        // An empty view has no selection to keep.
        beginResetModel();
        rows_ = rows;
        endResetModel();
    } else if (rows > rows_) {
        // Growing from 5 to 8 rows announces rows 5 to 7 as inserted; shrinking back announces the
        // same three as removed.
        beginInsertRows(QModelIndex(), rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        beginRemoveRows(QModelIndex(), rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
}

void TableModel::setColumns(const QStringList& names) {
    beginResetModel();
    columns_ = names;
    // Kept as long as columns_, so setColumnAlignment() can index it; alignments chosen for the
    // old columns are lost.
    alignments_ = QList<Qt::Alignment>(names.size(), Qt::AlignLeft);
    endResetModel();
}

void TableModel::setColumnAlignment(int column, Qt::Alignment alignment) {
    if (column < 0 || column >= alignments_.size()) {
        return;
    }
    alignments_[column] = alignment;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
    if (rows_ > 0) {
        // Without rows there is no valid corner index to name in the signal, so only the header is
        // told.
        Q_EMIT dataChanged(index(0, column), index(rows_ - 1, column), {Qt::TextAlignmentRole});
    }
}

Qt::Alignment TableModel::columnAlignment(int column) const {
    return column >= 0 && column < alignments_.size() ? alignments_.at(column) : Qt::AlignLeft;
}

void TableModel::refreshRows() {
    if (rows_ > 0 && !columns_.isEmpty()) {
        Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, int(columns_.size()) - 1));
    }
}

}  // namespace zantry

#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

namespace zantry {

class TableView;

// The model behind the generic list control. It holds the row count and the column names and
// nothing of the rows: every cell, icon and colour is asked of the list when Qt draws it.
class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TableModel(const TableView& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Rows kept by both counts keep their selection, as in a list whose owner re-sets its
    // count after changing the rows.
    void setRows(int rows);
    // New columns: every row is read again and the selection goes.
    void setColumns(const QStringList& names);
    const QStringList& columnNames() const { return columns_; }
    void setColumnAlignment(int column, Qt::Alignment alignment);
    Qt::Alignment columnAlignment(int column) const;
    // Asks the views to read every cell again.
    void refreshRows();

private:
    const TableView& list_;
    int rows_ = 0;
    QStringList columns_;
    QList<Qt::Alignment> alignments_;
};

}  // namespace zantry

#pragma once

#include <QAbstractItemView>
#include <QList>

class QHeaderView;

namespace zantry {

// An item view for tables of tens of millions of rows: every row has the same height, so a
// row's place is arithmetic and nothing is kept per row. QTableView keeps a vertical header
// with eight bytes and a layout pass per row even when the header is hidden, which makes a
// list of 90 million rows cost 700 MB and seconds of frozen window each time its count
// changes; here a new count costs nothing. Columns come from a horizontal header as in
// QTableView. The view scrolls by whole rows vertically and by pixels horizontally, and it
// always selects whole rows.
class UniformRowView : public QAbstractItemView {
    Q_OBJECT
public:
    explicit UniformRowView(QWidget* parent = nullptr);
    ~UniformRowView() override;

    void setModel(QAbstractItemModel* model) override;

    QHeaderView* horizontalHeader() const { return header_; }
    // Takes ownership of `header` (a horizontal one) and deletes the one before.
    void setHorizontalHeader(QHeaderView* header);

    int rowHeight() const { return rowHeight_; }
    void setRowHeight(int height);
    // The first row shown at the top, and how many rows the viewport shows in full.
    int topRow() const;
    int fullyVisibleRows() const;

    // The row under a viewport y coordinate, or -1 below the last row or above the first.
    int rowAt(int y) const;
    // The column under a viewport x coordinate, or -1.
    int columnAt(int x) const;
    // The viewport y of a row's top edge; far outside the viewport, rows are one pixel apart.
    int rowViewportPosition(int row) const;

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    int sizeHintForColumn(int column) const override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int rows() const;
    int columns() const;
    // Rows from the top row to viewport y, and back: exact near the viewport, one pixel a row
    // far from it.
    qint64 rowOffsetAt(int y) const;
    int offsetPosition(qint64 rows) const;
    // The row at viewport y, not clamped to the rows that exist.
    qint64 rawRowAt(int y) const;
    void relayout();

    QHeaderView* header_ = nullptr;
    int rowHeight_ = 20;
    bool inGeometries_ = false;
    QList<QMetaObject::Connection> modelConnections_;
};

}  // namespace zantry

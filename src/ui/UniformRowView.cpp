/*
 * Shows a table of equally high rows by arithmetic from the vertical scroll bar, whose value is
 * the number of the top row. Changes of the model's rows, the header's sections or the row height
 * reach relayout(), which resets the scroll ranges through updateGeometries() and repaints;
 * scrolling just moves the header and repaints. rowOffsetAt() and offsetPosition() convert between
 * pixels and rows and must stay inverses, since visualRect() and setSelection() meet through them.
 * Painting multiplies directly, as it touches only rows inside the viewport.
 */
#include "ui/UniformRowView.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

namespace zantry {

namespace {

constexpr int kHorizontalStep = 20;
// Qt hands rows to the view as int pixel positions, which a hundred million rows of 22 pixels
// overflow. Rows up to kExactRows away from the top row are placed at their true positions;
// beyond them each row takes one pixel, so that a far row still has a position of its own and
// a selection from it (Shift+click, Shift+Ctrl+Home) finds it again.
constexpr qint64 kExactRows = qint64(1) << 20;
// No position goes further out, so that sums of positions never overflow.
constexpr qint64 kFarAway = INT_MAX / 4;

}  // namespace

UniformRowView::UniformRowView(QWidget* parent) : QAbstractItemView(parent) {
    // Scrolling by item makes one step of the scroll bar one row, which topRow() relies on.
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
    setSelectionBehavior(SelectRows);
    setHorizontalHeader(new QHeaderView(Qt::Horizontal, this));
}

UniformRowView::~UniformRowView() {
    // The header and the model may be children, deleted after this class's part is gone; they
    // must not call back into it then.
    if (header_) {
        header_->disconnect(this);
    }
    for (const QMetaObject::Connection& c : modelConnections_) {
        disconnect(c);
    }
}

void UniformRowView::setModel(QAbstractItemModel* model) {
    // Disconnecting by handle removes just the connections made here and leaves those of the base
    // class to the same model alone.
    for (const QMetaObject::Connection& c : modelConnections_) {
        disconnect(c);
    }
    modelConnections_.clear();
    // The base class and the header connect to the model before this class does, so their handlers
    // have run by the time relayout() reads the new counts.
    QAbstractItemView::setModel(model);
    header_->setModel(model);
    if (model) {
        // No row is laid out, so a change of count costs one pass over the scroll bars.
        const auto relayoutAfter = [this] { relayout(); };
        modelConnections_ = {
            connect(model, &QAbstractItemModel::rowsInserted, this, relayoutAfter),
            connect(model, &QAbstractItemModel::rowsRemoved, this, relayoutAfter),
            connect(model, &QAbstractItemModel::modelReset, this, relayoutAfter),
            connect(model, &QAbstractItemModel::layoutChanged, this, relayoutAfter),
        };
    }
    relayout();
}

void UniformRowView::setHorizontalHeader(QHeaderView* header) {
    // Setting the current header again must do nothing, or the delete below would destroy the
    // header being set. A null one is refused because much of the class uses header_ without a
    // test.
    if (!header || header == header_) {
        return;
    }
    delete header_;
    header_ = header;
    header_->setParent(this);
    header_->setFocusPolicy(Qt::NoFocus);
    // A header set after the model gets the model here; one set earlier gets it from setModel().
    if (model() && header_->model() != model()) {
        header_->setModel(model());
    }
    connect(header_, &QHeaderView::sectionResized, this, [this] { relayout(); });
    connect(header_, &QHeaderView::sectionMoved, this, [this] { relayout(); });
    connect(header_, &QHeaderView::sectionCountChanged, this, [this] { relayout(); });
    connect(header_, &QHeaderView::geometriesChanged, this, [this] { updateGeometries(); });
    header_->show();
    relayout();
}

void UniformRowView::setRowHeight(int height) {
    // The height is a divisor in the row arithmetic, so it must not be zero.
    height = std::max(height, 1);
    if (height == rowHeight_) {
        return;
    }
    rowHeight_ = height;
    relayout();
}

int UniformRowView::topRow() const {
    return verticalScrollBar()->value();
}

int UniformRowView::fullyVisibleRows() const {
    // A row cut off at the bottom is not counted: a viewport of 110 pixels with rows of 20 gives
    // 5.
    return std::max(0, viewport()->height() / rowHeight_);
}

int UniformRowView::rows() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int UniformRowView::columns() const {
    return header_ ? header_->count() : 0;
}

qint64 UniformRowView::rowOffsetAt(int y) const {
    // The last exact row still takes its full height, hence the extra one. With rows of 20 pixels
    // the exact part ends at 1048577 * 20 = 20971540; that pixel is row offset 1048577 and the
    // next pixel is 1048578.
    const qint64 exactEnd = (kExactRows + 1) * rowHeight_;
    const qint64 distance = std::abs(qint64(y));
    // With rows of 20, y = -1 and y = -20 both give -1, and y = -21 gives -2. Plain division would
    // round -1 to 0, the top row itself.
    if (distance < exactEnd) {
        // Floor division: a point just above the viewport is in the row above the top one.
        return y >= 0 ? y / rowHeight_ : -((distance + rowHeight_ - 1) / rowHeight_);
    }
    const qint64 rows = kExactRows + 1 + (distance - exactEnd);
    return y >= 0 ? rows : -rows;
}

int UniformRowView::offsetPosition(qint64 rows) const {
    const qint64 distance = std::abs(rows);
    qint64 y = distance * rowHeight_;
    // This mirrors the far branch of rowOffsetAt(): with rows of 20, offset 1048577 lies at
    // 20971540 and 1048578 one pixel further. Past kFarAway the positions stop growing, so rows
    // beyond it share one.
    if (distance > kExactRows) {
        y = std::min((kExactRows + 1) * rowHeight_ + (distance - kExactRows - 1), kFarAway);
    }
    return int(rows >= 0 ? y : -y);
}

qint64 UniformRowView::rawRowAt(int y) const {
    return topRow() + rowOffsetAt(y);
}

int UniformRowView::rowAt(int y) const {
    const qint64 row = rawRowAt(y);
    // The comparison is made in 64 bits before narrowing, so a sum past the int range is rejected
    // too.
    return row >= 0 && row < rows() ? int(row) : -1;
}

int UniformRowView::columnAt(int x) const {
    return header_->logicalIndexAt(x);
}

int UniformRowView::rowViewportPosition(int row) const {
    return offsetPosition(qint64(row) - topRow());
}

QRect UniformRowView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() ||
        header_->isSectionHidden(index.column())) {
        return {};
    }
    const qint64 rows = qint64(index.row()) - topRow();
    // A far row is one pixel high to match its spacing. Its rectangle then has equal top and
    // bottom, and setSelection() maps it back to that single row.
    const int height = std::abs(rows) <= kExactRows ? rowHeight_ : 1;
    return {header_->sectionViewportPosition(index.column()), offsetPosition(rows),
            header_->sectionSize(index.column()), height};
}

void UniformRowView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid() || index.model() != model()) {
        return;
    }
    const int row = index.row();
    // At least one row counts as visible, even in a viewport lower than a row.
    const int visible = std::max(1, fullyVisibleRows());
    const int top = topRow();
    int newTop = top;
    switch (hint) {
        case EnsureVisible:
            if (row < top) {
                newTop = row;
            } else if (row >= top + visible) {
                // With top row 10 and 5 visible rows, 10 to 14 are in view; row 15 moves the top
                // to 11, the least scroll that shows it in full.
                newTop = row - visible + 1;
            }
            break;
        case PositionAtTop:
            newTop = row;
            break;
        case PositionAtBottom:
            newTop = row - visible + 1;
            break;
        case PositionAtCenter:
            newTop = row - visible / 2;
            break;
    }
    // The scroll bar limits the value to its range, so a result such as 2 - 5 + 1 = -2 ends at 0.
    verticalScrollBar()->setValue(newTop);
}

QModelIndex UniformRowView::indexAt(const QPoint& point) const {
    const int row = rowAt(point.y());
    const int column = columnAt(point.x());
    // Without a model rows() is 0 and rowAt() gives -1, so the last line is reached only with a
    // model.
    if (row < 0 || column < 0) {
        return {};
    }
    return model()->index(row, column, rootIndex());
}

int UniformRowView::sizeHintForColumn(int column) const {
    // The rows in view only: measuring every row of a long list would take seconds.
    if (!model() || column < 0 || column >= columns()) {
        return -1;
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The sum is one past the fully visible rows, which takes in a row cut off at the bottom.
    const int last = std::min(rows() - 1, topRow() + fullyVisibleRows());
    int hint = 0;
    for (int row = topRow(); row <= last; ++row) {
        const QModelIndex index = model()->index(row, column, rootIndex());
        hint = std::max(hint, itemDelegateForIndex(index)->sizeHint(option, index).width());
    }
    return hint;
}

QModelIndex UniformRowView::moveCursor(CursorAction action, Qt::KeyboardModifiers /*modifiers*/) {
    const int count = rows();
    if (count == 0 || columns() == 0) {
        return {};
    }
    const QModelIndex current = currentIndex();
    const int column = current.isValid() ? current.column() : header_->logicalIndex(0);
    // A page is at least one row, so the page keys still move in a very low viewport.
    const int page = std::max(1, fullyVisibleRows());
    // Without a current row the keys start above the first one.
    qint64 row = current.isValid() ? current.row() : -1;
    switch (action) {
        case MoveUp:
        case MovePrevious:
            --row;
            break;
        case MoveDown:
        case MoveNext:
            ++row;
            break;
        case MovePageUp:
            row -= page;
            break;
        case MovePageDown:
            row += page;
            break;
        case MoveHome:
            row = 0;
            break;
        case MoveEnd:
            row = count - 1;
            break;
        case MoveLeft:
            // Rows are selected whole: the side keys scroll the columns.
            horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
            // The current index is returned unchanged, so the key scrolls without moving the
            // cursor; without one it becomes the first row.
            return current.isValid() ? current : model()->index(0, column, rootIndex());
        case MoveRight:
            horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            return current.isValid() ? current : model()->index(0, column, rootIndex());
    }
    // The 64-bit row may run past either end and is pulled back here. With no current row, Up
    // gives -2 and lands on row 0, while Page Down with a page of 5 lands on row 4.
    return model()->index(int(std::clamp<qint64>(row, 0, count - 1)), column, rootIndex());
}

int UniformRowView::horizontalOffset() const {
    return header_->offset();
}

int UniformRowView::verticalOffset() const {
    // Qt only subtracts two offsets to follow a drag while the view scrolls, so the true
    // position taken modulo 2^32 gives the right difference even past the int range.
    return int(quint32(quint64(topRow()) * quint64(rowHeight_)));
}

bool UniformRowView::isIndexHidden(const QModelIndex& index) const {
    return header_->isSectionHidden(index.column());
}

void UniformRowView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    const int count = rows();
    if (!selectionModel() || count == 0 || columns() == 0) {
        return;
    }
    // Not QRect::normalized(), which moves a swapped edge by a pixel: far rows are a pixel
    // apart.
    const int top = std::min(rect.top(), rect.bottom());
    const int bottom = std::max(rect.top(), rect.bottom());
    // A drag may end above the first row or below the last, so both ends are limited to existing
    // rows.
    const qint64 first = std::max<qint64>(rawRowAt(top), 0);
    const qint64 last = std::min<qint64>(rawRowAt(bottom), count - 1);
    // The rectangle lies wholly outside the rows: with 3 rows and a drag over rows 5 to 8, first
    // is 5 and last is 2. The selection is left as it is.
    if (first > last) {
        return;
    }
    // The range spans all columns whatever the rectangle's width, which keeps whole rows selected.
    const QItemSelection rows(model()->index(int(first), 0, rootIndex()),
                              model()->index(int(last), columns() - 1, rootIndex()));
    selectionModel()->select(rows, command);
}

QRegion UniformRowView::visualRegionForSelection(const QItemSelection& selection) const {
    const int top = topRow();
    const int bottom = top + fullyVisibleRows();
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        // Each range is cut to the rows in view, so selecting millions of rows costs one small
        // rectangle and the height cannot grow with the selection.
        const int first = std::max(range.top(), top);
        const int last = std::min(range.bottom(), bottom);
        if (range.isValid() && first <= last) {
            region += QRect(0, rowViewportPosition(first), viewport()->width(),
                            (last - first + 1) * rowHeight_);
        }
    }
    return region;
}

void UniformRowView::updateGeometries() {
    // Changing the margins or the header's geometry can lead back here through a resize or
    // geometriesChanged; the flag makes the nested call return at once.
    if (inGeometries_ || !header_) {
        return;
    }
    inGeometries_ = true;
    const int headerHeight = header_->isHidden()
                                 ? 0
                                 : std::clamp(header_->sizeHint().height(),
                                              header_->minimumHeight(), header_->maximumHeight());
    // The margin reserves a strip above the viewport. It must be set before the viewport's
    // geometry is read, since the header is then placed in that strip.
    setViewportMargins(0, headerHeight, 0, 0);
    const QRect area = viewport()->geometry();
    header_->setGeometry(area.left(), area.top() - headerHeight, area.width(), headerHeight);
    if (header_->isHidden()) {
        // A hidden header gets no resize event at once, so it is told to update directly. The slot
        // is protected in QHeaderView, hence the call by name.
        QMetaObject::invokeMethod(header_, "updateGeometries");
    }

    const int visible = fullyVisibleRows();
    QScrollBar* vertical = verticalScrollBar();
    vertical->setSingleStep(1);
    vertical->setPageStep(std::max(1, visible));
    // The largest top row still leaves the last row fully in view: 100 rows with 30 visible give a
    // range of 0 to 70.
    vertical->setRange(0, std::max(0, rows() - visible));

    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setSingleStep(kHorizontalStep);
    horizontal->setPageStep(area.width());
    horizontal->setRange(0, std::max(0, header_->length() - area.width()));
    // A narrower range may have changed the scroll bar's value, so the header's offset is taken
    // only after setRange().
    header_->setOffset(horizontal->value());

    QAbstractItemView::updateGeometries();
    inGeometries_ = false;
}

// The vertical distance is not needed: the top row is read from the scroll bar and the whole
// viewport is redrawn from it.
void UniformRowView::scrollContentsBy(int dx, int /*dy*/) {
    if (dx != 0) {
        header_->setOffset(horizontalScrollBar()->value());
    }
    viewport()->update();
}

void UniformRowView::relayout() {
    updateGeometries();
    viewport()->update();
}

void UniformRowView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const int count = rows();
    if (count == 0 || columns() == 0 || !model()) {
        return;
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.showDecorationSelected = true;
    if (option.state & QStyle::State_Enabled) {
        option.palette.setCurrentColorGroup(QPalette::Normal);
    }

    const QRect area = event->rect();
    const int top = topRow();
    // Only rows touching the damaged area are drawn. With top row 1000 and rows of 20, an area
    // from y 40 to 99 covers rows 1002 to 1004.
    const qint64 first = top + std::max(0, area.top()) / rowHeight_;
    const qint64 last = std::min<qint64>(count - 1, top + std::max(0, area.bottom()) / rowHeight_);
    int firstColumn = header_->visualIndexAt(area.left());
    int lastColumn = header_->visualIndexAt(area.right());
    // A negative index means the area's edge lies outside the sections, for example right of the
    // last column, so drawing goes to the outermost column on that side.
    firstColumn = firstColumn < 0 ? 0 : firstColumn;
    lastColumn = lastColumn < 0 ? columns() - 1 : lastColumn;
    const QModelIndex current = currentIndex();
    const bool focused = hasFocus() || viewport()->hasFocus();

    for (qint64 row = first; row <= last; ++row) {
        const int y = int(row - top) * rowHeight_;
        for (int visual = firstColumn; visual <= lastColumn; ++visual) {
            // The loop follows the order on screen, while the model and the section geometry are
            // asked by logical index, so moved columns draw in their new places.
            const int column = header_->logicalIndex(visual);
            if (column < 0 || header_->isSectionHidden(column)) {
                continue;
            }
            const QModelIndex index = model()->index(int(row), column, rootIndex());
            QStyleOptionViewItem cell(option);
            cell.rect = QRect(header_->sectionViewportPosition(column), y,
                              header_->sectionSize(column), rowHeight_);
            if (focused && index == current) {
                cell.state |= QStyle::State_HasFocus;
            }
            // The row panel is drawn before the delegate paints, so the cell's content lies on top
            // of the background.
            style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &cell, &painter, this);
            itemDelegateForIndex(index)->paint(&painter, cell, index);
        }
    }
}

}  // namespace zantry

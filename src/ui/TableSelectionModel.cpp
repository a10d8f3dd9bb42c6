/*
 * Computes the selected rows from three sets of ranges: committed rows, the rows of the running
 * command, and the effective result of applying that command to the committed rows. Each change
 * edits the first two and then calls update(), which rebuilds the third and signals only if it
 * differs. Lookups read the effective ranges alone. Row insertions and removals in the model shift
 * the stored ranges, and a model reset empties them.
 */
#include "ui/TableSelectionModel.h"

#include <algorithm>

namespace zantry {

namespace {

// Toggle keeps the rows found in exactly one of the two sets: base 2-5 with rows 4-7 gives 2-3 and
// 6-7. Toggle is tested first, then Deselect, then Select.
RowRanges applyCommand(const RowRanges& base, const RowRanges& rows,
                       QItemSelectionModel::SelectionFlags command) {
    if (rows.isEmpty()) {
        return base;
    }
    if (command & QItemSelectionModel::Toggle) {
        return uniteRanges(subtractRanges(base, rows), subtractRanges(rows, base));
    }
    if (command & QItemSelectionModel::Deselect) {
        return subtractRanges(base, rows);
    }
    if (command & QItemSelectionModel::Select) {
        return uniteRanges(base, rows);
    }
    return base;
}

// Moves rows at or after `from` by `delta`.
RowRanges shifted(const RowRanges& ranges, int from, int delta) {
    RowRanges out;
    // The ranges are disjoint, so at most one can straddle `from` and split in two.
    out.reserve(ranges.size() + 1);
    for (const auto& [first, last] : ranges) {
        if (last < from) {
            out.append({first, last});
        } else if (first >= from) {
            out.append({first + delta, last + delta});
        } else {
            // Inserting 2 rows at 5 turns the range 3-6 into 3-4 and 7-8; the new rows 5 and 6
            // stay unselected.
            out.append({first, from - 1});
            out.append({from + delta, last + delta});
        }
    }
    // Closing a gap can bring two ranges together, such as 2-3 and 6-7 becoming 2-3 and 4-5 when
    // rows 4-5 go. An insertion never narrows a gap, so its result is already in order.
    return delta < 0 ? normalizeRanges(std::move(out)) : out;
}

}  // namespace

TableSelectionModel::TableSelectionModel(QAbstractItemModel* model, QObject* parent)
    : QItemSelectionModel(model, parent) {
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { rowsInserted(first, last); });
    connect(model, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { rowsRemoved(first, last); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { setSelectedRanges({}); });
}

// Only the rows of the selection count; its columns are ignored. A command with the Current flag
// replaces the previous running one: a drag from row 3 to 6 and back to 4 first covers 3-6, then
// 3-4, and rows 5 and 6 return to their committed state.
void TableSelectionModel::select(const QItemSelection& selection, SelectionFlags command) {
    if (command == NoUpdate) {
        return;
    }
    RowRanges rows;
    rows.reserve(selection.size());
    for (const QItemSelectionRange& range : selection) {
        if (range.isValid()) {
            rows.append({range.top(), range.bottom()});
        }
    }
    rows = normalizeRanges(std::move(rows));
    if (command & Clear) {
        committed_.clear();
        current_.clear();
        currentCommand_ = NoUpdate;
    }
    // A command without Current ends the running one, so its rows are fixed before the new rows
    // take their place.
    if (!(command & Current)) {
        committed_ = applyCommand(committed_, current_, currentCommand_);
        current_.clear();
        currentCommand_ = NoUpdate;
    }
    if (command & (Toggle | Select | Deselect)) {
        current_ = std::move(rows);
        currentCommand_ = command;
    }
    update();
}

void TableSelectionModel::clear() {
    setSelectedRanges({});
    clearCurrentIndex();
}

void TableSelectionModel::reset() {
    // The views hear nothing of a reset, as with Qt's own selection model.
    const QSignalBlocker blocker(this);
    clear();
}

bool TableSelectionModel::isRowInSelection(int row) const {
    // Finds the first range that ends at or after the row, then checks that it has begun. With 2-4
    // and 8-9, row 6 finds 8-9, which starts too late.
    const auto it =
        std::lower_bound(effective_.cbegin(), effective_.cend(), row,
                         [](const std::pair<int, int>& r, int x) { return r.second < x; });
    return it != effective_.cend() && it->first <= row;
}

void TableSelectionModel::setSelectedRanges(RowRanges ranges) {
    committed_ = normalizeRanges(std::move(ranges));
    current_.clear();
    currentCommand_ = NoUpdate;
    update();
}

void TableSelectionModel::rowsInserted(int first, int last) {
    const int count = last - first + 1;
    committed_ = shifted(committed_, first, count);
    current_ = shifted(current_, first, count);
    update();
}

void TableSelectionModel::rowsRemoved(int first, int last) {
    const RowRanges gone{{first, last}};
    const int count = last - first + 1;
    // The removed rows are taken out first, so no range straddles the shift point. Removing 5-6
    // from 3-8 leaves 3-4 and 7-8, and the second part moves down to 5-6.
    committed_ = shifted(subtractRanges(committed_, gone), last + 1, -count);
    current_ = shifted(subtractRanges(current_, gone), last + 1, -count);
    update();
}

void TableSelectionModel::update() {
    RowRanges next = applyCommand(committed_, current_, currentCommand_);
    if (next == effective_) {
        return;
    }
    effective_ = std::move(next);
    Q_EMIT selectionChanged(QItemSelection(), QItemSelection());
}

}  // namespace zantry

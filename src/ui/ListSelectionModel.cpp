/*
 * Keeps a selection of whole rows as sorted ranges in place of Qt's own index ranges. A selection
 * command is held apart in current_ with its flags, over the settled rows in committed_, so that a
 * drag can replace it repeatedly. Every change ends in update, which combines the two into
 * effective_, the ranges that isRowInSelection searches, and signals only if the result differs.
 */
#include "ui/ListSelectionModel.h"

#include <algorithm>

namespace zantry {

namespace {

RowRanges applyCommand(const RowRanges& base, const RowRanges& rows,
                       QItemSelectionModel::SelectionFlags command) {
    if (rows.isEmpty()) {
        return base;
    }
    if (command & QItemSelectionModel::Toggle) {
        // Toggling keeps the rows found in just one of the two sets: base 1 to 5 with rows 4 to 7
        // gives 1 to 3 and 6 to 7.
        return UniteRanges(SubtractRanges(base, rows), SubtractRanges(rows, base));
    }
    if (command & QItemSelectionModel::Deselect) {
        return SubtractRanges(base, rows);
    }
    if (command & QItemSelectionModel::Select) {
        return UniteRanges(base, rows);
    }
    return base;
}

// Moves rows at or after `from` by `delta`.
RowRanges shifted(const RowRanges& ranges, int from, int delta) {
    RowRanges out;
    out.reserve(ranges.size() + 1);
    for (const auto& [first, last] : ranges) {
        if (last < from) {
            out.append({first, last});
        } else if (first >= from) {
            out.append({first + delta, last + delta});
        } else {
            // Only an insertion can split a range: two rows inserted at 6 turn 5 to 8 into 5 to 5
            // and 8 to 10. On removal, the removed rows have already been subtracted, so no range
            // crosses `from`.
            out.append({first, from - 1});
            out.append({from + delta, last + delta});
        }
    }
    // Closing a gap can make ranges touch, so they are normalized again.
    return delta < 0 ? NormalizeRanges(std::move(out)) : out;
}

}  // namespace

ListSelectionModel::ListSelectionModel(QAbstractItemModel* model, QObject* parent)
    : QItemSelectionModel(model, parent) {
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { rowsInserted(first, last); });
    connect(model, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { rowsRemoved(first, last); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { setSelectedRanges({}); });
}

void ListSelectionModel::select(const QItemSelection& selection, SelectionFlags command) {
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
    rows = NormalizeRanges(std::move(rows));
    if (command & Clear) {
        committed_.clear();
        current_.clear();
        currentCommand_ = NoUpdate;
    }
    // With the Current flag, the pending rows are replaced rather than settled: selecting 2 to 5
    // and then 2 to 3 in one drag releases 4 and 5. Without it, the previous step is first merged
    // into committed_.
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

void ListSelectionModel::clear() {
    setSelectedRanges({});
    clearCurrentIndex();
}

void ListSelectionModel::reset() {
    // The selection and current index are cleared without signals, so listeners aren't told.
    const QSignalBlocker blocker(this);
    clear();
}

bool ListSelectionModel::isRowInSelection(int row) const {
    const auto it =
        std::lower_bound(effective_.cbegin(), effective_.cend(), row,
                         [](const std::pair<int, int>& r, int x) { return r.second < x; });
    return it != effective_.cend() && it->first <= row;
}

void ListSelectionModel::setSelectedRanges(RowRanges ranges) {
    committed_ = NormalizeRanges(std::move(ranges));
    current_.clear();
    currentCommand_ = NoUpdate;
    update();
}

void ListSelectionModel::rowsInserted(int first, int last) {
    const int count = last - first + 1;
    committed_ = shifted(committed_, first, count);
    current_ = shifted(current_, first, count);
    update();
}

void ListSelectionModel::rowsRemoved(int first, int last) {
    const RowRanges gone{{first, last}};
    const int count = last - first + 1;
    // Removing rows 10 to 12 drops them from the selection first, then moves row 13 and later up
    // by 3.
    committed_ = shifted(SubtractRanges(committed_, gone), last + 1, -count);
    current_ = shifted(SubtractRanges(current_, gone), last + 1, -count);
    update();
}

void ListSelectionModel::update() {
    RowRanges next = applyCommand(committed_, current_, currentCommand_);
    if (next == effective_) {
        return;
    }
    effective_ = std::move(next);
    // The signal carries empty selections, so listeners must ask this model which rows are
    // selected.
    Q_EMIT selectionChanged(QItemSelection(), QItemSelection());
}

}  // namespace zantry

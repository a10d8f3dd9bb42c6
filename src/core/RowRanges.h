#pragma once

#include <QList>

#include <utility>

namespace zantry {

// Sets of list rows as ascending, disjoint, inclusive ranges [first, last], so that selections
// of millions of rows are handled as a few ranges rather than row by row.
using RowRanges = QList<std::pair<int, int>>;

// Sorts the ranges and joins those that overlap or touch.
RowRanges normalizeRanges(RowRanges ranges);
// The ranges of runs of consecutive rows in an ascending list (repeats allowed).
RowRanges rangesOfRows(const QList<int>& sortedRows);
RowRanges uniteRanges(const RowRanges& a, const RowRanges& b);
// Rows in `a` and not in `b`; both normalized.
RowRanges subtractRanges(const RowRanges& a, const RowRanges& b);
qint64 countRows(const RowRanges& ranges);
QList<int> expandRanges(const RowRanges& ranges);

}  // namespace zantry

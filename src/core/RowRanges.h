#pragma once

#include <QList>

#include <utility>

namespace zantry {

// Sets of list rows as ascending, disjoint, inclusive ranges [first, last], so that selections
// of millions of rows are handled as a few ranges rather than row by row.
using RowRanges = QList<std::pair<int, int>>;

// Sorts the ranges and joins those that overlap or touch.
RowRanges NormalizeRanges(RowRanges ranges);
// The ranges of runs of consecutive rows in an ascending list (repeats allowed).
RowRanges RangesOfRows(const QList<int>& sortedRows);
RowRanges UniteRanges(const RowRanges& a, const RowRanges& b);
// Rows in `a` and not in `b`; both normalized.
RowRanges SubtractRanges(const RowRanges& a, const RowRanges& b);
qint64 CountRows(const RowRanges& ranges);
QList<int> ExpandRanges(const RowRanges& ranges);

}  // namespace zantry

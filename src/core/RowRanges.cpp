/*
 * Does set arithmetic on row selections without visiting single rows, except where rows are listed
 * one by one. normalizeRanges produces the ascending, disjoint form that uniteRanges returns and
 * subtractRanges relies on for its single forward pass.
 */
#include "core/RowRanges.h"

#include <algorithm>

namespace zantry {

RowRanges normalizeRanges(RowRanges ranges) {
    std::sort(ranges.begin(), ranges.end());
    RowRanges merged;
    merged.reserve(ranges.size());
    for (const auto& r : ranges) {
        // Touching ranges join too: {1,3} and {4,6} give {1,6}, as 4 <= 3 + 1. The sum is 64-bit
        // because a range may end at the largest int.
        if (!merged.isEmpty() && qint64(r.first) <= qint64(merged.last().second) + 1) {
            // A range inside the previous one ends earlier and must not shorten it.
            merged.last().second = std::max(merged.last().second, r.second);
        } else {
            merged.append(r);
        }
    }
    return merged;
}

RowRanges rangesOfRows(const QList<int>& sortedRows) {
    RowRanges ranges;
    for (const int row : sortedRows) {
        // A repeated row fails both tests and is skipped: 3, 3, 4, 7 gives {3,4} and {7,7}.
        if (!ranges.isEmpty() && row == ranges.last().second + 1) {
            ranges.last().second = row;
        } else if (ranges.isEmpty() || row > ranges.last().second) {
            ranges.append({row, row});
        }
    }
    return ranges;
}

RowRanges uniteRanges(const RowRanges& a, const RowRanges& b) {
    return normalizeRanges(a + b);
}

RowRanges subtractRanges(const RowRanges& a, const RowRanges& b) {
    RowRanges out;
    qsizetype j = 0;
    for (auto [first, last] : a) {
        while (j < b.size() && b.at(j).second < first) {
            ++j;
        }
        // {1,10} minus {3,4} and {8,12} emits {1,2}, then {5,7}; `first` becomes 13 and the loop
        // ends. `k` leaves `j` in place because {8,12} may also cut the next range of `a`.
        for (qsizetype k = j; first <= last && k < b.size() && b.at(k).first <= last; ++k) {
            if (b.at(k).first > first) {
                out.append({first, b.at(k).first - 1});
            }
            first = std::max(first, b.at(k).second + 1);
        }
        if (first <= last) {
            out.append({first, last});
        }
    }
    return out;
}

qint64 countRows(const RowRanges& ranges) {
    qint64 count = 0;
    for (const auto& [first, last] : ranges) {
        count += qint64(last) - first + 1;
    }
    return count;
}

QList<int> expandRanges(const RowRanges& ranges) {
    QList<int> rows;
    rows.reserve(countRows(ranges));
    for (const auto& [first, last] : ranges) {
        for (int row = first; row <= last; ++row) {
            rows.append(row);
        }
    }
    return rows;
}

}  // namespace zantry

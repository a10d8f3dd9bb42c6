/*
 * Compares two domain lists by sorting indices instead of moving entries, then walking both index
 * arrays side by side as in a merge. Each array is first cut down to one index per distinct entry,
 * so the walk meets a shared name exactly once on each side. At each step the smaller entry is
 * passed, or both when they are equal, and the chosen side decides whether it is copied out.
 */
#include "zone/ListCompare.h"

#include <algorithm>
#include <vector>

#include "app/Progress.h"
#include "core/DomainList.h"
#include "core/FoldedSort.h"
#include "core/TextRules.h"

namespace zantry {

namespace {

// The indices of the list's entries in folded order, one of each run of equal entries: the
// earliest in the list.
std::vector<quint32> sortedDistinct(const DomainList& list) {
    std::vector<quint32> order = sortedOrderFoldAscii(list);
    // Two buffers, because both entries of a comparison have to stay readable at the same time.
    EntryBuffer left;
    EntryBuffer right;
    size_t kept = 0;
    // Squeezes each run of equal entries to one index, in place: `kept` never passes `k`, so no
    // unread index is overwritten. For the list b, A, a the sorted indices 1, 2, 0 become 1, 0;
    // the minimum gives 1 even if the sort puts 2 first.
    for (size_t k = 0; k < order.size();) {
        quint32 earliest = order[k];
        size_t next = k + 1;
        while (next < order.size() &&
               text::equalsFoldAscii(list.at(order[k], left), list.at(order[next], right))) {
            earliest = std::min(earliest, order[next]);
            ++next;
        }
        order[kept++] = earliest;
        k = next;
    }
    order.resize(kept);
    return order;
}

}  // namespace

bool compareLists(const DomainList& older, const DomainList& newer, CompareSide side,
                  DomainList& out, Progress* progress) {
    const std::vector<quint32> a = sortedDistinct(older);
    const std::vector<quint32> b = sortedDistinct(newer);
    const size_t total = a.size() + b.size();
    EntryBuffer left;
    EntryBuffer right;
    ReportClock clock;
    size_t i = 0;
    size_t j = 0;
    for (qsizetype step = 0; i < a.size() || j < b.size(); ++step) {
        if (progress && clock.due(step)) {
            // `total` cannot be zero here, since the loop runs only while an entry is left. With 3
            // and 2 entries passed out of 10 this reports 50.
            progress->setProgress(int((i + j) * 100 / total));
            if (progress->takeCancel()) {
                return false;
            }
        }
        // A list that has run out counts as the larger side, so the rest of the other one is still
        // walked.
        const int c = i == a.size() ? 1
                      : j == b.size()
                          ? -1
                          : text::compareFoldAscii(older.at(a[i], left), newer.at(b[j], right));
        if (c < 0) {
            if (side == CompareSide::OnlyFirst) {
                out.appendFrom(older, a[i]);
            }
            ++i;
        } else if (c > 0) {
            if (side == CompareSide::OnlySecond) {
                out.appendFrom(newer, b[j]);
            }
            ++j;
        } else {
            if (side == CompareSide::Both) {
                out.appendFrom(older, a[i]);
            }
            ++i;
            ++j;
        }
    }
    if (progress) {
        progress->setProgress(100);
    }
    return true;
}

}  // namespace zantry

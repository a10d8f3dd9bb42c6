#include "zone/ListCompare.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "app/Progress.h"
#include "core/DomainList.h"
#include "core/TextRules.h"

namespace zantry {

namespace {

// The indices of the list's entries in folded order, one of each run of equal entries: the
// earliest, as the stable sort keeps them in list order.
std::vector<quint32> sortedDistinct(const DomainList& list) {
    std::vector<quint32> order(size_t(list.count()));
    std::iota(order.begin(), order.end(), quint32(0));
    EntryBuffer left;
    EntryBuffer right;
    std::stable_sort(order.begin(), order.end(), [&](quint32 a, quint32 b) {
        return text::compareFoldAscii(list.at(a, left), list.at(b, right)) < 0;
    });
    const auto end = std::unique(order.begin(), order.end(), [&](quint32 a, quint32 b) {
        return text::equalsFoldAscii(list.at(a, left), list.at(b, right));
    });
    order.erase(end, order.end());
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
            progress->setProgress(int((i + j) * 100 / total));
            if (progress->takeCancel()) {
                return false;
            }
        }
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

#include "core/FoldedSort.h"

#include <algorithm>
#include <vector>

#include "core/DomainList.h"
#include "core/TextRules.h"

namespace zantry {

namespace {

// The case-folding order of compareFoldAscii, inlined because the sort calls it n log n times.
bool lessFoldAscii(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t* pa = a.utf16();
    const char16_t* pb = b.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        if (pa[i] != pb[i]) {
            const char16_t ca = text::foldAscii(pa[i]);
            const char16_t cb = text::foldAscii(pb[i]);
            if (ca != cb) {
                return ca < cb;
            }
        }
    }
    return a.size() < b.size();
}

// Eight folded code units from `from` on as bytes, most significant first, so that keys that
// differ order their entries as lessFoldAscii does. A unit that does not fit a byte becomes 0xFF
// and ends the key; past the end of the entry the key holds zeros.
quint64 sortKey(QStringView s, qsizetype from) {
    const char16_t* p = s.utf16() + from;
    const int n = int(std::clamp<qsizetype>(s.size() - from, 0, 8));
    quint64 key = 0;
    for (int t = 0; t < n; ++t) {
        const char16_t c = text::foldAscii(p[t]);
        const int shift = 56 - 8 * t;
        if (c >= 0xFF) {
            key |= quint64(0xFF) << shift;
            break;
        }
        key |= quint64(c) << shift;
    }
    return key;
}

bool hasStopByte(quint64 key) {
    for (int shift = 0; shift < 64; shift += 8) {
        if (((key >> shift) & 0xFF) == 0xFF) {
            return true;
        }
    }
    return false;
}

struct SortItem {
    quint64 key;  // eight units at the depth being sorted
    QStringView entry;
};

constexpr qsizetype kKeyUnits = 8;
constexpr qsizetype kMaxKeyDepth = 32;
constexpr std::ptrdiff_t kSmallRun = 8;

// Sorts items whose entries agree on their first depth * 8 units and whose keys hold the next
// eight. Runs of equal keys are sorted by the following eight units, and so on: each entry's
// characters are fetched once per level instead of once per comparison.
void sortByKeys(SortItem* first, SortItem* last, qsizetype depth) {
    std::sort(first, last, [](const SortItem& a, const SortItem& b) { return a.key < b.key; });
    for (SortItem* run = first; run != last;) {
        SortItem* end = run + 1;
        while (end != last && end->key == run->key) {
            ++end;
        }
        const qsizetype next = (depth + 1) * kKeyUnits;
        // A key past a stop byte no longer follows the entries' order; an entry that ends
        // inside the key would stay tied at every depth. Such runs, and short ones, are sorted
        // by comparison.
        bool deeper = end - run > kSmallRun && depth + 1 < kMaxKeyDepth && !hasStopByte(run->key);
        for (SortItem* it = run; deeper && it != end; ++it) {
            deeper = it->entry.size() >= next;
        }
        if (deeper) {
            for (SortItem* it = run; it != end; ++it) {
                it->key = sortKey(it->entry, next);
            }
            sortByKeys(run, end, depth + 1);
        } else if (end - run > 1) {
            std::sort(run, end, [](const SortItem& a, const SortItem& b) {
                return lessFoldAscii(a.entry, b.entry);
            });
        }
        run = end;
    }
}

}  // namespace

void visitSortedFoldAscii(const DomainList& list, bool descending,
                          const std::function<void(QStringView)>& visit) {
    const qsizetype count = list.count();
    std::vector<SortItem> items(static_cast<size_t>(count));
    // The entries unpacked to UTF-16 side by side, for the length of the sort.
    std::vector<char16_t> text(static_cast<size_t>(list.totalChars()));
    EntryBuffer buffer;
    size_t used = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const QStringView packed = list.at(i, buffer);
        std::copy(packed.utf16(), packed.utf16() + packed.size(), text.begin() + ptrdiff_t(used));
        const QStringView entry(text.data() + used, packed.size());
        used += size_t(packed.size());
        items[size_t(i)] = {sortKey(entry, 0), entry};
    }
    sortByKeys(items.data(), items.data() + items.size(), 0);
    const size_t n = items.size();
    for (size_t k = 0; k < n; ++k) {
        visit(items[descending ? n - 1 - k : k].entry);
    }
}

}  // namespace zantry

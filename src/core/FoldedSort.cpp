#include "core/FoldedSort.h"

#include <algorithm>
#include <vector>

#include "core/DomainList.h"
#include "core/TextRules.h"

namespace zantry {

namespace {

// The case-folding order of compareFoldAscii, inlined because the sort calls it n log n times.
// Either side may be Latin-1 bytes or UTF-16 units: a Latin-1 byte is its own code unit.
template <typename CharA, typename CharB>
bool lessFoldAscii(const CharA* pa, qsizetype na, const CharB* pb, qsizetype nb) {
    const qsizetype n = std::min(na, nb);
    for (qsizetype i = 0; i < n; ++i) {
        if (char16_t(pa[i]) != char16_t(pb[i])) {
            const char16_t ca = text::foldAscii(char16_t(pa[i]));
            const char16_t cb = text::foldAscii(char16_t(pb[i]));
            if (ca != cb) {
                return ca < cb;
            }
        }
    }
    return na < nb;
}

// Eight folded code units from `from` on as bytes, most significant first, so that keys that
// differ order their entries as lessFoldAscii does. A unit that does not fit a byte becomes 0xFF
// and ends the key; past the end of the entry the key holds zeros.
template <typename Char>
quint64 sortKey(const Char* s, qsizetype size, qsizetype from) {
    const Char* p = s + from;
    const int n = int(std::clamp<qsizetype>(size - from, 0, 8));
    quint64 key = 0;
    for (int t = 0; t < n; ++t) {
        const char16_t c = text::foldAscii(char16_t(p[t]));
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

// An entry to sort, given by its text or by its index in the list.
struct ViewItem {
    quint64 key;  // eight units at the depth being sorted
    QStringView entry;
};
struct IndexItem {
    quint64 key;
    quint32 index;
};

// How the sort reaches an item's text: its length, its key at a depth, and the order of two.
struct ViewText {
    static qsizetype size(const ViewItem& item) { return item.entry.size(); }
    static quint64 key(const ViewItem& item, qsizetype from) {
        return sortKey(item.entry.utf16(), item.entry.size(), from);
    }
    static bool less(const ViewItem& a, const ViewItem& b) {
        return lessFoldAscii(a.entry.utf16(), a.entry.size(), b.entry.utf16(), b.entry.size());
    }
};
// Entries read in the form the list keeps them, Latin-1 bytes or UTF-16, without unpacking.
class ListText {
public:
    explicit ListText(const DomainList& list) : list_(list) {}
    qsizetype size(const IndexItem& item) const { return list_.entrySize(item.index); }
    quint64 key(const IndexItem& item, qsizetype from) const {
        return with<quint64>(item, [&](const auto* p, qsizetype n) { return sortKey(p, n, from); });
    }
    bool less(const IndexItem& a, const IndexItem& b) const {
        return with<bool>(a, [&](const auto* pa, qsizetype na) {
            return with<bool>(
                b, [&](const auto* pb, qsizetype nb) { return lessFoldAscii(pa, na, pb, nb); });
        });
    }

private:
    template <typename Result, typename Use>
    Result with(const IndexItem& item, Use use) const {
        QByteArrayView latin1;
        if (list_.latin1At(item.index, latin1)) {
            return use(reinterpret_cast<const uchar*>(latin1.data()), latin1.size());
        }
        // An entry kept as UTF-16 is a view into the list: the buffer is never written.
        const QStringView wide = list_.at(item.index, unused_);
        return use(wide.utf16(), wide.size());
    }

    const DomainList& list_;
    mutable EntryBuffer unused_;
};

constexpr qsizetype kKeyUnits = 8;
constexpr qsizetype kMaxKeyDepth = 32;
constexpr std::ptrdiff_t kSmallRun = 8;

// Sorts items whose entries agree on their first depth * 8 units and whose keys hold the next
// eight. Runs of equal keys are sorted by the following eight units, and so on: each entry's
// characters are fetched once per level instead of once per comparison. The comparisons made
// depend only on the texts, so both kinds of item come out in the same order.
template <typename Item, typename Access>
void sortByKeys(Item* first, Item* last, qsizetype depth, const Access& access) {
    std::sort(first, last, [](const Item& a, const Item& b) { return a.key < b.key; });
    for (Item* run = first; run != last;) {
        Item* end = run + 1;
        while (end != last && end->key == run->key) {
            ++end;
        }
        const qsizetype next = (depth + 1) * kKeyUnits;
        // A key past a stop byte no longer follows the entries' order; an entry that ends
        // inside the key would stay tied at every depth. Such runs, and short ones, are sorted
        // by comparison.
        bool deeper = end - run > kSmallRun && depth + 1 < kMaxKeyDepth && !hasStopByte(run->key);
        for (Item* it = run; deeper && it != end; ++it) {
            deeper = access.size(*it) >= next;
        }
        if (deeper) {
            for (Item* it = run; it != end; ++it) {
                it->key = access.key(*it, next);
            }
            sortByKeys(run, end, depth + 1, access);
        } else if (end - run > 1) {
            std::sort(run, end, [&](const Item& a, const Item& b) { return access.less(a, b); });
        }
        run = end;
    }
}

}  // namespace

void visitSortedFoldAscii(const DomainList& list, bool descending,
                          const std::function<void(QStringView)>& visit) {
    const qsizetype count = list.count();
    std::vector<ViewItem> items(static_cast<size_t>(count));
    // The entries unpacked to UTF-16 side by side, for the length of the sort.
    std::vector<char16_t> text(static_cast<size_t>(list.totalChars()));
    EntryBuffer buffer;
    size_t used = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const QStringView packed = list.at(i, buffer);
        std::copy(packed.utf16(), packed.utf16() + packed.size(), text.begin() + ptrdiff_t(used));
        const QStringView entry(text.data() + used, packed.size());
        used += size_t(packed.size());
        items[size_t(i)] = {ViewText::key({0, entry}, 0), entry};
    }
    sortByKeys(items.data(), items.data() + items.size(), 0, ViewText());
    const size_t n = items.size();
    for (size_t k = 0; k < n; ++k) {
        visit(items[descending ? n - 1 - k : k].entry);
    }
}

std::vector<quint32> sortedOrderFoldAscii(const DomainList& list) {
    const qsizetype count = list.count();
    std::vector<IndexItem> items(static_cast<size_t>(count));
    const ListText access(list);
    for (qsizetype i = 0; i < count; ++i) {
        items[size_t(i)].index = quint32(i);
        items[size_t(i)].key = access.key(items[size_t(i)], 0);
    }
    sortByKeys(items.data(), items.data() + items.size(), 0, access);
    std::vector<quint32> order(items.size());
    std::transform(items.begin(), items.end(), order.begin(),
                   [](const IndexItem& item) { return item.index; });
    return order;
}

}  // namespace zantry

#include "commands/ListEditing.h"

#include <algorithm>
#include <bitset>
#include <vector>

#include "commands/Progress.h"
#include "core/DomainList.h"
#include "core/TextRules.h"

namespace zantry {

namespace {

constexpr qsizetype kMaxRemoveSet = 1000;
constexpr qsizetype kHyphenateInterval = 1000;

class ProgressWindow {
public:
    ProgressWindow(Progress& progress, const QString& message) : progress_(progress) {
        progress_.CreateProgress();
        progress_.SetProgress(0);
        progress_.SetProgressMessage(message);
    }
    ~ProgressWindow() { progress_.CloseProgress(); }
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // Reports entry `index` of `count`; true when the user asked to stop.
    bool report(qsizetype index, qsizetype count) {
        progress_.SetProgress(int(qint64(index) * 100 / count));
        return progress_.TakeCancel();
    }

private:
    Progress& progress_;
};

bool isAsciiUpper(char16_t c) {
    return c >= u'A' && c <= u'Z';
}

bool isTrimSpace(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// Writes the hyphenated form of `entry` to `out`, which must have room for entry.size() units;
// returns the length written. The result is never longer than the entry.
qsizetype hyphenateInto(QStringView entry, char16_t* out) {
    const char16_t* p = entry.utf16();
    qsizetype begin = 0;
    qsizetype end = entry.size();
    while (begin < end && isTrimSpace(p[begin])) {
        ++begin;
    }
    while (end > begin && isTrimSpace(p[end - 1])) {
        --end;
    }
    qsizetype n = 0;
    for (qsizetype i = begin; i < end; ++i) {
        if (p[i] != u' ') {
            out[n++] = p[i];
        } else if (i + 1 == end || p[i + 1] != u'.') {
            // A space before a full stop just goes; " ." pairs cannot overlap, so one look
            // ahead gives the same result as replacing them all first.
            out[n++] = u'-';
        }
    }
    return n;
}

bool needsHyphenating(QStringView entry) {
    if (entry.isEmpty()) {
        return false;
    }
    return isTrimSpace(entry.front().unicode()) || isTrimSpace(entry.back().unicode()) ||
           entry.contains(u' ');
}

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

bool equalFoldAscii(QStringView a, QStringView b) {
    if (a.size() != b.size()) {
        return false;
    }
    const char16_t* pa = a.utf16();
    const char16_t* pb = b.utf16();
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (pa[i] != pb[i] && text::foldAscii(pa[i]) != text::foldAscii(pb[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool lowercaseEntries(DomainList& list, Progress& progress) {
    const qsizetype count = list.count();
    if (count == 0) {
        return true;
    }
    ProgressWindow window(progress, QStringLiteral("Changing Case..."));
    std::vector<char16_t> scratch;
    for (qsizetype i = 0; i < count; ++i) {
        const QStringView entry = list.at(i);
        const char16_t* p = entry.utf16();
        qsizetype first = 0;
        while (first < entry.size() && !isAsciiUpper(p[first])) {
            ++first;
        }
        if (first < entry.size()) {
            scratch.assign(p, p + entry.size());
            for (qsizetype k = first; k < entry.size(); ++k) {
                scratch[size_t(k)] = text::foldAscii(scratch[size_t(k)]);
            }
            // Same length, so the list overwrites the entry where it stands.
            list.set(i, QStringView(scratch.data(), entry.size()));
        }
        if (window.report(i, count)) {
            return false;
        }
    }
    return true;
}

bool removeCharacters(DomainList& list, QStringView set, Progress& progress) {
    const qsizetype count = list.count();
    if (count == 0 || set.size() >= kMaxRemoveSet) {
        return true;
    }
    ProgressWindow window(progress, QStringLiteral("Removing Characters..."));
    std::bitset<0x10000> inSet;
    for (const QChar c : set) {
        inSet.set(c.unicode());
    }
    // With one character (the usual space or hyphen) indexOf finds it faster than a scan.
    const bool single = set.size() == 1;
    std::vector<char16_t> scratch;
    for (qsizetype i = 0; i < count; ++i) {
        const QStringView entry = list.at(i);
        qsizetype first = -1;
        if (single) {
            first = entry.indexOf(set.front());
        } else if (!set.isEmpty()) {
            for (qsizetype k = 0; k < entry.size(); ++k) {
                if (inSet.test(entry.utf16()[k])) {
                    first = k;
                    break;
                }
            }
        }
        if (first >= 0) {
            scratch.resize(size_t(entry.size()));
            const char16_t* p = entry.utf16();
            qsizetype n = 0;
            for (qsizetype k = 0; k < entry.size(); ++k) {
                if (k < first || !inSet.test(p[k])) {
                    scratch[size_t(n++)] = p[k];
                }
            }
            list.set(i, QStringView(scratch.data(), n));
        }
        if (window.report(i, count)) {
            return false;
        }
    }
    return true;
}

bool spacesToHyphens(DomainList& list, Progress& progress) {
    const qsizetype count = list.count();
    ProgressWindow window(progress, QStringLiteral("Search && Replace..."));
    std::vector<char16_t> scratch;
    for (qsizetype i = 0; i < count; ++i) {
        const QStringView entry = list.at(i);
        if (needsHyphenating(entry)) {
            scratch.resize(size_t(entry.size()));
            const qsizetype n = hyphenateInto(entry, scratch.data());
            list.set(i, QStringView(scratch.data(), n));
        }
        if (i % kHyphenateInterval == 0 && window.report(i, count)) {
            return false;
        }
    }
    return true;
}

QString spacesToHyphens(QStringView entry) {
    QString out(entry.size(), Qt::Uninitialized);
    out.resize(hyphenateInto(entry, reinterpret_cast<char16_t*>(out.data())));
    return out;
}

void removeDuplicates(DomainList& list) {
    const qsizetype count = list.count();
    if (count < 2) {
        return;
    }
    // Sorting the list in place would chase every comparison into the character buffer at
    // random, which on lists of millions costs more than the sort itself. Sorting an array of
    // keys settles most comparisons in cache, and building the result afresh in that order
    // leaves it compact for whatever reads it next.
    auto items = std::vector<SortItem>(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        const QStringView entry = list.at(i);
        items[size_t(i)] = {sortKey(entry, 0), entry};
    }
    sortByKeys(items.data(), items.data() + items.size(), 0);

    DomainList sorted;
    sorted.reserve(count, list.totalChars());
    for (size_t k = 0; k < items.size(); ++k) {
        // Of each run of equal entries the last one stays.
        if (k + 1 == items.size() || !equalFoldAscii(items[k].entry, items[k + 1].entry)) {
            sorted.append(items[k].entry);
        }
    }
    items = {};
    list = std::move(sorted);
}

}  // namespace zantry

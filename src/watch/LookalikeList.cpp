/*
 * Makes look-alike rows by running names through a WatchIndex, and reads and sorts such rows by
 * the brand and kind in their marks. The function that writes a row and those that take its mark
 * apart rely on the same separators, so they have to change together. Both sorts only work out a
 * small rank for each row and leave the moving to one stable counting sort.
 */
#include "watch/LookalikeList.h"

#include <QHash>

#include <algorithm>
#include <vector>

#include "core/DomainList.h"
#include "core/TextRules.h"

namespace zantry {

namespace {

// Puts the entries in the order of their ranks (0 first when ascending), keeping the order of
// entries with the same rank. Ranks are few (kinds, or the distinct brands), so a counting sort
// does it in two passes.
void sortByRank(DomainList& list, const std::vector<quint32>& ranks, quint32 rankCount,
                bool ascending) {
    // Counts go one place to the right, so that the running sums give where each rank begins.
    // Ranks 1, 0, 1 count as 0, 1, 2 and sum to 0, 1, 3: rank 0 begins at 0 and rank 1 at 1, which
    // orders the rows 1, 0, 2. Every rank must be below rankCount.
    std::vector<quint32> starts(size_t(rankCount) + 1, 0);
    // Descending turns the ranks round, not the finished order, so rows of equal rank keep their
    // order both ways.
    const auto slot = [&](quint32 rank) { return ascending ? rank : rankCount - 1 - rank; };
    for (const quint32 r : ranks) {
        ++starts[slot(r) + 1];
    }
    for (size_t b = 1; b < starts.size(); ++b) {
        starts[b] += starts[b - 1];
    }
    std::vector<quint32> order(ranks.size());
    for (size_t i = 0; i < ranks.size(); ++i) {
        order[starts[slot(ranks[i])]++] = quint32(i);
    }
    list.reorder(std::move(order));
}

}  // namespace

QString lookalikeEntry(QStringView name, const QString& brand, WatchKind kind) {
    const QString kindName = watchKindName(kind);
    QString entry;
    entry.reserve(name.size() + brand.size() + kindName.size() + 2);
    entry.append(name);
    entry.append(u'\n');
    entry.append(brand);
    entry.append(u'\t');
    entry.append(kindName);
    return entry;
}

bool isLookalikeList(const DomainList& list) {
    if (list.isEmpty()) {
        return false;
    }
    EntryBuffer buffer;
    const QStringView entry = list.at(0, buffer);
    return entry.indexOf(u'\n') >= 0 && markPart(entry).contains(u'\t');
}

QStringView markField(QStringView entry, int field) {
    if (entry.indexOf(u'\n') < 0) {
        return {};
    }
    QStringView rest = markPart(entry);
    // Each round drops one field and its tab: in "paypal.com\thomograph", field 1 leaves
    // "homograph", while field 2 finds no second tab and comes back empty.
    for (int k = 0; k < field; ++k) {
        const qsizetype tab = rest.indexOf(u'\t');
        if (tab < 0) {
            return {};
        }
        rest = rest.sliced(tab + 1);
    }
    const qsizetype tab = rest.indexOf(u'\t');
    return tab < 0 ? rest : rest.first(tab);
}

void sortLookalikesByBrand(DomainList& list, bool ascending) {
    const qsizetype n = list.count();
    // Each distinct brand once, then ranked: a list of a million rows names a few brands.
    QHash<QString, quint32> ids;
    QList<QString> brands;
    std::vector<quint32> ranks(static_cast<size_t>(n));
    EntryBuffer buffer;
    for (qsizetype i = 0; i < n; ++i) {
        const QString brand = markField(list.at(i, buffer), 0).toString();
        auto it = ids.find(brand);
        if (it == ids.end()) {
            it = ids.insert(brand, quint32(brands.size()));
            brands.append(brand);
        }
        // For now this is the brand's number by first appearance; the loop near the end replaces
        // it with the rank by name.
        ranks[size_t(i)] = *it;
    }
    std::vector<quint32> byName(size_t(brands.size()));
    for (size_t k = 0; k < byName.size(); ++k) {
        byName[k] = quint32(k);
    }
    // This sort need not be stable: brands that compare equal get the same rank below.
    std::sort(byName.begin(), byName.end(), [&](quint32 a, quint32 b) {
        return text::compareFoldAscii(brands[a], brands[b]) < 0;
    });
    // Brands that differ only in the case of A-Z share a rank, as the sort by name folds it.
    std::vector<quint32> rankOfId(byName.size());
    quint32 rank = 0;
    for (size_t k = 0; k < byName.size(); ++k) {
        // The rank rises only where the name changes: "b.com", "A.com", "a.com", numbered 0, 1, 2,
        // get the ranks 1, 0, 0.
        if (k > 0 && text::compareFoldAscii(brands[byName[k - 1]], brands[byName[k]]) != 0) {
            ++rank;
        }
        rankOfId[byName[k]] = rank;
    }
    for (quint32& r : ranks) {
        r = rankOfId[r];
    }
    sortByRank(list, ranks, rank + 1, ascending);
}

void sortLookalikesByKind(DomainList& list, bool ascending) {
    const qsizetype n = list.count();
    std::vector<quint32> ranks(static_cast<size_t>(n));
    EntryBuffer buffer;
    for (qsizetype i = 0; i < n; ++i) {
        const std::optional<WatchKind> kind = watchKindFromName(markField(list.at(i, buffer), 1));
        // Rows that name no kind (typed in by hand) come after every kind.
        ranks[size_t(i)] = kind ? quint32(*kind) : quint32(kWatchKindCount);
    }
    // One rank more than there are kinds, for the rows without one; in descending order those rows
    // come first.
    sortByRank(list, ranks, quint32(kWatchKindCount + 1), ascending);
}

DomainList watchList(const DomainList& input, WatchIndex& index, Progress& progress,
                     ReportRhythm rhythm, bool* cancelled) {
    const qsizetype n = input.count();
    ReportClock clock(rhythm);
    if (cancelled) {
        *cancelled = false;
    }
    // Built once for all names. A hit's brand number indexes this list, so it must keep the order
    // of index.brands().
    QList<QString> brandNames;
    brandNames.reserve(index.brands().size());
    for (const Brand& b : index.brands()) {
        brandNames.append(b.domain());
    }
    DomainList output;
    std::vector<WatchHit> hits;
    EntryBuffer buffer;
    for (qsizetype k = 0; k < n; ++k) {
        if (clock.due(k)) {
            // n is at least 1 inside the loop, so the division holds. As k stays below n, this
            // reports 99 at most.
            progress.setProgress(int(qint64(k) * 100 / n));
            // A cancel is noticed only when a report is due, and before entry k is scanned, so no
            // name is left with part of its rows.
            if (progress.takeCancel()) {
                if (cancelled) {
                    *cancelled = true;
                }
                break;
            }
        }
        // Only the name part is scanned, so a look-alike list can be the input; its old marks do
        // not reach the output.
        const QStringView name = namePart(input.at(k, buffer));
        // scan replaces what `hits` held, so the vector is reused from name to name, and a name
        // without hits adds no row.
        index.scan(name, hits);
        for (const WatchHit& h : hits) {
            output.append(lookalikeEntry(name, brandNames[h.brand], h.kind));
        }
    }
    return output;
}

}  // namespace zantry

#include "commands/ListViewCommands.h"

#include <algorithm>
#include <array>

#include "app/OpenUrl.h"
#include "commands/Progress.h"
#include "core/DomainList.h"
#include "core/TextRules.h"
#include "core/ZantryDoc.h"

namespace zantry::listview {

namespace {

constexpr qsizetype kWordCountReach = 256;
// 256 characters hold at most 128 words, the empty text none.
constexpr int kMaxWordCount = 128;
constexpr qsizetype kProgressInterval = 2000;

bool hasLineFeed(QStringView entry) {
    return entry.contains(u'\n');
}

// Rebuilds `list` with entry rowAt(k) of the old one at position k. Copying the entries out in
// order reads each once, where swapping them into place would jump around the list three times
// per entry; the new buffer is compact as well.
template <typename RowAt>
void rebuildInOrder(DomainList& list, RowAt rowAt) {
    const qsizetype n = list.count();
    DomainList sorted;
    sorted.reserve(n, list.totalChars());
    for (qsizetype k = 0; k < n; ++k) {
        sorted.append(list.at(rowAt(k)));
    }
    list = std::move(sorted);
}

// Word counts are small, so a counting sort orders ten million entries in two passes instead of
// counting words at every comparison.
void sortByWordCount(DomainList& list, bool ascending) {
    const qsizetype n = list.count();
    std::vector<unsigned char> counts(static_cast<size_t>(n), 0);
    std::array<int, kMaxWordCount + 2> starts{};
    for (qsizetype i = 0; i < n; ++i) {
        const int c = wordCount(list.at(i));
        const int bucket = ascending ? c : kMaxWordCount - c;
        counts[size_t(i)] = static_cast<unsigned char>(bucket);
        ++starts[size_t(bucket) + 1];
    }
    for (size_t b = 1; b < starts.size(); ++b) {
        starts[b] += starts[b - 1];
    }
    std::vector<int> order(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        order[size_t(starts[counts[size_t(i)]]++)] = int(i);
    }
    counts = {};
    rebuildInOrder(list, [&](qsizetype k) { return order[size_t(k)]; });
}

// The order of compareFoldAscii, inlined for the sort's sake.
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

// Eight folded code units from `from` on, one byte each, so that different keys order their
// entries as lessFoldAscii does. A unit that does not fit a byte becomes 0xFF and ends the key.
quint64 foldKey(QStringView s, qsizetype from) {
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

struct KeyedRow {
    quint64 key;
    int row;
};

constexpr qsizetype kKeyUnits = 8;
constexpr qsizetype kMaxKeyDepth = 32;
constexpr std::ptrdiff_t kSmallRun = 8;

// Sorts rows whose entries agree on their first depth * 8 units by the next eight, then runs of
// equal keys by the eight after: comparing whole entries at every step would chase each one
// into the character buffer at random, which on millions of rows costs minutes.
void sortByFoldKeys(const DomainList& list, KeyedRow* first, KeyedRow* last, qsizetype depth) {
    std::sort(first, last, [](const KeyedRow& a, const KeyedRow& b) { return a.key < b.key; });
    for (KeyedRow* run = first; run != last;) {
        KeyedRow* end = run + 1;
        while (end != last && end->key == run->key) {
            ++end;
        }
        const qsizetype next = (depth + 1) * kKeyUnits;
        // Past a stop byte the key no longer follows the order, and an entry that ends inside
        // the key would tie at every depth: such runs, and short ones, are compared whole.
        bool deeper = end - run > kSmallRun && depth + 1 < kMaxKeyDepth && !hasStopByte(run->key);
        for (KeyedRow* it = run; deeper && it != end; ++it) {
            deeper = list.at(it->row).size() >= next;
        }
        if (deeper) {
            for (KeyedRow* it = run; it != end; ++it) {
                it->key = foldKey(list.at(it->row), next);
            }
            sortByFoldKeys(list, run, end, depth + 1);
        } else if (end - run > 1) {
            std::sort(run, end, [&](const KeyedRow& a, const KeyedRow& b) {
                return lessFoldAscii(list.at(a.row), list.at(b.row));
            });
        }
        run = end;
    }
}

void sortByText(DomainList& list, bool ascending) {
    const qsizetype n = list.count();
    std::vector<KeyedRow> rows(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        rows[size_t(i)] = {foldKey(list.at(i), 0), int(i)};
    }
    sortByFoldKeys(list, rows.data(), rows.data() + rows.size(), 0);
    rebuildInOrder(list, [&](qsizetype k) { return rows[size_t(ascending ? k : n - 1 - k)].row; });
}

bool isBrowsableColumn(const QString& name) {
    static const QString names[] = {QStringLiteral("URL"), QStringLiteral("Full URL"),
                                    QStringLiteral("Domain"), QStringLiteral("IP")};
    for (const QString& n : names) {
        if (text::equalsFoldAscii(name, n)) {
            return true;
        }
    }
    return false;
}

bool runSelectionLoop(qsizetype rows, std::vector<bool>& selected, Progress& progress,
                      const std::function<bool(qsizetype)>& select) {
    if (selected.size() < size_t(rows)) {
        selected.resize(size_t(rows), false);
    }
    progress.CreateProgress();
    progress.SetProgressMessage(QStringLiteral("Working..."));
    bool finished = true;
    for (qsizetype i = 0; i < rows; ++i) {
        if (i % kProgressInterval == 0) {
            progress.SetProgress(int(qint64(i) * 100 / rows));
            if (progress.TakeCancel()) {
                finished = false;
                break;
            }
        }
        selected[size_t(i)] = select(i);
    }
    progress.CloseProgress();
    return finished;
}

}  // namespace

int wordCount(QStringView entry) {
    const QStringView s = entry.first(std::min(entry.size(), kWordCountReach));
    if (s.isEmpty()) {
        return 0;
    }
    int words = 1;
    for (qsizetype i = 1; i + 1 < s.size(); ++i) {
        if (s[i] == u' ' && s[i + 1] != u' ') {
            ++words;
        }
    }
    return words;
}

bool sortByColumn(DomainList& list, const QString& column, bool ascending) {
    if (text::equalsFoldAscii(column, u"#")) {
        sortByWordCount(list, ascending);
        return true;
    }
    if (text::equalsFoldAscii(column, u"Domain")) {
        sortByText(list, ascending);
        return true;
    }
    return false;
}

void sortByWordSplitStatus(DomainList& list) {
    qsizetype lo = 0;
    qsizetype hi = list.count() - 1;
    while (true) {
        while (lo <= hi && hasLineFeed(list.at(lo))) {
            ++lo;
        }
        while (hi > lo && !hasLineFeed(list.at(hi))) {
            --hi;
        }
        if (lo >= hi) {
            return;
        }
        list.swap(lo, hi);
    }
}

bool isHighlighted(QStringView entry) {
    return entry.indexOf(u"\n!", 1) > 0;
}

int markIcon(QStringView entry) {
    const qsizetype lf = entry.indexOf(u'\n');
    if (lf < 1) {
        return kNoIcon;
    }
    const QStringView mark = entry.sliced(lf + 1);
    if (mark == u"!") {
        return kUnsplitIcon;
    }
    if (mark == u"*") {
        return kOneLetterIcon;
    }
    return kNoIcon;
}

QString cellText(QStringView entry, int row, int column) {
    switch (column) {
        case 0:
            return QString::number(qint64(row) + 1);
        case 1:
            return namePart(entry).toString();
        case 2:
            return markPart(entry).toString();
        default:
            return {};
    }
}

bool selectHighlighted(const DomainList& list, std::vector<bool>& selected, Progress& progress) {
    return runSelectionLoop(list.count(), selected, progress,
                            [&](qsizetype i) { return isHighlighted(list.at(i)); });
}

bool invertSelection(qsizetype rows, std::vector<bool>& selected, Progress& progress) {
    return runSelectionLoop(rows, selected, progress,
                            [&](qsizetype i) { return !selected[size_t(i)]; });
}

int& findPosition() {
    static int position = 0;
    return position;
}

int findInList(const CZantryDoc& doc, int listIndex, const QString& text) {
    int& position = findPosition();
    const int hit = doc.FindInList(listIndex, text, position);
    if (hit >= 0) {
        return hit;
    }
    // An empty text is in every entry; retrying with what is left of a text of spaces would
    // select whatever row comes next.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || text::equalsFoldAscii(trimmed, text)) {
        return -1;
    }
    return doc.FindInList(listIndex, trimmed, position);
}

bool canOpenInBrowser(int selectedCount, const QStringList& columns,
                      const std::function<QString(int)>& cell) {
    if (selectedCount != 1) {
        return false;
    }
    for (int c = 0; c < columns.size(); ++c) {
        if (isBrowsableColumn(columns[c]) && !cell(c).isEmpty()) {
            return true;
        }
    }
    return false;
}

QString browserAddressFromText(const QString& text) {
    QString address = text;
    address.remove(u' ');
    // An https address stays as it is rather than becoming "http://https://...".
    if (address.size() > 3 && !address.contains(QStringLiteral("http://"), Qt::CaseInsensitive) &&
        !address.contains(QStringLiteral("https://"), Qt::CaseInsensitive)) {
        address.prepend(QStringLiteral("http://"));
    }
    return address;
}

QString browserAddress(const QStringList& columns, const std::function<QString(int)>& cell) {
    for (int c = 0; c < columns.size(); ++c) {
        if (isBrowsableColumn(columns[c])) {
            return browserAddressFromText(cell(c));
        }
    }
    return {};
}

bool openInBrowser(Interaction& ui, int selectedCount, const QStringList& columns,
                   const std::function<QString(int)>& cell) {
    if (!canOpenInBrowser(selectedCount, columns, cell)) {
        return false;
    }
    const QString address = browserAddress(columns, cell);
    return !address.isEmpty() && OpenUrl(ui, address);
}

}  // namespace zantry::listview

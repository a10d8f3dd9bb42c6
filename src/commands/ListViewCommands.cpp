#include "commands/ListViewCommands.h"

#include <algorithm>
#include <array>

#include "app/OpenUrl.h"
#include "app/Progress.h"
#include "core/DomainList.h"
#include "core/FoldedSort.h"
#include "core/TextRules.h"
#include "project/ProjectDocument.h"
#include "watch/LookalikeList.h"

namespace zantry::listview {

namespace {

// kMaxWordCount must stay at least half of this, since it sizes the bucket table of the word count
// sort.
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
    // rowAt must name each old row exactly once, or entries would be lost or doubled.
    for (qsizetype k = 0; k < n; ++k) {
        sorted.appendFrom(list, rowAt(k));
    }
    list = std::move(sorted);
}

// Word counts are small, so a counting sort orders ten million entries in two passes instead of
// counting words at every comparison.
void sortByWordCount(DomainList& list, bool ascending) {
    const qsizetype n = list.count();
    std::vector<unsigned char> counts(static_cast<size_t>(n), 0);
    std::array<int, kMaxWordCount + 2> starts{};
    EntryBuffer buffer;
    for (qsizetype i = 0; i < n; ++i) {
        const int c = wordCount(list.at(i, buffer));
        // Descending order mirrors the buckets: a count of 2 lands in 126 and an empty entry in
        // 128, the last one.
        const int bucket = ascending ? c : kMaxWordCount - c;
        counts[size_t(i)] = static_cast<unsigned char>(bucket);
        // Counting one slot up lets the running sum below leave each bucket's first position in
        // its own slot: sizes 2, 0, 3 give starts 0, 2, 2.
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

void sortByText(DomainList& list, bool ascending) {
    DomainList out;
    out.reserve(list.count(), list.totalChars());
    visitSortedFoldAscii(list, !ascending, [&](QStringView entry) { out.append(entry); });
    list = std::move(out);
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

// A shorter flag vector is filled up with unselected rows, a longer one keeps its extra flags.
// With no rows the loop body, and with it the division by `rows`, is not reached.
bool runSelectionLoop(qsizetype rows, std::vector<bool>& selected, Progress& progress,
                      const std::function<bool(qsizetype)>& select) {
    if (selected.size() < size_t(rows)) {
        selected.resize(size_t(rows), false);
    }
    progress.createProgress();
    progress.setProgressMessage(QStringLiteral("Working..."));
    bool finished = true;
    for (qsizetype i = 0; i < rows; ++i) {
        // The check runs before row i is written: at row 4000 of 10000 the bar gets 40, and a
        // cancel seen there leaves only rows 0 to 3999 changed.
        if (i % kProgressInterval == 0) {
            progress.setProgress(int(qint64(i) * 100 / rows));
            if (progress.takeCancel()) {
                finished = false;
                break;
            }
        }
        selected[size_t(i)] = select(i);
    }
    progress.closeProgress();
    return finished;
}

}  // namespace

int wordCount(QStringView entry) {
    const QStringView s = entry.first(std::min(entry.size(), kWordCountReach));
    if (s.isEmpty()) {
        return 0;
    }
    int words = 1;
    // Starting at 1 skips a space in first place, and the upper bound skips one at the end. A run
    // of spaces counts once, at its last space, so " a  b " has 2 words.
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
    if (text::equalsFoldAscii(column, kLookalikeBrandColumn)) {
        sortLookalikesByBrand(list, ascending);
        return true;
    }
    if (text::equalsFoldAscii(column, kLookalikeKindColumn)) {
        sortLookalikesByKind(list, ascending);
        return true;
    }
    return false;
}

void sortByWordSplitStatus(DomainList& list) {
    qsizetype lo = 0;
    qsizetype hi = list.count() - 1;
    EntryBuffer buffer;
    // Entries before lo hold a line feed and those after hi do not; each swap mends one misplaced
    // pair. An empty list starts with hi at -1 and returns at once.
    while (true) {
        while (lo <= hi && hasLineFeed(list.at(lo, buffer))) {
            ++lo;
        }
        while (hi > lo && !hasLineFeed(list.at(hi, buffer))) {
            --hi;
        }
        if (lo >= hi) {
            return;
        }
        list.swap(lo, hi);
    }
}

bool isHighlighted(QStringView entry) {
    // More text may follow the mark here, while markIcon wants it to be the whole rest: "shop\n!x"
    // is highlighted but has no icon.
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
        default:
            return column > 1 ? markField(entry, column - 2).toString() : QString();
    }
}

bool selectHighlighted(const DomainList& list, std::vector<bool>& selected, Progress& progress) {
    EntryBuffer buffer;
    return runSelectionLoop(list.count(), selected, progress,
                            [&](qsizetype i) { return isHighlighted(list.at(i, buffer)); });
}

bool invertSelection(qsizetype rows, std::vector<bool>& selected, Progress& progress) {
    // Each old flag is read before the loop overwrites it, and the loop has already grown the
    // vector to cover `rows`.
    return runSelectionLoop(rows, selected, progress,
                            [&](qsizetype i) { return !selected[size_t(i)]; });
}

int& findPosition() {
    static int position = 0;
    return position;
}

int findInList(const ProjectDocument& doc, int listIndex, const QString& text) {
    int& position = findPosition();
    const int hit = doc.findInList(listIndex, text, position);
    if (hit >= 0) {
        return hit;
    }
    // An empty text is in every entry; retrying with what is left of a text of spaces would
    // select whatever row comes next.
    const QString trimmed = text.trimmed();
    // Equal texts mean that trimming removed nothing, so a second search would repeat the first; "
    // shop " is retried as "shop".
    if (trimmed.isEmpty() || text::equalsFoldAscii(trimmed, text)) {
        return -1;
    }
    return doc.findInList(listIndex, trimmed, position);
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
    // A cell of spaces alone passes the check above but yields an empty address, so nothing is
    // opened.
    return !address.isEmpty() && openUrl(ui, address);
}

}  // namespace zantry::listview

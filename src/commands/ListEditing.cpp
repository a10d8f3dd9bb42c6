#include "commands/ListEditing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/Progress.h"
#include "core/DomainList.h"
#include "core/FoldedSort.h"
#include "core/TextRules.h"

namespace zantry {

namespace {

constexpr qsizetype kMaxRemoveSet = 1000;
constexpr qsizetype kHyphenateInterval = 1000;

class ProgressWindow {
public:
    ProgressWindow(Progress& progress, const QString& message) : progress_(progress) {
        progress_.createProgress();
        progress_.setProgress(0);
        progress_.setProgressMessage(message);
    }
    ~ProgressWindow() { progress_.closeProgress(); }
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // Reports entry `index` of `count`; true when the user asked to stop.
    bool report(qsizetype index, qsizetype count) {
        progress_.setProgress(int(qint64(index) * 100 / count));
        return progress_.takeCancel();
    }

    // Reports entry `index` of `count` at the first and last entries and on a time rhythm
    // between them, so the label ends where it would had every entry been reported.
    bool reportNow(qsizetype index, qsizetype count) {
        const bool due = clock_.due(index);
        return (due || index == count - 1) && report(index, count);
    }

private:
    Progress& progress_;
    ReportClock clock_;
};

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

template <typename Char>
bool equalFoldAscii(const Char* pa, qsizetype na, const Char* pb, qsizetype nb) {
    if (na != nb) {
        return false;
    }
    for (qsizetype i = 0; i < na; ++i) {
        if (pa[i] != pb[i] &&
            text::foldAscii(char16_t(pa[i])) != text::foldAscii(char16_t(pb[i]))) {
            return false;
        }
    }
    return true;
}

// Entries i and j are equal but for the case of A-Z, read in the form the list keeps them.
// Such entries have the same characters outside A-Z, so they are kept in the same form.
bool sameFoldAscii(const DomainList& list, qsizetype i, qsizetype j, EntryBuffer& buffer) {
    QByteArrayView a;
    QByteArrayView b;
    const bool packedA = list.latin1At(i, a);
    if (packedA != list.latin1At(j, b)) {
        return false;
    }
    if (packedA) {
        return equalFoldAscii(reinterpret_cast<const uchar*>(a.data()), a.size(),
                              reinterpret_cast<const uchar*>(b.data()), b.size());
    }
    // Neither is packed: both views point into the list and the buffer stays untouched.
    const QStringView wideA = list.at(i, buffer);
    const QStringView wideB = list.at(j, buffer);
    return equalFoldAscii(wideA.utf16(), wideA.size(), wideB.utf16(), wideB.size());
}

}  // namespace

bool lowercaseEntry(QStringView entry, std::vector<char16_t>& out) {
    out.resize(size_t(entry.size()));
    return lowercaseUnits(entry.utf16(), entry.size(), out.data());
}

CharacterRemover::CharacterRemover(QStringView set) {
    if (set.size() >= kMaxRemoveSet) {
        return;
    }
    set_ = set.toString();
    for (const QChar c : set) {
        inSet_.set(c.unicode());
    }
}

bool CharacterRemover::apply(QStringView entry, std::vector<char16_t>& out) const {
    qsizetype first = -1;
    if (set_.size() == 1) {
        // With one character (the usual space or hyphen) indexOf finds it faster than a scan.
        first = entry.indexOf(set_.front());
    } else if (!set_.isEmpty()) {
        for (qsizetype k = 0; k < entry.size(); ++k) {
            if (inSet_.test(entry.utf16()[k])) {
                first = k;
                break;
            }
        }
    }
    if (first < 0) {
        return false;
    }
    out.resize(size_t(entry.size()));
    const char16_t* p = entry.utf16();
    qsizetype n = 0;
    for (qsizetype k = 0; k < entry.size(); ++k) {
        if (k < first || !inSet_.test(p[k])) {
            out[size_t(n++)] = p[k];
        }
    }
    out.resize(size_t(n));
    return true;
}

bool hyphenateEntry(QStringView entry, std::vector<char16_t>& out) {
    if (!needsHyphenating(entry)) {
        return false;
    }
    out.resize(size_t(entry.size()));
    out.resize(size_t(hyphenateInto(entry, out.data())));
    return true;
}

bool lowercaseEntries(DomainList& list, Progress& progress) {
    const qsizetype count = list.count();
    if (count == 0) {
        return true;
    }
    ProgressWindow window(progress, translated(kChangingCase));
    std::vector<char16_t> scratch;
    EntryBuffer buffer;
    for (qsizetype i = 0; i < count; ++i) {
        if (lowercaseEntry(list.at(i, buffer), scratch)) {
            // Same length, so the list overwrites the entry where it stands.
            list.set(i, QStringView(scratch.data(), qsizetype(scratch.size())));
        }
        if (window.reportNow(i, count)) {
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
    ProgressWindow window(progress, translated(kRemovingCharacters));
    const CharacterRemover remover(set);
    std::vector<char16_t> scratch;
    EntryBuffer buffer;
    for (qsizetype i = 0; i < count; ++i) {
        if (remover.apply(list.at(i, buffer), scratch)) {
            list.set(i, QStringView(scratch.data(), qsizetype(scratch.size())));
        }
        if (window.reportNow(i, count)) {
            return false;
        }
    }
    return true;
}

bool spacesToHyphens(DomainList& list, Progress& progress) {
    const qsizetype count = list.count();
    ProgressWindow window(progress, translated(kSearchAndReplace));
    std::vector<char16_t> scratch;
    EntryBuffer buffer;
    for (qsizetype i = 0; i < count; ++i) {
        if (hyphenateEntry(list.at(i, buffer), scratch)) {
            list.set(i, QStringView(scratch.data(), qsizetype(scratch.size())));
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
    // The entries are put in order where they stand and the duplicates dropped from among
    // them, so the list is never held twice; rebuilding the buffer at the end leaves it compact
    // and in reading order for whatever reads it next.
    list.reorder(sortedOrderFoldAscii(list));
    EntryBuffer buffer;
    // Of each run of equal entries the last one stays.
    list.keepIf(
        [&](qsizetype i) { return i + 1 == count || !sameFoldAscii(list, i, i + 1, buffer); });
    list.squeeze();
}

}  // namespace zantry

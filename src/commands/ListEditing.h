#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>
#include <bitset>
#include <vector>

#include "core/Translation.h"

namespace zantry {

class DomainList;
class Progress;

// The cleaning operations on a whole list. Each acts on the whole text of every entry (a split
// mark after a line feed included), reports through `progress` with its own message and rhythm,
// and stops at a cancel request keeping what it changed so far. They return false when they were
// cancelled. Creating and closing the progress window is theirs too.

inline constexpr const char* kChangingCase = ZANTRY_TR_NOOP("Changing Case...");
inline constexpr const char* kRemovingCharacters = ZANTRY_TR_NOOP("Removing Characters...");
inline constexpr const char* kSearchAndReplace = ZANTRY_TR_NOOP("Search && Replace...");

// "Changing Case...": A-Z to a-z, nothing else.
bool lowercaseEntries(DomainList& list, Progress& progress);
// "Removing Characters...": removes every character of `set` (nothing for a set of 1000
// characters or more).
bool removeCharacters(DomainList& list, QStringView set, Progress& progress);
// "Search && Replace...": trims white space, " ." becomes ".", other spaces become hyphens.
bool spacesToHyphens(DomainList& list, Progress& progress);
QString spacesToHyphens(QStringView entry);
// The per-entry rules of the operations above, which the list forms apply to every entry and
// zantry-cli applies to a list as it streams by. Each writes the changed entry to `out` and
// returns false when the entry stays as it is.
bool lowercaseEntry(QStringView entry, std::vector<char16_t>& out);
// lowercaseEntry over units of any width, so that ASCII text takes the rule as bytes: writes
// the `n` units of `in` with A-Z folded to `out` and returns false (leaving `out` alone) when
// none is in A-Z.
template <typename Char>
bool lowercaseUnits(const Char* in, qsizetype n, Char* out) {
    const auto upper = [](Char c) { return c >= Char('A') && c <= Char('Z'); };
    qsizetype first = 0;
    while (first < n && !upper(in[first])) {
        ++first;
    }
    if (first == n) {
        return false;
    }
    std::copy(in, in + first, out);
    for (qsizetype k = first; k < n; ++k) {
        out[k] = upper(in[k]) ? Char(in[k] + 32) : in[k];
    }
    return true;
}
bool hyphenateEntry(QStringView entry, std::vector<char16_t>& out);
class CharacterRemover {
public:
    // A set of 1000 characters or more removes nothing.
    explicit CharacterRemover(QStringView set);
    bool removesNothing() const { return set_.isEmpty(); }
    bool apply(QStringView entry, std::vector<char16_t>& out) const;

private:
    QString set_;
    std::bitset<0x10000> inSet_;
};

// Sorts ignoring the case of A-Z and drops entries equal (the same way) to their successor.
void removeDuplicates(DomainList& list);

}  // namespace zantry

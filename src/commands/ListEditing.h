#pragma once

#include <QString>
#include <QStringView>

namespace zantry {

class DomainList;
class Progress;

// The cleaning operations on a whole list. Each acts on the whole text of every entry (a split
// mark after a line feed included), reports through `progress` with its own message and rhythm,
// and stops at a cancel request keeping what it changed so far. They return false when they were
// cancelled. Creating and closing the progress window is theirs too.

// "Changing Case...": A-Z to a-z, nothing else.
bool lowercaseEntries(DomainList& list, Progress& progress);
// "Removing Characters...": removes every character of `set` (nothing for a set of 1000
// characters or more).
bool removeCharacters(DomainList& list, QStringView set, Progress& progress);
// "Search && Replace...": trims white space, " ." becomes ".", other spaces become hyphens.
bool spacesToHyphens(DomainList& list, Progress& progress);
QString spacesToHyphens(QStringView entry);
// Sorts ignoring the case of A-Z and drops entries equal (the same way) to their successor.
void removeDuplicates(DomainList& list);

}  // namespace zantry

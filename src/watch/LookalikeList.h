#pragma once

#include <QString>
#include <QStringView>

#include "app/Progress.h"
#include "watch/WatchIndex.h"

namespace zantry {

class DomainList;

// A look-alike list holds one entry per name and brand it imitates: the name, a line feed and a
// mark of two fields, the brand and the kind, separated by a tab ("paypa1.com\npaypal.com\t
// homograph"). The name stays the entry's name part, so every list command that works on names
// (export, copy, open in browser, another watch) works on it; the list view shows the fields in
// columns of their own.
inline constexpr const char16_t* kLookalikeBrandColumn = u"Brand";
inline constexpr const char16_t* kLookalikeKindColumn = u"Kind";
// The list view's layout for such a list, kept in a section of its own so that the plain lists'
// layout never takes the two extra columns.
inline constexpr const char16_t* kLookalikeListSection = u"Look-alike List";
inline constexpr const char16_t* kLookalikeListColumns = u"#:w80f,Domain:w250,Brand:w180,Kind:w110";

QString lookalikeEntry(QStringView name, const QString& brand, WatchKind kind);
// Whether the list's entries carry a brand and a kind, judged by the first one: only a watch
// puts a tab into a mark, and a list made by one starts with one of its rows.
bool isLookalikeList(const DomainList& list);

// Field `field` of an entry's mark (fields are separated by tabs); empty when it has fewer.
QStringView markField(QStringView entry, int field);

// Sorts a look-alike list by brand (A-Z folded) or by kind (strongest first when ascending).
// Rows with the same brand or kind keep their order, so a sort by name and then by brand
// groups the brands with their names in order.
void sortLookalikesByBrand(DomainList& list, bool ascending);
void sortLookalikesByKind(DomainList& list, bool ascending);

// Every entry's name part through the index: one row per brand it imitates, strongest kind
// first, in list order. Reports to `progress` (an open window) after entry k as k × 100 / n; a
// cancel request ends the loop keeping the rows of the names done, and sets `cancelled`.
DomainList watchList(const DomainList& input, WatchIndex& index, Progress& progress,
                     ReportRhythm rhythm = {}, bool* cancelled = nullptr);

}  // namespace zantry

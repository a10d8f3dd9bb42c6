#pragma once

#include <QStringView>

#include <QtGlobal>

#include <functional>
#include <vector>

namespace zantry {

class DomainList;

// Hands the entries of a list to `visit` in the order of text::compareFoldAscii (A-Z folded), or
// in the reverse order; equal entries come in no particular order. Sorting the list in place would
// chase every comparison into the character buffer at random, which on lists of millions costs more
// than the sort itself: this sorts eight-unit keys instead and settles most comparisons in cache.
// The views handed to `visit` end when visitSortedFoldAscii returns.
void visitSortedFoldAscii(const DomainList& list, bool descending,
                          const std::function<void(QStringView)>& visit);

// The indices of the list's entries in the order visitSortedFoldAscii visits them (ascending),
// equal entries included in that same order. Sorts keys and indices without unpacking the text,
// so it needs about 16 bytes an entry besides the list.
std::vector<quint32> sortedOrderFoldAscii(const DomainList& list);

}  // namespace zantry

#pragma once

#include "zone/NameFiles.h"

namespace zantry {

class DomainList;
class Progress;

// The entries of one side of two lists: only in `older`, only in `newer`, or in both. Entries
// compare ignoring the case of A-Z, as dedupe does; `out` gets them sorted in that order, each
// once, a name in both as `older` spells it and of case variants within one list the first.
// The lists are sorted without a report; the walk after it reports to `progress`, when given,
// and stops at a cancel request: then the result is false and `out` holds a part only.
bool compareLists(const DomainList& older, const DomainList& newer, CompareSide side,
                  DomainList& out, Progress* progress = nullptr);

}  // namespace zantry

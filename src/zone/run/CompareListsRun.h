#pragma once

#include "app/Setting.h"
#include "core/Translation.h"
#include "zone/NameFiles.h"

namespace zantry {

class CommandLayer;

inline constexpr const char* kComparingLists = ZANTRY_TR_NOOP("Comparing Lists...");
inline constexpr const char* kCompareSameList =
    ZANTRY_TR_NOOP("Choose two different lists to compare.");
// Which names Compare Lists gave last time: 0 dropped, 1 added, 2 in both.
inline constexpr Setting<qint32> kCompareListsSideSetting{kSettingsSection, u"Compare Lists Side",
                                                          0};

// The lists of the project to compare (indices) and which names to keep.
struct CompareListsChoice {
    int older = 0;
    int newer = 0;
    CompareSide side = CompareSide::OnlyFirst;
};

// The choice Compare Lists opens with: the active list as the newer one, the list before it as
// the older (the one after it when the active list is the first), and the side chosen last.
CompareListsChoice startingCompareChoice(CommandLayer& layer);

// Compares two lists of the project and puts the names of the chosen side, sorted and each
// once, into a new list, which becomes the active one. Refuses the same list twice and a
// project with as many lists as it may hold; an empty result makes no list ("Output is
// empty."), a cancel keeps nothing. Returns whether a list was made; the side is remembered.
bool runCompareLists(CommandLayer& layer, const CompareListsChoice& choice);

}  // namespace zantry

#pragma once

#include <QString>

#include "app/Progress.h"
#include "core/Translation.h"

namespace zantry {

class DomainList;

inline constexpr const char* kSelectOriginalDataTitle =
    ZANTRY_TR_NOOP("Please select the original data file");
inline constexpr const char* kSaveDataToTitle = ZANTRY_TR_NOOP("Save Data To");

// The names of the list, marks left out, each followed by LF.
QString exportListText(const DomainList& list);

}  // namespace zantry

#pragma once

#include <QString>

#include "commands/Progress.h"
#include "core/Translation.h"

namespace zantry {

class CommandLayer;
class DomainList;

inline constexpr const char* kSelectOriginalDataTitle =
    ZANTRY_TR_NOOP("Please select the original data file");
inline constexpr const char* kSaveDataToTitle = ZANTRY_TR_NOOP("Save Data To");

// The names of the list, marks left out, each followed by LF.
QString exportListText(const DomainList& list);

// Export: asks for a text file and writes the names of the active list there as UTF-8.
void exportList(CommandLayer& layer);

// Export Source Rows: copies the lines of the project's source file (asked for when it is
// missing) that hold the names of the active list, and asks where to save them.
void exportSourceRows(CommandLayer& layer,
                      ReportRhythm rhythm = {100, std::chrono::milliseconds(40)});

}  // namespace zantry

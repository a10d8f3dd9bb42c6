#pragma once

#include <chrono>

#include "app/Progress.h"

namespace zantry {

class CommandLayer;

// Export: asks for a text file and writes the names of the active list there as UTF-8.
void exportList(CommandLayer& layer);

// Export Source Rows: copies the lines of the project's source file (asked for when it is
// missing) that hold the names of the active list, and asks where to save them.
void exportSourceRows(CommandLayer& layer,
                      ReportRhythm rhythm = {100, std::chrono::milliseconds(40)});

}  // namespace zantry

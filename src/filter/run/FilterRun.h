#pragma once

#include "app/Progress.h"
#include "filter/FilterSettings.h"

namespace zantry {

class CommandLayer;
struct PostFilterOptions;

// Run Filter on the active list with the current settings, which lose the spaces of their word
// texts; "Exclude TLD Length" comes from the settings store. The output goes where the command
// layer's New-list-on-run switch sends it.
void runFilter(CommandLayer& layer, FilterSettings& current, const PostFilterOptions& post,
               ReportRhythm rhythm = {});

}  // namespace zantry

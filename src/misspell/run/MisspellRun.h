#pragma once

#include "app/Progress.h"
#include "misspell/MisspellKinds.h"

namespace zantry {

class CommandLayer;

// Misspell Generator on the active list with the kinds the settings dialog confirmed; the
// output goes where the command layer's New-list-on-run switch sends it.
void runMisspell(CommandLayer& layer, const MisspellKinds& kinds, ReportRhythm rhythm = {});

}  // namespace zantry

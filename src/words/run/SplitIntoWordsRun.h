#pragma once

#include "app/Progress.h"

namespace zantry {

class CommandLayer;
class Dictionary;

// Split into Words on the active list with the stored options; the output goes where the
// command layer's New-list-on-run switch sends it.
void runSplitIntoWords(CommandLayer& layer, const Dictionary& dictionary, ReportRhythm rhythm = {});

}  // namespace zantry

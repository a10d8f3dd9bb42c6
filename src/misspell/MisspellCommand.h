#pragma once

#include "app/Progress.h"
#include "core/Translation.h"
#include "misspell/MisspellKinds.h"

namespace zantry {

class DomainList;

inline constexpr const char* kCreatingMisspelledWords =
    ZANTRY_TR_NOOP("Creating Misspelled Words...");

// Every entry that has a first label, each followed by its variants, in list order. Reports to
// `progress` (an open window) after entry k as k × 100 / n; a cancel request ends the loop
// keeping the outputs of the entries done. `cancelled` tells whether that happened.
DomainList misspellList(const DomainList& input, const MisspellKinds& kinds, Progress& progress,
                        ReportRhythm rhythm = {}, bool* cancelled = nullptr);

}  // namespace zantry

#pragma once

#include <QString>

#include "core/Translation.h"

namespace zantry {

class CommandLayer;

// The multi-line dialog of "Add Domain List...". It shows its text in Courier New at height 17.
inline constexpr const char* kAddDomainsTitle = ZANTRY_TR_NOOP("Add Domains");
inline constexpr const char* kAddDomainsPrompt =
    ZANTRY_TR_NOOP("Please type in the domain names below (one entry per line)");

// Imports typed or pasted text into the active list, one name per line, behind a progress window
// with cancel; names accepted before a cancel stay. Returns the number of accepted names; when it
// is above 0 the project is modified. The project's source path is left alone.
int importTypedText(CommandLayer& layer, const QString& text);

}  // namespace zantry

#pragma once

#include <QString>

namespace zantry {

class CommandLayer;

// The multi-line dialog of "Add Domain List...". It shows its text in Courier New at height 17.
inline constexpr const char16_t* kAddDomainsTitle = u"Add Domains";
inline constexpr const char16_t* kAddDomainsPrompt =
    u"Please type in the domain names below (one entry per line)";

// Imports typed or pasted text into the active list, one name per line, behind a progress window
// with cancel; names accepted before a cancel stay. Returns the number of accepted names; when it
// is above 0 the project is modified. The project's source path is left alone.
int importTypedText(CommandLayer& layer, const QString& text);

}  // namespace zantry

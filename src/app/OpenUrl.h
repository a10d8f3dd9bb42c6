#pragma once

#include <QString>

#include "app/Interaction.h"
#include "core/Translation.h"

namespace zantry {

// Messages of OpenUrl.
inline constexpr const char* kNoUrlMessage = ZANTRY_TR_NOOP("No URL Specified");
inline constexpr const char* kAdvertisementMessage =
    ZANTRY_TR_NOOP("Unable to open URL\nIt appears to be a PPC advertisement.");
inline constexpr const char* kUnsupportedUrlMessage =
    ZANTRY_TR_NOOP("Unable to open URL\nOnly http, https and ftp addresses can be opened.");

inline constexpr const char* kOpenFailedMessage =
    ZANTRY_TR_NOOP("Unable to open URL\n%1\nNo web browser could be started.");

// Opens a web address in the desktop's browser. A bare host name ("www.example.com/page") is
// taken as http. Refuses, with a message, an empty address, a search engine's advertising click
// and any address that is not http, https or ftp; says so when the desktop could not open it.
// False when nothing was opened.
bool openUrl(Interaction& ui, const QString& address);

}  // namespace zantry

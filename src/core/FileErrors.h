#pragma once

#include <QString>

#include "core/Translation.h"

namespace zantry {

// Failure texts of opening and saving a project, shown as they stand.
inline constexpr const char* kUnexpectedFileFormat = ZANTRY_TR_NOOP("Unexpected file format.");
inline constexpr const char* kFailedToOpenDocument = ZANTRY_TR_NOOP("Failed to open document.");
inline constexpr const char* kFailedToSaveDocument = ZANTRY_TR_NOOP("Failed to save document.");

// The file system's complaint about a path that could not be opened.
QString fileOpenErrorText(const QString& path, bool forWriting);

}  // namespace zantry

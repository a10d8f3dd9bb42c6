#pragma once

#include <QString>

#include "core/Translation.h"

namespace zantry {

class Progress;
struct ProjectContents;

inline constexpr const char* kOpeningProject = ZANTRY_TR_NOOP("Opening %1...");

// Reads a project file on a worker thread while `progress` shows how far it got, so that the
// window keeps answering through a read of millions of names. Returns "" or the text to show;
// on Cancel, `cancelled` is set and nothing was read. No document is touched either way.
QString readProjectInBackground(const QString& path, ProjectContents& contents, Progress& progress,
                                bool* cancelled);

}  // namespace zantry

#pragma once

#include <QString>

class QIODevice;

#include "core/FileErrors.h"

namespace zantry {

class ProjectDocument;
struct ProjectContents;

// Reads a project file into the document. Returns "" on success (the document is then
// unmodified and named after the file); otherwise the text to show, and the document has been
// reset as a new project.
QString openProjectFile(ProjectDocument& doc, const QString& path);

// Reads a project body from an open device into `contents` without touching any document; safe
// on any thread. Returns "" or the text to show.
QString readProjectContents(QIODevice& device, ProjectContents& contents);

// Replaces the document's lists with what was read, named after `path` and unmodified.
void installProjectContents(ProjectDocument& doc, ProjectContents contents, const QString& path);

// Writes the document to `path` atomically: on failure the previous file is untouched and the
// failure text is returned; on success the document is unmodified and named after the file.
QString saveProjectFile(ProjectDocument& doc, const QString& path);

}  // namespace zantry

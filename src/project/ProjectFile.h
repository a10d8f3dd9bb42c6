#pragma once

#include <QString>

#include <functional>
#include <vector>

class QIODevice;

#include "core/FileErrors.h"

namespace zantry {

class ArchiveObject;
class ObjectArchive;
class ProjectDocument;
struct ProjectContents;

// Reads a project file into the document. Returns "" on success (the document is then
// unmodified and named after the file); otherwise the text to show, and the document has been
// reset as a new project.
QString openProjectFile(ProjectDocument& doc, const QString& path);

// Reads a project body from an open device into `contents` without touching any document; safe
// on any thread. Returns "" or the text to show.
QString readProjectContents(QIODevice& device, ProjectContents& contents);

// Reads a project body's list records, in order, handing each list object to `take` (null for a
// null record), and returns the source path; throws the archive's errors. The archive's classes
// decide what object a list record makes.
QString readProjectListRecords(ObjectArchive& ar,
                               const std::function<void(ArchiveObject* list)>& take);

// How many entries each list of a project holds, and its source path.
struct ProjectSummary {
    std::vector<qsizetype> listSizes;
    QString sourceDataPath;
};

// Reads the project file at `path` as openProjectFile does, failing where it would with the same
// text, but only counts each list's entries. Returns "" or the text to show.
QString readProjectSummary(const QString& path, ProjectSummary& summary);

// Replaces the document's lists with what was read, named after `path` and unmodified.
void installProjectContents(ProjectDocument& doc, ProjectContents contents, const QString& path);

// Writes the document to `path` atomically: on failure the previous file is untouched and the
// failure text is returned; on success the document is unmodified and named after the file.
QString saveProjectFile(ProjectDocument& doc, const QString& path);

}  // namespace zantry

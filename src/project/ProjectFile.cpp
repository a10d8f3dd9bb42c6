#include "project/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "core/ObjectArchive.h"
#include "core/SafeSave.h"
#include "project/ProjectDocument.h"

namespace zantry {

namespace {

// Project files run to hundreds of megabytes: they are read and written in large blocks.
constexpr int kProjectBuffer = 1 << 20;

}  // namespace

QString readProjectContents(QIODevice& device, ProjectContents& contents) {
    try {
        ObjectArchive ar(device, ObjectArchive::Loading, ClassRegistry::standard(), kProjectBuffer);
        contents = ProjectDocument::readContents(ar);
    } catch (const ArchiveError& e) {
        contents = {};
        return e.kind() == ArchiveErrorKind::Device || e.kind() == ArchiveErrorKind::Generic
                   ? translated(kFailedToOpenDocument)
                   : translated(kUnexpectedFileFormat);
    } catch (const std::bad_alloc&) {
        contents = {};
        return translated(kFailedToOpenDocument);
    }
    return {};
}

void installProjectContents(ProjectDocument& doc, ProjectContents contents, const QString& path) {
    doc.removeAllLists();
    doc.adopt(std::move(contents));
    doc.setPathName(path);
    doc.setModified(false);
}

QString openProjectFile(ProjectDocument& doc, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const QString error = fileOpenErrorText(path, false);
        doc.onNewDocument();
        return error;
    }
    ProjectContents contents;
    const QString error = readProjectContents(file, contents);
    if (!error.isEmpty()) {
        doc.onNewDocument();
        return error;
    }
    installProjectContents(doc, std::move(contents), path);
    return {};
}

QString saveProjectFile(ProjectDocument& doc, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return fileOpenErrorText(path, true);
    }
    try {
        ObjectArchive ar(file, ObjectArchive::Storing, ClassRegistry::standard(), kProjectBuffer);
        doc.serialize(ar);
        ar.flush();
    } catch (const ArchiveError&) {
        file.cancelWriting();
        return translated(kFailedToSaveDocument);
    }
    if (!commitSafely(file)) {
        return translated(kFailedToSaveDocument);
    }
    doc.setPathName(path);
    doc.setModified(false);
    return {};
}

}  // namespace zantry

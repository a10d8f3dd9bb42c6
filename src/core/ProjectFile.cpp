/*
 * Loads a project document from disk and saves it back, reporting each outcome as a text that is
 * empty on success. Opening reads into a separate ProjectContents first and touches the document
 * only once the result is known: the contents are installed on success, and onNewDocument() is
 * called on failure. Saving streams the document through an archive into a SafeSaveFile and
 * commits that before the document takes the new path and loses its modified mark.
 */
#include "core/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/ObjectArchive.h"
#include "core/ProjectDocument.h"
#include "core/SafeSave.h"

namespace zantry {

namespace {

// Project files run to hundreds of megabytes: they are read and written in large blocks.
constexpr int kProjectBuffer = 1 << 20;

}  // namespace

// Meant for use after an open has failed: the cause is inferred from the file system as it is now,
// not from the device's own error, so the order of the tests decides the text.
QString fileOpenErrorText(const QString& path, bool forWriting) {
    if (path.isEmpty()) {
        return translated(ZANTRY_TR_NOOP("No file name was given."));
    }
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!forWriting && !info.exists()) {
        return translated(ZANTRY_TR_NOOP("%1 was not found.")).arg(shown);
    }
    if (info.isDir()) {
        return translated(ZANTRY_TR_NOOP("%1 is a folder, not a file.")).arg(shown);
    }
    if (info.exists() && (forWriting ? !info.isWritable() : !info.isReadable())) {
        return translated(ZANTRY_TR_NOOP("Access to %1 was denied.")).arg(shown);
    }
    // Here the folder is what is missing, so the text names it: writing /a/b/c without a folder
    // /a/b reports /a/b.
    if (forWriting && !QFileInfo(info.absolutePath()).isDir()) {
        return translated(ZANTRY_TR_NOOP("%1 was not found."))
            .arg(QDir::toNativeSeparators(info.absolutePath()));
    }
    // A new file needs a folder it may be created in.
    if (forWriting && !info.exists() && !QFileInfo(info.absolutePath()).isWritable()) {
        return translated(ZANTRY_TR_NOOP("Access to %1 was denied.")).arg(shown);
    }
    // Whole sentences, so that a translation need not fit a verb into one.
    return (forWriting
                ? translated(ZANTRY_TR_NOOP("An unexpected error occurred while writing %1."))
                : translated(ZANTRY_TR_NOOP("An unexpected error occurred while reading %1.")))
        .arg(shown);
}

QString readProjectContents(QIODevice& device, ProjectContents& contents) {
    try {
        ObjectArchive ar(device, ObjectArchive::Loading, ClassRegistry::standard(), kProjectBuffer);
        contents = ProjectDocument::readContents(ar);
    } catch (const ArchiveError& e) {
        // A failed read hands back empty contents, whatever the caller passed in.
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

// The modified mark is cleared last, so that it also covers any change the steps before it record.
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
    SafeSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return fileOpenErrorText(path, true);
    }
    try {
        ObjectArchive ar(file, ObjectArchive::Storing, ClassRegistry::standard(), kProjectBuffer);
        doc.serialize(ar);
        // Flushing inside the try lets an ArchiveError from the last buffered bytes cancel the
        // save; the commit below must find everything already handed to the file.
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

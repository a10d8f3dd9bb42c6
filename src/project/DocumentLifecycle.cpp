#include "project/DocumentLifecycle.h"

#include <QDir>
#include <QFileInfo>

#include "app/Interaction.h"
#include "app/Progress.h"
#include "project/BackgroundProjectRead.h"
#include "project/ProjectDocument.h"
#include "project/ProjectFile.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {

DocumentLifecycle::DocumentLifecycle(ProjectDocument& doc, Interaction& ui)
    : doc_(doc), ui_(ui), startFolder_(QDir::homePath()) {}

void DocumentLifecycle::setStartFolder(const QString& folder) {
    if (!folder.isEmpty()) {
        startFolder_ = folder;
    }
}

bool DocumentLifecycle::saveModified() {
    if (!doc_.isModified()) {
        return true;
    }
    switch (ui_.askYesNoCancel(tr("Save changes to %1?").arg(doc_.title()))) {
        case Answer::Yes:
            return save();
        case Answer::No:
            return true;
        case Answer::Cancel:
            break;
    }
    return false;
}

bool DocumentLifecycle::newDocument() {
    if (!saveModified()) {
        return false;
    }
    doc_.onNewDocument();
    return true;
}

bool DocumentLifecycle::open() {
    FileDialogRequest request;
    request.open = true;
    request.initialPath = QDir::toNativeSeparators(
        QDir(startFolder_).filePath(u"*."_s + QString::fromUtf16(kExtension)));
    request.defaultExtension = QString::fromUtf16(kExtension);
    request.filter = translated(kFilter);
    request.title = tr("Open");
    const std::optional<QString> path = ui_.chooseFile(request);
    if (!path) {
        return false;
    }
    return openPath(*path);
}

bool DocumentLifecycle::openPath(const QString& path) {
    openCancelled_ = false;
    if (!saveModified()) {
        return false;
    }
    if (!progress_) {
        return finish(openProjectFile(doc_, path), path);
    }
    ProjectContents contents;
    bool cancelled = false;
    const QString error =
        readProjectInBackground(path, contents, *progress_->createProgress(), &cancelled);
    if (cancelled) {
        openCancelled_ = true;
        return false;
    }
    if (!error.isEmpty()) {
        doc_.onNewDocument();
        return finish(error, path);
    }
    installProjectContents(doc_, std::move(contents), path);
    return finish({}, path);
}

bool DocumentLifecycle::save() {
    if (doc_.pathName().isEmpty()) {
        return saveAs();
    }
    return saveTo(doc_.pathName());
}

bool DocumentLifecycle::saveAs() {
    FileDialogRequest request;
    request.open = false;
    // An untitled project is offered under its title, in the folder of the last project.
    request.initialPath =
        doc_.pathName().isEmpty()
            ? QDir::toNativeSeparators(
                  QDir(startFolder_).filePath(doc_.title() + u'.' + QString::fromUtf16(kExtension)))
            : doc_.pathName();
    request.defaultExtension = QString::fromUtf16(kExtension);
    request.filter = translated(kFilter);
    request.title = tr("Save As");
    const std::optional<QString> chosen = ui_.chooseFile(request);
    if (!chosen) {
        return false;
    }
    QString path = *chosen;
    if (QFileInfo(path).suffix().isEmpty()) {
        if (!path.endsWith(u'.')) {
            path += u'.';
        }
        path += QString::fromUtf16(kExtension);
    }
    return saveTo(path);
}

bool DocumentLifecycle::saveTo(const QString& path) {
    return finish(saveProjectFile(doc_, path), path);
}

bool DocumentLifecycle::finish(const QString& error, const QString& path) {
    if (!error.isEmpty()) {
        ui_.showMessage(error);
        return false;
    }
    startFolder_ = QFileInfo(path).absolutePath();
    if (recent_) {
        recent_(path);
    }
    return true;
}

}  // namespace zantry

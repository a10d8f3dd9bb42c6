/*
 * Carries out the new, open and save commands on one document, with questions, file choosers and
 * error messages going through the interaction object. Replacing the document first passes through
 * SaveModified, where false means the caller must stop and leave the document as it is. A
 * successful open or save passes its path to the recent-file callback when one is set.
 */
#include "app/DocumentLifecycle.h"

#include <QFileInfo>

#include "app/Interaction.h"
#include "core/ProjectFile.h"
#include "core/ZantryDoc.h"

namespace zantry {

bool DocumentLifecycle::SaveModified() {
    if (!doc_.isModified()) {
        return true;
    }
    switch (ui_.askYesNoCancel(QStringLiteral("Save changes to %1?").arg(doc_.title()))) {
        case Answer::Yes:
            // Yes lets the caller go on only if the save succeeds; a cancelled Save As or a failed
            // write also returns false, so the edits are not discarded.
            return Save();
        case Answer::No:
            return true;
        case Answer::Cancel:
            break;
    }
    return false;
}

bool DocumentLifecycle::New() {
    if (!SaveModified()) {
        return false;
    }
    doc_.OnNewDocument();
    return true;
}

bool DocumentLifecycle::Open() {
    FileDialogRequest request;
    request.open = true;
    request.defaultExtension = QString::fromUtf16(kExtension);
    request.filter = QString::fromUtf16(kFilter);
    request.title = QStringLiteral("Open");
    const std::optional<QString> path = ui_.chooseFile(request);
    if (!path) {
        return false;
    }
    // The file is chosen before the question about unsaved changes, so cancelling the chooser asks
    // nothing further.
    return OpenPath(*path);
}

bool DocumentLifecycle::OpenPath(const QString& path) {
    if (!SaveModified()) {
        return false;
    }
    const QString error = OpenProjectFile(doc_, path);
    if (!error.isEmpty()) {
        ui_.showMessage(error);
        return false;
    }
    if (recent_) {
        recent_(path);
    }
    return true;
}

bool DocumentLifecycle::Save() {
    if (doc_.pathName().isEmpty()) {
        return SaveAs();
    }
    return saveTo(doc_.pathName());
}

bool DocumentLifecycle::SaveAs() {
    FileDialogRequest request;
    request.open = false;
    request.initialPath = doc_.pathName().isEmpty() ? doc_.title() : doc_.pathName();
    request.defaultExtension = QString::fromUtf16(kExtension);
    request.filter = QString::fromUtf16(kFilter);
    request.title = QStringLiteral("Save As");
    const std::optional<QString> chosen = ui_.chooseFile(request);
    if (!chosen) {
        return false;
    }
    QString path = *chosen;
    // A name without a suffix gets the project extension: "list" gains a dot and the extension,
    // "list." only the extension, and "list.txt" stays as typed.
    if (QFileInfo(path).suffix().isEmpty()) {
        if (!path.endsWith(u'.')) {
            path += u'.';
        }
        path += QString::fromUtf16(kExtension);
    }
    return saveTo(path);
}

bool DocumentLifecycle::saveTo(const QString& path) {
    const QString error = SaveProjectFile(doc_, path);
    if (!error.isEmpty()) {
        ui_.showMessage(error);
        return false;
    }
    if (recent_) {
        recent_(path);
    }
    return true;
}

}  // namespace zantry

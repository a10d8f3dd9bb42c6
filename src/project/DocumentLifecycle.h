#pragma once

#include <QString>

#include <functional>

#include "core/Translation.h"

namespace zantry {

class ProjectDocument;
class Interaction;
class ProgressFactory;

// New, Open, Save and Save As of the one project, with the save prompt whenever the project
// would be replaced. Failures are shown through the Interaction seam with their exact texts.
class DocumentLifecycle {
    Q_DECLARE_TR_FUNCTIONS(DocumentLifecycle)

public:
    static constexpr const char* kFilter =
        ZANTRY_TR_NOOP("Zantry Files (*.zntl)|*.zntl|All Files (*.*)|*.*||");
    static constexpr const char16_t* kExtension = u"zntl";

    DocumentLifecycle(ProjectDocument& doc, Interaction& ui);

    // Told of every project opened or saved successfully (the recent-file list).
    void setRecentFileSink(std::function<void(const QString&)> sink) { recent_ = std::move(sink); }
    // With a progress factory, a project is read on a worker thread behind a progress window and
    // Cancel keeps the project that was open; without one it is read in place.
    void setProgressFactory(ProgressFactory* progress) { progress_ = progress; }
    // The folder Open and Save As start in until a project is opened or saved (at first the
    // user's home folder); the window passes the folder of the most recent project.
    void setStartFolder(const QString& folder);

    // Asks "Save changes to %1?" when the project is modified. Yes saves it; false when the user
    // cancelled or the save failed, and the project must then stay.
    bool saveModified();
    // A new, empty project (its first list arrives with the posted EnsureList).
    bool newDocument();
    // Lets the user choose a project file and opens it.
    bool open();
    // Opens a named project (a recent file, the command line, a dropped file). A file that
    // fails to open is reported and leaves a new project behind; a cancelled read leaves the
    // project as it was and returns false.
    bool openPath(const QString& path);
    // Whether the last openPath() ended in Cancel rather than in a failure.
    bool openCancelled() const { return openCancelled_; }
    bool save();
    bool saveAs();

private:
    bool saveTo(const QString& path);
    // Shows the failure of an open or save, or tells the recent-file list of its success.
    bool finish(const QString& error, const QString& path);

    ProjectDocument& doc_;
    Interaction& ui_;
    std::function<void(const QString&)> recent_;
    ProgressFactory* progress_ = nullptr;
    bool openCancelled_ = false;
    QString startFolder_;
};

}  // namespace zantry

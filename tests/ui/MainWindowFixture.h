#pragma once

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

#include "app/MemorySettingsStore.h"
#include "app/RecentFileList.h"
#include "core/ProjectDocument.h"
#include "support/ScriptedInteraction.h"
#include "ui/MainWindow.h"
#include "ui/ScriptedDialogs.h"

namespace zantry::testing {

// The main window over a fresh project, with an in-memory settings store, scripted answers and
// dialogs, and a throwaway data directory.
struct MainWindowFixture {
    explicit MainWindowFixture(bool restoreBars = true) {
        frame = std::make_unique<MainWindow>(
            MainWindowServices{doc, settings, ui, dialogs, recent, restoreBars});
        frame->layer().setDataDirectoryOverride(dataDir.path() + QLatin1Char('/'));
    }
    void startNew() {
        frame->lifecycle().newDocument();
        frame->settle();
        frame->show();
        QApplication::processEvents();
    }
    QString dataPath(const QString& name) const { return dataDir.filePath(name); }

    ProjectDocument doc;
    MemorySettingsStore settings;
    ScriptedInteraction ui;
    ScriptedDialogs dialogs;
    RecentFileList recent;
    QTemporaryDir dataDir;
    std::unique_ptr<MainWindow> frame;
};

}  // namespace zantry::testing

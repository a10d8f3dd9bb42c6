#pragma once

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

#include "app/MemorySettingsStore.h"
#include "app/RecentFileList.h"
#include "project/ProjectDocument.h"
#include "support/ScriptedInteraction.h"
#include "ui/ActionManager.h"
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
    // Chooses a command as the user does, through its action, so that the action's enabling and
    // the window's guard against a command already running stay on the way.
    void choose(CommandId id) {
        QAction* action = frame->actions()->action(id);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled()) << "command " << static_cast<int>(id) << " is disabled";
        action->trigger();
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

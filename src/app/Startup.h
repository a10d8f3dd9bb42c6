#pragma once

#include <QString>

#include <functional>

#include "app/CommandLineOptions.h"
#include "app/RecentFileList.h"
#include "app/SettingsStore.h"

namespace zantry {

// What start-up asks of the desktop program. newDocument and openDocument run after the
// document and the main window exist; a false result ends the program.
struct StartupCallbacks {
    std::function<bool()> newDocument;
    std::function<bool(const QString& path)> openDocument;
    // Shows the main window once the first project is in place; may be empty.
    std::function<void()> showMainWindow;
    // Opens `path` as if it had been chosen from the recent-file list.
    std::function<void(const QString& path)> reopenRecent;
    // Runs first, and only when no start-up has been counted in the store yet: the place where
    // new settings take values that an older store, reading its defaults, must not get. May be
    // empty.
    std::function<void()> newSettings = {};
};

// The parts of start-up and exit that involve settings and the command line, in their order:
// give new settings their values, load the recent-file list, open the named project or a new one,
// show the window, reopen the most recent project, count the run; at exit, write the recent-file
// list back.
class StartupSequence {
public:
    StartupSequence(SettingsStore& settings, CommandLineOptions options);

    // False when the first project could not be created or opened; the program then ends.
    bool run(const StartupCallbacks& callbacks);
    void finish();

    const CommandLineOptions& options() const { return options_; }
    // The number of earlier starts; 0 on the first run.
    qint32 runCount() const { return runCount_; }
    RecentFileList& recentFiles() { return recentFiles_; }

private:
    bool shouldReopenLast() const;

    SettingsStore& settings_;
    CommandLineOptions options_;
    RecentFileList recentFiles_;
    qint32 runCount_ = 0;
};

}  // namespace zantry

#include "ui/Application.h"

#include <QTimer>

#include "app/CommandLineOptions.h"
#include "app/QSettingsStore.h"
#include "app/Startup.h"
#include "project/ProjectDocument.h"
#include "ui/CommandIcons.h"
#include "ui/DialogRunner.h"
#include "ui/MainWindow.h"
#include "ui/WidgetInteraction.h"
#include "words/DictionarySettings.h"
#include "words/SplitOptions.h"

namespace zantry {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setOrganizationName(kCompanyKey.toString());
    setApplicationName(kApplicationTitle.toString());
    setApplicationDisplayName(QStringLiteral("Zantry"));
    setDesktopFileName(QStringLiteral("zantry"));
    setWindowIcon(applicationIcon());
}

int Application::run() {
    const CommandLineOptions options = parseCommandLine(arguments().mid(1));
    QSettingsStore settings;
    StartupSequence startup(settings, options);
    ProjectDocument doc;
    WidgetInteraction interaction;
    DialogRunner dialogs;
    MainWindow frame({doc, settings, interaction, dialogs, startup.recentFiles(),
                      !options.noCommandBars, !options.noPaneLayout, startup.runCount() == 0});
    interaction.setWindow(&frame);
    // The word lists are filled once the event loop runs, so the window shows without waiting
    // for them; every command arrives through that loop, after them. A dictionary pane shown
    // from the last run is drawn again with them.
    QTimer::singleShot(0, &frame, [&doc, &settings, &frame] {
        loadDictionaries(doc.dictionary(), settings);
        frame.layer().refreshViews();
    });

    StartupCallbacks callbacks;
    callbacks.newDocument = [&frame] {
        const bool ok = frame.lifecycle().newDocument();
        frame.settle();
        return ok;
    };
    // A named project is read behind a progress window over the shown window; cancelling that
    // read starts with a new project instead.
    callbacks.openDocument = [&frame, &callbacks](const QString& path) {
        frame.show();
        return frame.openProject(path) ||
               (frame.lifecycle().openCancelled() && callbacks.newDocument());
    };
    callbacks.showMainWindow = [&frame] { frame.show(); };
    callbacks.reopenRecent = [&frame](const QString& path) { frame.openProject(path); };
    callbacks.newSettings = [&settings] { SplitOptions::setNewSettingsMode(settings); };
    if (!startup.run(callbacks)) {
        return 1;
    }
    frame.refreshRecentFiles();
    const int code = exec();
    startup.finish();
    settings.sync();
    return code;
}

}  // namespace zantry

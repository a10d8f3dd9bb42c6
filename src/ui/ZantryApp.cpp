/*
 * Sets the application's identity, then builds document, services and main window, lets the
 * startup sequence drive the window through callbacks, and runs the event loop until exit.
 */
#include "ui/ZantryApp.h"

#include "app/CommandLineOptions.h"
#include "app/QSettingsStore.h"
#include "app/Startup.h"
#include "core/ZantryDoc.h"
#include "ui/CommandIcons.h"
#include "ui/DialogRunner.h"
#include "ui/MainFrame.h"
#include "ui/WidgetInteraction.h"

namespace zantry {

CZantryApp::CZantryApp(int& argc, char** argv) : QApplication(argc, argv) {
    setOrganizationName(kCompanyKey.toString());
    setApplicationName(kApplicationTitle.toString());
    setApplicationDisplayName(QStringLiteral("Zantry"));
    setDesktopFileName(QStringLiteral("zantry"));
    setWindowIcon(ApplicationIcon());
}

int CZantryApp::run() {
    // These locals are destroyed in reverse order, so the frame goes before the document, settings
    // and dialogs it was given.
    const CommandLineOptions options = ParseCommandLine(arguments().mid(1));
    QSettingsStore settings;
    StartupSequence startup(settings, options);
    CZantryDoc doc;
    WidgetInteraction interaction;
    DialogRunner dialogs;
    CMainFrame frame(
        {doc, settings, interaction, dialogs, startup.recentFiles(), !options.noCommandBars});
    // The frame needs the interaction when it is built, so the interaction learns its parent
    // window only afterwards.
    interaction.setWindow(&frame);

    StartupCallbacks callbacks;
    callbacks.newDocument = [&frame] {
        const bool ok = frame.lifecycle().New();
        frame.settle();
        return ok;
    };
    callbacks.openDocument = [&frame](const QString& path) { return frame.openProject(path); };
    callbacks.showMainWindow = [&frame] { frame.show(); };
    callbacks.reopenRecent = [&frame](const QString& path) { frame.openProject(path); };
    // A failed startup ends with exit code 1, without entering the event loop or calling finish.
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

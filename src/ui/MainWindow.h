#pragma once

#include <QMainWindow>

#include <memory>

#include "commands/CommandLayer.h"
#include "commands/CommandRegistry.h"
#include "commands/ListViewState.h"
#include "commands/ui/ProgressDialog.h"
#include "filter/FilterSettings.h"
#include "filter/PostFilter.h"
#include "project/DocumentLifecycle.h"
#include "ui/UiServices.h"

class QStackedWidget;

namespace zantry {

class ActionManager;
class MainStatusBar;
class ListTabs;
class ClientSplitter;
class CommandBars;
class DialogRunner;
class DictionaryView;
class RecentFileList;
class SkinManager;
class ThemeEngine;
class TrayIcon;
class WordsCommands;

// What the main window is given: the one document, the settings store, the faces of the core's
// questions and dialogs, and the recent-file list the application keeps.
struct MainWindowServices {
    ProjectDocument& doc;
    SettingsStore& settings;
    Interaction& interaction;
    DialogRunner& dialogs;
    RecentFileList& recentFiles;
    // False with the start-up options that keep the default bars.
    bool restoreCommandBars = true;
    // False with the start-up options that keep the default pane layout.
    bool restorePaneLayout = true;
    // The program's first run ever, when the dictionary view gives itself its first colours.
    bool firstRun = false;
};

// The main window: it owns the command layer, the filter values and the command bars, mirrors
// the layer's tabs with the list views, and routes every command to the feature that registered
// it or to the command layer.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(MainWindowServices services, QWidget* parent = nullptr);
    ~MainWindow() override;

    CommandLayer& layer() { return layer_; }
    DocumentLifecycle& lifecycle() { return lifecycle_; }
    ListTabs* zantryView() const { return view_; }
    MainStatusBar* statusPanes() const { return status_; }
    CommandBars* commandBars() const { return bars_; }
    ActionManager* actions() const { return actions_; }
    FilterSettings& filterSettings() { return filterSettings_; }
    PostFilterOptions& postFilterOptions() { return postFilter_; }
    WordsCommands* words() const { return words_; }
    ThemeEngine* themeEngine() const { return theme_; }
    SkinManager* skin() const { return skin_.get(); }
    TrayIcon* trayIcon() const { return tray_; }

    ClientSplitter* clientSplitter() const { return splitter_; }
    // The full-size dictionary view, once the ribbon's "Dictionaries" tab has shown it.
    DictionaryView* dictionaryView() const { return dictionaryView_; }
    bool isDictionaryViewShown() const;

    // The ribbon in place of the menu bar and toolbars, or back, at once; the choice is stored
    // in "Use Ribbon" for the next start.
    void setRibbonMode(bool on);
    bool ribbonMode() const;

    // Carries out a command as if it was chosen from a menu.
    void runCommand(CommandId id);
    // Opens a project (the command line, a recent file, a dropped file).
    bool openProject(const QString& path);
    // Imports a dropped zone file (or another gzip'd list) into the active list, as the local
    // import does.
    void importDroppedFile(const QString& path);
    // Runs the commands the document posted and brings the window up to date.
    void settle();
    void refreshRecentFiles();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void registerHandlers();
    void registerFrameHandlers();
    void loadSkin();
    void sendToTray();
    void restoreFromTray();
    // While the dictionary view is shown, the list commands it shares act on it.
    void shareWithDictionaryView(CommandId id, void (*run)(DictionaryView&));
    void applyRibbonMode(bool on);
    void showDictionaryView(bool shown);
    void showDictionaryCounts();
    void followThemeInDictionaryView();
    // Puts the dictionary pane where the last run left it, once it exists.
    void placePane();
    void writeSettings();
    void updateTitle();

    MainWindowServices services_;
    ProgressDialogFactory progress_;
    NoListViews noViews_;
    MainStatusBar* status_;
    CommandLayer layer_;
    DocumentLifecycle lifecycle_;
    FilterSettings filterSettings_;
    PostFilterOptions postFilter_;
    UiServices uiServices_;
    CommandRegistry registry_;
    ListTabs* view_ = nullptr;
    ActionManager* actions_ = nullptr;
    CommandBars* bars_ = nullptr;
    WordsCommands* words_ = nullptr;
    ThemeEngine* theme_ = nullptr;
    std::unique_ptr<SkinManager> skin_;
    TrayIcon* tray_ = nullptr;
    ClientSplitter* splitter_ = nullptr;
    QStackedWidget* client_ = nullptr;
    DictionaryView* dictionaryView_ = nullptr;
    bool panePlaced_ = false;
    bool running_ = false;
    // Exit chosen while its command ran: the window closes once the command has ended.
    bool exitRequested_ = false;
};

}  // namespace zantry

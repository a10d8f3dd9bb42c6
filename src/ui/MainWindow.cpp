#include "ui/MainWindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>

#include <new>

#include "app/OpenUrl.h"
#include "app/RecentFileList.h"
#include "app/Setting.h"
#include "app/WebSite.h"
#include "commands/CommandTable.h"
#include "export/ui/ExportCommandHandlers.h"
#include "filter/ui/FilterCommandHandlers.h"
#include "import/run/TextImportRun.h"
#include "import/ui/ImportCommandHandlers.h"
#include "import/ui/SingleRowEntryDialog.h"
#include "misspell/ui/MisspellCommandHandlers.h"
#include "project/ProjectDocument.h"
#include "ui/AboutDialog.h"
#include "ui/ActionManager.h"
#include "ui/BusyCursor.h"
#include "ui/ClientSplitter.h"
#include "ui/CommandBarLayout.h"
#include "ui/CommandBars.h"
#include "ui/CommandIcons.h"
#include "ui/DialogRunner.h"
#include "ui/DomainListView.h"
#include "ui/ListTabs.h"
#include "ui/MainStatusBar.h"
#include "ui/PaneLayout.h"
#include "ui/TrayIcon.h"
#include "ui/WindowPlacement.h"
#include "ui/ribbon/RibbonBar.h"
#include "ui/skin/ColorSchemeDialog.h"
#include "ui/skin/SkinManager.h"
#include "ui/theme/ThemeEngine.h"
#include "watch/ui/WatchCommandHandlers.h"
#include "words/ui/DictionaryDock.h"
#include "words/ui/DictionaryList.h"
#include "words/ui/DictionaryView.h"
#include "words/ui/WordsCommands.h"
#include "zone/run/ZoneImportRun.h"
#include "zone/ui/ZoneCommandHandlers.h"

namespace zantry {

namespace {
// Where the window's placement is kept, as resizable dialogs keep theirs.
const QString kPlacementSection = QStringLiteral("Main Window");
// The constructor reads this once, and setRibbonMode writes it at each switch, so writeSettings
// need not store it. Without a stored value the window starts without the ribbon.
constexpr Setting<bool> kUseRibbonSetting{kSettingsSection, u"Use Ribbon", false};

// The pages of the web site that the frame's commands open.
constexpr std::pair<CommandId, QStringView> kWebCommands[] = {
    {CommandId::HomePage, webpage::kHome},         {CommandId::KnowledgeBase, webpage::kDocs},
    {CommandId::Extras, webpage::kExtras},         {CommandId::Share, webpage::kShare},
    {CommandId::FacebookPage, webpage::kFacebook}, {CommandId::TwitterFollow, webpage::kTwitter},
    {CommandId::RssFeeds, webpage::kRss},          {CommandId::SpecialOffers, webpage::kMore},
    {CommandId::LogoPane, webpage::kStatusPane},
};
// The client area's splitter, named for its sections "Client Area-Row" and "Client Area-Column".
const QString kClientSplitterName = QStringLiteral("Client Area");
}  // namespace

MainWindow::MainWindow(MainWindowServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(services),
      progress_(this),
      status_(new MainStatusBar(this)),
      layer_(services.doc, services.settings,
             {services.interaction, progress_, noViews_, *status_}),
      lifecycle_(services.doc, services.interaction),
      filterSettings_(loadFilterSettings(services.settings)),
      postFilter_(loadPostFilterOptions(services.settings)),
      uiServices_{layer_, services.dialogs, this, filterSettings_, postFilter_} {
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowIcon(applicationIcon());
    resize(1100, 720);
    setAcceptDrops(true);
    setStatusBar(status_);
    connect(status_, &MainStatusBar::logoClicked, this,
            [this] { runCommand(CommandId::LogoPane); });
    theme_ = new ThemeEngine(services_.settings, desktopIsDark(), this);

    view_ = new ListTabs(layer_, this);
    view_->setDialogRunner(&services_.dialogs);
    layer_.setViewState(*view_);
    // The domain lists, or the dictionary view while the ribbon's "Dictionaries" tab is selected.
    client_ = new QStackedWidget(this);
    client_->addWidget(view_);
    splitter_ = new ClientSplitter(kClientSplitterName, this);
    splitter_->addRow(client_);
    setCentralWidget(splitter_);
    connect(&layer_, &CommandLayer::tabsChanged, this,
            [this] { view_->syncTabs(layer_.tabs().names()); });
    connect(&layer_, &CommandLayer::currentTabChanged, view_, &ListTabs::selectTab);
    connect(&layer_, &CommandLayer::viewsChanged, view_, &ListTabs::refreshViews);
    connect(&layer_, &CommandLayer::entriesMoved, view_, &ListTabs::clearSelection);
    connect(&layer_, &CommandLayer::tableFontChanged, view_, &ListTabs::applyTableFont);
    connect(view_, &ListTabs::tabSelected, &layer_, &CommandLayer::selectTab);
    connect(view_, &ListTabs::selectionChanged, &layer_, &CommandLayer::updateStatusCounts);
    connect(view_, &ListTabs::commandRequested, this, &MainWindow::runCommand);
    view_->setFindTextAsker(
        [this] { return SingleRowEntryDialog::ask(services_.dialogs, services_.settings, this); });

    if (const QString last = services_.recentFiles.first(); !last.isEmpty()) {
        lifecycle_.setStartFolder(QFileInfo(last).absolutePath());
    }
    lifecycle_.setProgressFactory(&progress_);
    lifecycle_.setRecentFileSink([this](const QString& path) {
        services_.recentFiles.add(path);
        refreshRecentFiles();
    });
    registerHandlers();

    actions_ = new ActionManager(*this, registry_, layer_);
    connect(actions_, &ActionManager::triggered, this, &MainWindow::runCommand);
    // The states follow the layer by themselves; what the user does in the views is told here.
    connect(view_, &ListTabs::tabSelected, actions_, &ActionManager::updateStates);
    connect(view_, &ListTabs::selectionChanged, actions_, &ActionManager::updateStates);
    view_->setActions(actions_);
    bars_ = new CommandBars(*this, services_.settings, *actions_);
    connect(bars_, &CommandBars::recentFileChosen, this, &MainWindow::openProject);
    if (services_.restoreCommandBars) {
        bars_->restoreState();
    }
    if (!services_.restoreCommandBars && kUseRibbonSetting.get(services_.settings)) {
        // Starting with the default bars is also the way back from the ribbon to the menu bar,
        // should the ribbon ever be out of the user's reach.
        kUseRibbonSetting.set(services_.settings, false);
    }
    applyRibbonMode(kUseRibbonSetting.get(services_.settings));
    splitter_->restoreSizes(services_.settings);
    words_->restorePane();
    // The themes show as one choice among eight.
    auto* themeGroup = new QActionGroup(this);
    for (const Theme& theme : themes()) {
        if (QAction* a = actions_->action(theme.id)) {
            themeGroup->addAction(a);
        }
    }
    tray_ = new TrayIcon(actions_->action(CommandId::RestoreWindow),
                         actions_->action(CommandId::TrayExit), this);
    connect(theme_, &ThemeEngine::applied, this, [this] {
        bars_->setSmallIconSize(theme_->iconSize());
        bars_->setOverflowColor(QApplication::palette().color(QPalette::ButtonText));
        followThemeInDictionaryView();
        RibbonBar::setSmallIconSize(theme_->iconSize());
        actions_->updateStates();
    });
    theme_->applyStored();
    // The skin waits for the event loop, by when the data directory in use is settled.
    QTimer::singleShot(0, this, &MainWindow::loadSkin);
    placePane();
    // The size, place and maximised state the window had when it last closed.
    restoreWindowPlacement(*this, services_.settings, kPlacementSection);
    refreshRecentFiles();
    updateTitle();
}

MainWindow::~MainWindow() {
    // The views go before the layer they were told about.
    layer_.disconnect(this);
    layer_.disconnect(view_);
    // From here on noViews_ answers the layer's questions again, so the layer holds no reference
    // to the tabs while the window is taken apart.
    layer_.setViewState(noViews_);
}

void MainWindow::registerHandlers() {
    registry_.add(CommandId::New, {[this] { lifecycle_.newDocument(); }, {}, {}});
    registry_.add(CommandId::Open, {[this] { lifecycle_.open(); }, {}, {}});
    registry_.add(CommandId::Save, {[this] { lifecycle_.save(); }, {}, {}});
    registry_.add(CommandId::SaveAs, {[this] { lifecycle_.saveAs(); }, {}, {}});
    // A close asked for inside a command would be refused by closeEvent, so it waits for the
    // command to end.
    registry_.add(CommandId::Exit, {[this] { exitRequested_ = true; }, {}, {}});
    registry_.add(CommandId::About, {[this] {
                                         AboutDialog about(this);
                                         services_.dialogs.run(about);
                                     },
                                     {},
                                     {}});
    registerFrameHandlers();
    registry_.add(CommandId::ToolbarLabels,
                  {[this] { bars_->setToolbarLabels(!bars_->toolbarLabels()); },
                   {},
                   [this] { return bars_ && bars_->toolbarLabels(); }});
    registry_.add(CommandId::LargeButtons,
                  {[this] { bars_->setLargeButtons(!bars_->largeButtons()); },
                   {},
                   [this] { return bars_ && bars_->largeButtons(); }});
    layer_.registerHandlers(registry_);
    // Removing duplicates sorts the whole list and reports no progress, like the sorts.
    registry_.add(CommandId::RemoveDuplicates, {[this] {
                                                    const BusyCursor busy;
                                                    layer_.execute(CommandId::RemoveDuplicates);
                                                },
                                                {},
                                                {}});
    view_->registerHandlers(registry_);
    registerImportCommands(registry_, uiServices_);
    registerFilterCommands(registry_, uiServices_);
    registerMisspellCommands(registry_, uiServices_);
    registerWatchCommands(registry_, uiServices_);
    registerExportCommands(registry_, uiServices_);
    registerZoneCommands(registry_, uiServices_);
    words_ = new WordsCommands(uiServices_, services_.settings, this);
    words_->registerHandlers(registry_);
    connect(words_, &WordsCommands::commandRequested, this, &MainWindow::runCommand);
    shareWithDictionaryView(CommandId::Find, [](DictionaryView& v) { v.list()->find(); });
    shareWithDictionaryView(CommandId::CopySelection,
                            [](DictionaryView& v) { v.list()->copyRows(true); });
    shareWithDictionaryView(CommandId::CopyAllRows,
                            [](DictionaryView& v) { v.list()->copyRows(false); });
}

// Puts one command in front of two views. The existing handler is copied and the id registered
// again with a wrapper, which picks the dictionary view or the lists each time it is run or asked.
// With no existing handler nothing is registered.
void MainWindow::shareWithDictionaryView(CommandId id, void (*run)(DictionaryView&)) {
    const CommandRegistry::Handler* own = registry_.find(id);
    if (!own) {
        return;
    }
    // A copy is needed because own points into the registry, where the next call puts the wrapper
    // under the same id.
    CommandRegistry::Handler lists = *own;
    registry_.add(id, {[this, lists, run] {
                           if (isDictionaryViewShown()) {
                               run(*dictionaryView_);
                           } else {
                               lists.run();
                           }
                       },
                       [this, lists, id] {
                           // In the dictionary view the command is enabled whatever the lists
                           // hold, so Find works there even when no list has any rows.
                           if (isDictionaryViewShown()) {
                               return true;
                           }
                           // The wrapper always has an enable test, so it must itself fall back to
                           // the layer when the wrapped handler had none; otherwise the layer's
                           // rule would be lost.
                           return lists.enabled ? lists.enabled() : layer_.isEnabled(id);
                       },
                       lists.checked});
}

bool MainWindow::ribbonMode() const {
    return bars_->ribbonMode();
}

// The way in for a change by the user: it applies the mode and stores it at once, so the choice
// does not depend on how the program ends.
void MainWindow::setRibbonMode(bool on) {
    applyRibbonMode(on);
    kUseRibbonSetting.set(services_.settings, on);
}

// Switches the bars first, then asks for the ribbon, which is null when there is none. The client
// area has to follow either way, since the ribbon's selected tab decides between lists and
// dictionary.
void MainWindow::applyRibbonMode(bool on) {
    bars_->setRibbonMode(on);
    if (RibbonBar* ribbon = bars_->ribbon()) {
        connect(ribbon, &RibbonBar::currentViewChanged, this, [this](RibbonTabView view) {
            showDictionaryView(view == RibbonTabView::Dictionary);
        });
        // The signal reports only later changes, so the tab selected at this moment is followed by
        // hand.
        showDictionaryView(ribbon->currentView() == RibbonTabView::Dictionary);
    } else {
        // Without the ribbon's tab there is no way back from the dictionary view.
        showDictionaryView(false);
    }
}

// The dictionary view is null until first shown, and later it stays in the stack behind the lists,
// so its existence alone does not mean it is visible.
bool MainWindow::isDictionaryViewShown() const {
    return dictionaryView_ && client_->currentWidget() == dictionaryView_;
}

void MainWindow::showDictionaryView(bool shown) {
    if (shown && !dictionaryView_) {
        dictionaryView_ =
            new DictionaryView({services_.settings, layer_.interaction(), layer_.progressFactory()},
                               services_.doc.dictionary(), services_.firstRun, client_);
        DictionaryList* list = dictionaryView_->list();
        followThemeInDictionaryView();
        list->setFindTextAsker([this] {
            return SingleRowEntryDialog::ask(services_.dialogs, services_.settings, this);
        });
        connect(&layer_, &CommandLayer::viewsChanged, list, &DictionaryList::refresh);
        connect(&layer_, &CommandLayer::tableFontChanged, dictionaryView_,
                &DictionaryView::applyTableFont);
        connect(list, &TableView::selectionChangedByUser, this, [this] {
            if (isDictionaryViewShown()) {
                showDictionaryCounts();
            }
        });
        client_->addWidget(dictionaryView_);
    }
    if (shown) {
        dictionaryView_->list()->refresh();
        client_->setCurrentWidget(dictionaryView_);
        showDictionaryCounts();
    } else {
        client_->setCurrentWidget(view_);
        layer_.updateStatusCounts();
    }
    if (actions_) {
        actions_->updateStates();
    }
}

void MainWindow::followThemeInDictionaryView() {
    // The view's own cream rows would be a light island in a dark theme: there it takes the
    // theme's colours, and its stored ones again in a light theme.
    if (dictionaryView_) {
        const bool dark = QApplication::palette().color(QPalette::Window).lightnessF() < 0.5;
        dictionaryView_->list()->setThemeColors(dark);
    }
}

void MainWindow::showDictionaryCounts() {
    // The counts are those of the view in sight, not of the lists it hides.
    const DictionaryList* list = dictionaryView_->list();
    status_->setTotalText(tr("Total: %1").arg(list->rowCount()));
    status_->setSelectedText(tr("Selected: %1").arg(list->selectedCount()));
}

// Restores the dock layout once, when the pane first exists. It is called at construction and
// after each command that ends normally: calls before the pane is made return at once, and after
// the first placing panePlaced_ stops the rest, so a pane the user has moved stays put.
void MainWindow::placePane() {
    DictionaryDock* pane = words_->pane();
    if (panePlaced_ || !pane) {
        return;
    }
    panePlaced_ = true;
    if (services_.restorePaneLayout) {
        restorePaneLayout(*this, *pane, services_.settings);
    }
}

void MainWindow::registerFrameHandlers() {
    // The id is copied, as the handlers outlive the loop. Each theme's check mark compares its id
    // with the engine's current theme, so it follows changes made elsewhere too.
    for (const Theme& theme : themes()) {
        const CommandId id = theme.id;
        registry_.add(id, {[this, id] { theme_->setTheme(id); },
                           {},
                           [this, id] { return theme_->theme().id == id; }});
    }
    registry_.add(CommandId::Themes,
                  {[this] {
                       // The dialog is given *skin_, so the manager must exist even if this
                       // command comes before the load queued by the constructor.
                       loadSkin();
                       ColorSchemeDialog dialog(
                           {*skin_, *bars_, services_.settings, services_.interaction, ribbonMode(),
                            [this](bool on) { setRibbonMode(on); }},
                           this);
                       services_.dialogs.run(dialog);
                   },
                   {},
                   {}});
    // One handler per table row, with its page captured by value; adding a row is enough to make
    // another command open a page.
    for (const auto& [id, page] : kWebCommands) {
        registry_.add(id,
                      {[this, page] { openUrl(services_.interaction, webPageUrl(page)); }, {}, {}});
    }
    // Without a tray nothing could bring a hidden window back.
    registry_.add(CommandId::SendToTray,
                  {[this] { sendToTray(); }, [] { return TrayIcon::isAvailable(); }, {}});
    registry_.add(CommandId::RestoreWindow, {[this] { restoreFromTray(); }, {}, {}});
    // The window comes back first, so that a question about unsaved changes is seen.
    registry_.add(CommandId::TrayExit, {[this] {
                                            // Only asks for the exit; runCommand closes the window
                                            // after this handler has returned and running_ is
                                            // false again.
                                            restoreFromTray();
                                            exitRequested_ = true;
                                        },
                                        {},
                                        {}});
}

// Has an effect on the first call only, so the queued call and the theme dialog can both make it
// in either order. The data directory is the one the layer reports at that moment.
void MainWindow::loadSkin() {
    if (!skin_) {
        skin_ = std::make_unique<SkinManager>(services_.settings, *theme_, layer_.dataDirectory());
        skin_->load();
    }
}

void MainWindow::sendToTray() {
    if (!TrayIcon::isAvailable()) {
        return;
    }
    // The icon appears before the window goes, so the user is not left without a way back.
    tray_->show();
    hide();
}

// Showing alone may leave the window behind others, so it is also raised and activated. The icon
// goes last, once the window is back.
void MainWindow::restoreFromTray() {
    show();
    raise();
    activateWindow();
    tray_->hide();
}

void MainWindow::runCommand(CommandId id) {
    // A command never starts inside another one (a shortcut pressed while a dialog's own event
    // loop runs); the progress window keeps the frame disabled for the same reason.
    const CommandRegistry::Handler* handler = registry_.find(id);
    // An unknown id, a disabled action and a call made during another command all end here without
    // a message or any change of state.
    if (running_ || !handler || !actions_->isEnabled(id)) {
        return;
    }
    running_ = true;
    actions_->setBusy(true);
    try {
        handler->run();
        // The dictionary pane is made the first time it is shown.
        placePane();
    } catch (const std::bad_alloc&) {
        // Running out of memory ends the command, not the program with the user's unsaved lists.
        services_.interaction.showMessage(
            tr("There is not enough memory to finish this operation."));
    }
    // Reached after running out of memory too, since the catch above falls through. Both marks are
    // cleared before settling, so the states are worked out for an idle window.
    running_ = false;
    actions_->setBusy(false);
    settle();
    // With running_ now false, closeEvent goes on to ask about unsaved changes. The request is
    // cleared before the close: if the user cancels, the next command must not close the window.
    if (exitRequested_) {
        exitRequested_ = false;
        close();
    }
}

// Posted work comes first because it may still change the document, and the title and action
// states should show the outcome.
void MainWindow::settle() {
    layer_.runPosted();
    updateTitle();
    actions_->updateStates();
}

// Opens a path from the recent list or a drop, outside runCommand, so it guards and settles by
// itself. The rollback puts the earlier value of running_ back on leaving, even if the read
// throws.
bool MainWindow::openProject(const QString& path) {
    // The window answers while a project is read; it must not close under the read.
    const QScopedValueRollback busy(running_, true);
    const bool ok = lifecycle_.openPath(path);
    // A failed file that still exists keeps its recent entry; only a path that has vanished is
    // dropped from the list.
    if (!ok && !QFileInfo::exists(path)) {
        services_.recentFiles.remove(path);
        refreshRecentFiles();
    }
    settle();
    return ok;
}

void MainWindow::importDroppedFile(const QString& path) {
    if (running_) {
        return;
    }
    const QScopedValueRollback busy(running_, true);
    actions_->setBusy(true);
    try {
        importLocalPath(layer_, path);
    } catch (const std::bad_alloc&) {
        services_.interaction.showMessage(
            tr("There is not enough memory to finish this operation."));
    }
    actions_->setBusy(false);
    settle();
}

void MainWindow::updateTitle() {
    // Qt shows "[*]" as a mark while the window is modified, and nothing otherwise.
    setWindowTitle(tr("%1[*] - Zantry").arg(services_.doc.title()));
    setWindowModified(services_.doc.isModified());
}

void MainWindow::refreshRecentFiles() {
    bars_->setRecentFiles(services_.recentFiles.entries());
}

void MainWindow::writeSettings() {
    layer_.writeSettings();
    saveFilterSettings(services_.settings, filterSettings_);
    savePostFilterOptions(services_.settings, postFilter_);
    bars_->saveState();
    // The pane is null if it was never shown in this run; the layout stored earlier is then left
    // as it is.
    if (DictionaryDock* pane = words_->pane()) {
        savePaneLayout(*this, *pane, services_.settings);
    }
    splitter_->saveSizes(services_.settings);
    saveWindowPlacement(*this, services_.settings, kPlacementSection);
    services_.recentFiles.save(services_.settings);
}

// A close during a command or a read is refused before any question is asked. Otherwise
// saveModified decides, and settings are written only once it agrees, while the window still has
// the size and layout to be stored.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (running_ || !lifecycle_.saveModified()) {
        event->ignore();
        return;
    }
    writeSettings();
    tray_->hide();
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Any URL is accepted while dragging, even a web address; dropEvent is what picks out local
    // files.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            // Opened after the drop has finished, so a save prompt or a progress window does
            // not block the source. A zone file is imported into the list; anything else is
            // taken for a project.
            const QString path = url.toLocalFile();
            if (isZoneImportPath(path)) {
                QTimer::singleShot(0, this, [this, path] { importDroppedFile(path); });
            } else {
                QTimer::singleShot(0, this, [this, path] { openProject(path); });
            }
            return;
        }
    }
}

}  // namespace zantry

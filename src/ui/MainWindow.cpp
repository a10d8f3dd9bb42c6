#include "ui/MainWindow.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTimer>
#include <QUrl>

#include <new>

#include "app/OpenUrl.h"
#include "app/RecentFileList.h"
#include "commands/CommandTable.h"
#include "core/ProjectDocument.h"
#include "export/ui/ExportCommandHandlers.h"
#include "filter/ui/FilterCommandHandlers.h"
#include "import/ui/ImportCommandHandlers.h"
#include "import/ui/SingleRowEntryDialog.h"
#include "misspell/ui/MisspellCommandHandlers.h"
#include "ui/AboutDialog.h"
#include "ui/ActionManager.h"
#include "ui/BusyCursor.h"
#include "ui/CommandBarLayout.h"
#include "ui/CommandBars.h"
#include "ui/CommandIcons.h"
#include "ui/DialogRunner.h"
#include "ui/DomainListView.h"
#include "ui/ListTabs.h"
#include "ui/MainStatusBar.h"
#include "ui/WindowPlacement.h"
#include "words/ui/WordsCommands.h"

namespace zantry {

namespace {
// Where the window's placement is kept, as resizable dialogs keep theirs.
const QString kPlacementSection = QStringLiteral("Main Window");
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
            [this] { openUrl(services_.interaction, QString::fromUtf16(kLogoUrl)); });

    view_ = new ListTabs(layer_, this);
    view_->setDialogRunner(&services_.dialogs);
    layer_.setViewState(*view_);
    setCentralWidget(view_);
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
    words_->restorePane();
    // The size, place and maximised state the window had when it last closed.
    restoreWindowPlacement(*this, services_.settings, kPlacementSection);
    refreshRecentFiles();
    updateTitle();
}

MainWindow::~MainWindow() {
    // The views go before the layer they were told about.
    layer_.disconnect(this);
    layer_.disconnect(view_);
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
    registerExportCommands(registry_, uiServices_);
    words_ = new WordsCommands(uiServices_, services_.settings, this);
    words_->registerHandlers(registry_);
    connect(words_, &WordsCommands::commandRequested, this, &MainWindow::runCommand);
}

void MainWindow::runCommand(CommandId id) {
    // A command never starts inside another one (a shortcut pressed while a dialog's own event
    // loop runs); the progress window keeps the frame disabled for the same reason.
    const CommandRegistry::Handler* handler = registry_.find(id);
    if (running_ || !handler || !actions_->isEnabled(id)) {
        return;
    }
    running_ = true;
    actions_->setBusy(true);
    try {
        handler->run();
    } catch (const std::bad_alloc&) {
        // Running out of memory ends the command, not the program with the user's unsaved lists.
        services_.interaction.showMessage(
            tr("There is not enough memory to finish this operation."));
    }
    running_ = false;
    actions_->setBusy(false);
    settle();
    if (exitRequested_) {
        exitRequested_ = false;
        close();
    }
}

void MainWindow::settle() {
    layer_.runPosted();
    updateTitle();
    actions_->updateStates();
}

bool MainWindow::openProject(const QString& path) {
    // The window answers while a project is read; it must not close under the read.
    const QScopedValueRollback busy(running_, true);
    const bool ok = lifecycle_.openPath(path);
    if (!ok && !QFileInfo::exists(path)) {
        services_.recentFiles.remove(path);
        refreshRecentFiles();
    }
    settle();
    return ok;
}

void MainWindow::updateTitle() {
    setWindowTitle(tr("%1 - Zantry").arg(services_.doc.title()));
}

void MainWindow::refreshRecentFiles() {
    bars_->setRecentFiles(services_.recentFiles.entries());
}

void MainWindow::writeSettings() {
    layer_.writeSettings();
    saveFilterSettings(services_.settings, filterSettings_);
    savePostFilterOptions(services_.settings, postFilter_);
    bars_->saveState();
    saveWindowPlacement(*this, services_.settings, kPlacementSection);
    services_.recentFiles.save(services_.settings);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (running_ || !lifecycle_.saveModified()) {
        event->ignore();
        return;
    }
    writeSettings();
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            // Opened after the drop has finished, so a save prompt does not block the source.
            QTimer::singleShot(0, this, [this, path = url.toLocalFile()] { openProject(path); });
            return;
        }
    }
}

}  // namespace zantry

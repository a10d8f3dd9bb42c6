#include "ui/MainWindow.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "app/OpenUrl.h"
#include "app/RecentFileList.h"
#include "commands/CommandTable.h"
#include "core/ProjectDocument.h"
#include "filter/ui/FilterCommandHandlers.h"
#include "import/ui/ImportCommandHandlers.h"
#include "import/ui/SingleRowEntryDialog.h"
#include "ui/AboutDialog.h"
#include "ui/CommandBarLayout.h"
#include "ui/CommandBars.h"
#include "ui/CommandIcons.h"
#include "ui/DialogRunner.h"
#include "ui/DomainListView.h"
#include "ui/ListTabs.h"
#include "ui/MainStatusBar.h"

namespace zantry {

namespace {

// Commands the list view carries out for the active list.
constexpr int kViewCommands[] = {
    framecmd::kFind,
    framecmd::kCopySelection,
    framecmd::kCopyAllRows,
    framecmd::kOpenInBrowser,
    framecmd::kSelectHighlighted,
    framecmd::kInvertSelection,
    framecmd::kSortOnSplitStatus,
    framecmd::kSelectAll,
    framecmd::kUnselectAll,
};

}  // namespace

bool MainWindow::ViewStateForwarder::hasView(int listIndex) const {
    return view && view->hasView(listIndex);
}
int MainWindow::ViewStateForwarder::viewRowCount(int listIndex) const {
    return view ? view->viewRowCount(listIndex) : 0;
}
QList<int> MainWindow::ViewStateForwarder::selectedRows(int listIndex) const {
    return view ? view->selectedRows(listIndex) : QList<int>();
}
qsizetype MainWindow::ViewStateForwarder::selectedCount(int listIndex) const {
    return view ? view->selectedCount(listIndex) : 0;
}
void MainWindow::ViewStateForwarder::setSelected(int listIndex, const QList<int>& rows,
                                                 bool selected) {
    if (view) {
        view->setSelected(listIndex, rows, selected);
    }
}

MainWindow::MainWindow(MainWindowServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(services),
      progress_(this),
      status_(new MainStatusBar(this)),
      layer_(services.doc, services.settings,
             {services.interaction, progress_, viewState_, *status_}),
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
    viewState_.view = view_;
    setCentralWidget(view_);
    layer_.setListener(this);
    connect(view_, &ListTabs::tabSelected, this, [this](int index) {
        layer_.selectTab(index);
        bars_->updateStates();
    });
    connect(view_, &ListTabs::selectionChanged, this, [this] {
        layer_.updateStatusCounts();
        bars_->updateStates();
    });
    connect(view_, &ListTabs::commandRequested, this, &MainWindow::runCommand);
    view_->setCommandRouter([this](int id) { return isCommandAvailable(id); },
                            [this](int id) { return isCommandEnabled(id); });
    view_->setFindTextAsker(
        [this] { return SingleRowEntryDialog::ask(services_.dialogs, services_.settings, this); });

    lifecycle_.setRecentFileSink([this](const QString& path) {
        services_.recentFiles.add(path);
        refreshRecentFiles();
    });
    registerHandlers();

    CommandBars::Hooks hooks;
    hooks.available = [this](int id) { return isCommandAvailable(id); };
    hooks.enabled = [this](int id) { return isCommandEnabled(id); };
    hooks.checked = [this](int id) { return isCommandChecked(id); };
    hooks.run = [this](int id) { runCommand(id); };
    hooks.openRecent = [this](const QString& path) { openProject(path); };
    bars_ = new CommandBars(*this, services_.settings, std::move(hooks));
    if (services_.restoreCommandBars) {
        bars_->restoreState();
    }
    refreshRecentFiles();
    updateTitle();

    // Enabling follows the document between commands too (a list filled by a running import,
    // a selection made with the keyboard), as the menus and buttons are looked at.
    auto* idle = new QTimer(this);
    idle->setInterval(250);
    connect(idle, &QTimer::timeout, this, [this] {
        if (isEnabled() && isVisible()) {
            bars_->updateStates();
        }
    });
    idle->start();
}

MainWindow::~MainWindow() {
    layer_.setListener(nullptr);
}

void MainWindow::registerHandlers() {
    registry_.add(cmd::kNew, {[this] { lifecycle_.newDocument(); }, {}, {}});
    registry_.add(cmd::kOpen, {[this] { lifecycle_.open(); }, {}, {}});
    registry_.add(cmd::kSave, {[this] { lifecycle_.save(); }, {}, {}});
    registry_.add(cmd::kSaveAs, {[this] { lifecycle_.saveAs(); }, {}, {}});
    registry_.add(cmd::kExit, {[this] { close(); }, {}, {}});
    registry_.add(framecmd::kAbout, {[this] {
                                         AboutDialog about(this);
                                         services_.dialogs.run(about);
                                     },
                                     [] { return true; },
                                     {}});
    registry_.add(framecmd::kToolbarLabels,
                  {[this] { bars_->setToolbarLabels(!bars_->toolbarLabels()); },
                   [] { return true; }, [this] { return bars_ && bars_->toolbarLabels(); }});
    registry_.add(framecmd::kLargeButtons,
                  {[this] { bars_->setLargeButtons(!bars_->largeButtons()); }, [] { return true; },
                   [this] { return bars_ && bars_->largeButtons(); }});
    for (int id : kViewCommands) {
        registry_.add(id, {[this, id] {
                               if (DomainListView* v = view_->currentView()) {
                                   v->handleCommand(id);
                               }
                           },
                           [this, id] {
                               DomainListView* v = view_->currentView();
                               return v && v->isCommandEnabled(id);
                           },
                           {}});
    }
    registerImportCommands(registry_, uiServices_);
    registerFilterCommands(registry_, uiServices_);
}

bool MainWindow::isCommandAvailable(int id) const {
    if (registry_.find(id)) {
        return true;
    }
    const CommandInfo* info = findCommand(id);
    return info && info->enable != EnableRule::Posted && qstrcmp(info->owner, "commands") == 0;
}

bool MainWindow::isCommandEnabled(int id) const {
    if (!isCommandAvailable(id) || running_) {
        return false;
    }
    if (const CommandRegistry::Handler* h = registry_.find(id); h && h->enabled) {
        return h->enabled();
    }
    return layer_.isEnabled(id);
}

bool MainWindow::isCommandChecked(int id) const {
    if (const CommandRegistry::Handler* h = registry_.find(id); h && h->checked) {
        return h->checked();
    }
    return layer_.isChecked(id);
}

void MainWindow::runCommand(int id) {
    // A command never starts inside another one (a shortcut pressed while a dialog's own event
    // loop runs); the progress window keeps the frame disabled for the same reason.
    if (running_ || !isCommandEnabled(id)) {
        return;
    }
    running_ = true;
    if (const CommandRegistry::Handler* h = registry_.find(id)) {
        h->run();
    } else {
        layer_.execute(id);
    }
    running_ = false;
    settle();
}

void MainWindow::settle() {
    layer_.runPosted();
    updateTitle();
    bars_->updateStates();
}

bool MainWindow::openProject(const QString& path) {
    const bool ok = lifecycle_.openPath(path);
    if (!ok && !QFileInfo::exists(path)) {
        services_.recentFiles.remove(path);
        refreshRecentFiles();
    }
    settle();
    return ok;
}

void MainWindow::tabsChanged() {
    view_->syncTabs(layer_.tabs().names());
}
void MainWindow::currentTabChanged(int index) {
    view_->selectTab(index);
}
void MainWindow::viewsChanged() {
    view_->refreshViews();
}
void MainWindow::tableFontChanged(const FontSetting& font) {
    view_->applyTableFont(font);
}

void MainWindow::updateTitle() {
    setWindowTitle(QStringLiteral("%1 - Zantry").arg(services_.doc.title()));
}

void MainWindow::refreshRecentFiles() {
    bars_->setRecentFiles(services_.recentFiles.entries());
}

void MainWindow::writeSettings() {
    layer_.writeSettings();
    saveFilterSettings(services_.settings, filterSettings_);
    savePostFilterOptions(services_.settings, postFilter_);
    bars_->saveState();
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

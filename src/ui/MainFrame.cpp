/*
 * Builds a main window around one command path: the bars and the view hand an id to runCommand,
 * which runs its registered handler or, failing that, the command layer, and then settles the
 * title and button states. The layer reports its changes through the listener methods, which pass
 * them on to the view. The flag running_ ties commands, enabling and closing together: while it is
 * set, a further command is refused and the window stays open. Construction order counts, since
 * the view must exist before the layer gets its listener, and the handlers before the bars that
 * ask about them.
 */
#include "ui/MainFrame.h"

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
#include "core/ZantryDoc.h"
#include "import/SingleRowEntryDlg.h"
#include "ui/AboutDlg.h"
#include "ui/CommandBarLayout.h"
#include "ui/CommandBars.h"
#include "ui/CommandIcons.h"
#include "ui/DialogRunner.h"
#include "ui/DomainListView.h"
#include "ui/FilterCommandHandlers.h"
#include "ui/ImportCommandHandlers.h"
#include "ui/MainStatusBar.h"
#include "ui/ZantryView.h"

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

// The layer is built before the view, so its questions come through this forwarder. Until view is
// set it answers as an empty window would: no views, zero rows, nothing selected.
bool CMainFrame::ViewStateForwarder::hasView(int listIndex) const {
    return view && view->hasView(listIndex);
}
int CMainFrame::ViewStateForwarder::viewRowCount(int listIndex) const {
    return view ? view->viewRowCount(listIndex) : 0;
}
QList<int> CMainFrame::ViewStateForwarder::selectedRows(int listIndex) const {
    return view ? view->selectedRows(listIndex) : QList<int>();
}
qsizetype CMainFrame::ViewStateForwarder::selectedCount(int listIndex) const {
    return view ? view->selectedCount(listIndex) : 0;
}
void CMainFrame::ViewStateForwarder::setSelected(int listIndex, const QList<int>& rows,
                                                 bool selected) {
    if (view) {
        view->setSelected(listIndex, rows, selected);
    }
}

// The layer needs something that answers for the view, and the view needs the layer. So viewState_
// goes into the layer first and is pointed at the view once both exist.
CMainFrame::CMainFrame(FrameServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(services),
      progress_(this),
      status_(new CMainStatusBar(this)),
      layer_(services.doc, services.settings,
             {services.interaction, progress_, viewState_, *status_}),
      lifecycle_(services.doc, services.interaction),
      filterSettings_(LoadFilterSettings(services.settings)),
      postFilter_(LoadPostFilterOptions(services.settings)),
      uiServices_{layer_, services.dialogs, this, filterSettings_, postFilter_} {
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowIcon(ApplicationIcon());
    resize(1100, 720);
    setAcceptDrops(true);
    setStatusBar(status_);
    connect(status_, &CMainStatusBar::logoClicked, this,
            [this] { OpenUrl(services_.interaction, QString::fromUtf16(kLogoUrl)); });

    view_ = new CZantryView(layer_, this);
    view_->setDialogRunner(&services_.dialogs);
    viewState_.view = view_;
    setCentralWidget(view_);
    layer_.setListener(this);
    // The slots below use bars_, which is made further down, so the view must not signal before
    // then. The layer hears of the new tab first, because the button states are worked out from
    // it.
    connect(view_, &CZantryView::tabSelected, this, [this](int index) {
        layer_.selectTab(index);
        bars_->updateStates();
    });
    connect(view_, &CZantryView::selectionChanged, this, [this] {
        layer_.UpdateStatusCounts();
        bars_->updateStates();
    });
    connect(view_, &CZantryView::commandRequested, this, &CMainFrame::runCommand);
    view_->setCommandRouter([this](int id) { return isCommandAvailable(id); },
                            [this](int id) { return isCommandEnabled(id); });
    view_->setFindTextAsker(
        [this] { return CSingleRowEntryDlg::ask(services_.dialogs, services_.settings, this); });

    // The sink refreshes the recent list through bars_, so no project may be opened before the
    // bars are made.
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
    // A recent file comes with a path instead of an id, so it bypasses runCommand; openProject
    // does its own settling.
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
        // A disabled or hidden window is passed over; otherwise the states are worked out afresh
        // four times a second.
        if (isEnabled() && isVisible()) {
            bars_->updateStates();
        }
    });
    idle->start();
}

CMainFrame::~CMainFrame() {
    // Once the listener is gone, nothing the layer does while the members are torn down can call
    // into the half-destroyed window.
    layer_.setListener(nullptr);
}

// An empty second function leaves enabling to the layer, and an empty third leaves the check mark
// to it. Where a function returning true stands instead, the layer is not asked.
void CMainFrame::registerHandlers() {
    registry_.add(cmd::kNew, {[this] { lifecycle_.New(); }, {}, {}});
    registry_.add(cmd::kOpen, {[this] { lifecycle_.Open(); }, {}, {}});
    registry_.add(cmd::kSave, {[this] { lifecycle_.Save(); }, {}, {}});
    registry_.add(cmd::kSaveAs, {[this] { lifecycle_.SaveAs(); }, {}, {}});
    registry_.add(cmd::kExit, {[this] { close(); }, {}, {}});
    registry_.add(framecmd::kAbout, {[this] {
                                         CAboutDlg about(this);
                                         services_.dialogs.run(about);
                                     },
                                     [] { return true; },
                                     {}});
    // Handlers are registered before bars_ is made, so the check query must cope with a null there
    // and answers false.
    registry_.add(framecmd::kToolbarLabels,
                  {[this] { bars_->setToolbarLabels(!bars_->toolbarLabels()); },
                   [] { return true; }, [this] { return bars_ && bars_->toolbarLabels(); }});
    registry_.add(framecmd::kLargeButtons,
                  {[this] { bars_->setLargeButtons(!bars_->largeButtons()); }, [] { return true; },
                   [this] { return bars_ && bars_->largeButtons(); }});
    // The id is copied into each handler, but the view is looked up at the moment of use, so one
    // registration serves whichever tab is selected. Without a current view the command is
    // disabled.
    for (int id : kViewCommands) {
        registry_.add(id, {[this, id] {
                               if (CDomainListView* v = view_->currentView()) {
                                   v->handleCommand(id);
                               }
                           },
                           [this, id] {
                               CDomainListView* v = view_->currentView();
                               return v && v->isCommandEnabled(id);
                           },
                           {}});
    }
    RegisterImportCommands(registry_, uiServices_);
    RegisterFilterCommands(registry_, uiServices_);
}

// A registered handler is enough. Without one, the command table must know the id, must not mark
// it Posted and must name "commands" as its owner, since runCommand will then hand it to the
// layer.
bool CMainFrame::isCommandAvailable(int id) const {
    if (registry_.find(id)) {
        return true;
    }
    const CommandInfo* info = findCommand(id);
    return info && info->enable != EnableRule::Posted && qstrcmp(info->owner, "commands") == 0;
}

// A running command disables all others. After that a handler's own test decides, and the layer is
// asked only when the handler has none or the id is not registered.
bool CMainFrame::isCommandEnabled(int id) const {
    if (!isCommandAvailable(id) || running_) {
        return false;
    }
    if (const CommandRegistry::Handler* h = registry_.find(id); h && h->enabled) {
        return h->enabled();
    }
    return layer_.isEnabled(id);
}

// This does not look at running_, so a running command does not by itself clear the check marks.
bool CMainFrame::isCommandChecked(int id) const {
    if (const CommandRegistry::Handler* h = registry_.find(id); h && h->checked) {
        return h->checked();
    }
    return layer_.isChecked(id);
}

void CMainFrame::runCommand(int id) {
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
    // The flag falls before settle, because the bars refreshed there would otherwise find every
    // command disabled.
    running_ = false;
    settle();
}

// Posted work runs first, as it may still change what the title and the button states show.
void CMainFrame::settle() {
    layer_.runPosted();
    updateTitle();
    bars_->updateStates();
}

// A failed open drops the path from the recent list only if the file is gone. A file that exists
// but cannot be read keeps its entry, so the user can try again.
bool CMainFrame::openProject(const QString& path) {
    const bool ok = lifecycle_.OpenPath(path);
    if (!ok && !QFileInfo::exists(path)) {
        services_.recentFiles.remove(path);
        refreshRecentFiles();
    }
    settle();
    return ok;
}

// The view gets the full list of names, not the difference, and has to work out for itself which
// tabs come and go.
void CMainFrame::tabsChanged() {
    view_->syncTabs(layer_.tabs().names());
}
void CMainFrame::currentTabChanged(int index) {
    view_->selectTab(index);
}
void CMainFrame::viewsChanged() {
    view_->refreshViews();
}
void CMainFrame::tableFontChanged(const FontSetting& font) {
    view_->applyTableFont(font);
}

void CMainFrame::updateTitle() {
    setWindowTitle(QStringLiteral("%1 - Zantry").arg(services_.doc.title()));
}

void CMainFrame::refreshRecentFiles() {
    bars_->setRecentFiles(services_.recentFiles.entries());
}

// The filter options are kept in the frame while it runs and reach the settings here, so
// closeEvent calls this only once the close is certain.
void CMainFrame::writeSettings() {
    layer_.writeSettings();
    SaveFilterSettings(services_.settings, filterSettings_);
    SavePostFilterOptions(services_.settings, postFilter_);
    bars_->saveState();
    services_.recentFiles.save(services_.settings);
}

// Because running_ is tested first, a close during a command is refused without asking about
// unsaved changes. A refusal leaves the stored settings untouched.
void CMainFrame::closeEvent(QCloseEvent* event) {
    if (running_ || !lifecycle_.SaveModified()) {
        event->ignore();
        return;
    }
    writeSettings();
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // URLs of any kind are let in here; whether one names a local file is tested at the drop.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void CMainFrame::dropEvent(QDropEvent* event) {
    // Only the first local file is opened: of a web link and two files, the link is skipped, the
    // first file opens and the second is ignored.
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

#include "ui/ListTabs.h"

#include <QMenu>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "commands/CommandLayer.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandTable.h"
#include "commands/ui/ProgressDialog.h"
#include "project/ProjectDocument.h"
#include "ui/ActionManager.h"
#include "ui/CommandBarLayout.h"
#include "ui/CommandIcons.h"
#include "ui/DomainListView.h"

namespace zantry {

namespace {
constexpr qint64 kSyncSpacingMs = 250;
}

ListTabs::ListTabs(CommandLayer& layer, QWidget* parent)
    : QWidget(parent), layer_(layer), tabs_(new QTabWidget(this)), deferredSync_(new QTimer(this)) {
    deferredSync_->setSingleShot(true);
    connect(deferredSync_, &QTimer::timeout, this, &ListTabs::syncCurrentView);
    tabs_->setObjectName(QStringLiteral("listTabs"));
    tabs_->setTabPosition(QTabWidget::South);
    tabs_->setDocumentMode(true);
    tabs_->setUsesScrollButtons(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    connect(tabs_, &QTabWidget::currentChanged, this, &ListTabs::onCurrentChanged);
    tabs_->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tabs_->tabBar(), &QWidget::customContextMenuRequested, this, &ListTabs::showTabMenu);
}

void ListTabs::showTabMenu(const QPoint& pos) {
    QTabBar* bar = tabs_->tabBar();
    const int index = bar->tabAt(pos);
    if (index < 0 || !actions_) {
        return;
    }
    // The commands act on the list whose tab was clicked.
    tabs_->setCurrentIndex(index);
    QMenu menu(this);
    bool pendingSeparator = false;
    for (CommandId id : tabBarMenu()) {
        if (id == CommandId::None) {
            pendingSeparator = !menu.isEmpty();
        } else if (QAction* a = actions_->action(id)) {
            if (pendingSeparator) {
                menu.addSeparator();
                pendingSeparator = false;
            }
            menu.addAction(a);
        }
    }
    menu.exec(bar->mapToGlobal(pos));
}

void ListTabs::stepTab(int step) {
    const int n = count();
    if (n > 1) {
        tabs_->setCurrentIndex(((selectedIndex() + step) % n + n) % n);
    }
}

ListTabs::~ListTabs() {
    // The tab widget would report its pages going as tab changes while it is torn down, and the
    // window that listens may be half gone by then.
    tabs_->disconnect(this);
    for (DomainListView* view : std::as_const(views_)) {
        view->disconnect(this);
    }
}

DomainListView* ListTabs::makeView() {
    auto* view = new DomainListView(layer_);
    view->setActions(actions_);
    view->setFindTextAsker(askFindText_);
    view->setDialogRunner(dialogs_);
    connect(view, &TableView::selectionChangedByUser, this, [this] { Q_EMIT selectionChanged(); });
    connect(view, &TableView::commandRequested, this,
            [this, view](CommandId id) { onViewCommand(view, id); });
    return view;
}

void ListTabs::onViewCommand(DomainListView* view, CommandId id) {
    if (view->handlesCommand(id)) {
        view->handleCommand(id);
    } else {
        Q_EMIT commandRequested(id);
    }
}

void ListTabs::removeTabAt(int index) {
    DomainListView* view = views_.takeAt(index);
    stale_.removeAll(view);
    tabs_->removeTab(index);
    view->disconnect(this);
    view->hide();
    // The command that removed the tab may still be running in this view.
    view->deleteLater();
}

void ListTabs::syncTabs(const QStringList& names) {
    ++programChanges_;
    // The document may not have made the matching list current yet; the refresh that follows
    // every change of tabs brings the shown view up to date.
    syncingTabs_ = true;
    // Tabs that keep their name and relative order keep their view; the rest go first, so the
    // new ones land at their places.
    qsizetype next = 0;
    for (int i = 0; i < count();) {
        const qsizetype at = names.indexOf(tabs_->tabText(i), next);
        if (at < 0) {
            removeTabAt(i);
        } else {
            next = at + 1;
            ++i;
        }
    }
    // After a change of tabs a kept view may stand for another list (a project opened over
    // one with the same tab names), so its rows are looked at afresh.
    for (DomainListView* view : std::as_const(views_)) {
        if (view->selectedCount() > 0) {
            const QSignalBlocker quiet(view);
            view->unselectAllRows();
        }
        if (!stale_.contains(view)) {
            stale_.append(view);
        }
    }
    const QIcon icon = namedIcon(QStringLiteral("list-tab"));
    for (int k = 0; k < names.size(); ++k) {
        if (k < count() && tabs_->tabText(k) == names[k]) {
            continue;
        }
        DomainListView* view = makeView();
        views_.insert(k, view);
        stale_.append(view);
        tabs_->insertTab(k, view, icon, names[k]);
    }
    syncingTabs_ = false;
    --programChanges_;
}

QStringList ListTabs::tabNames() const {
    QStringList names;
    for (int i = 0; i < count(); ++i) {
        names.append(tabs_->tabText(i));
    }
    return names;
}

int ListTabs::count() const {
    return tabs_->count();
}

void ListTabs::selectTab(int index) {
    if (count() == 0) {
        return;
    }
    index = std::clamp(index, 0, count() - 1);
    if (index == tabs_->currentIndex()) {
        return;
    }
    ++programChanges_;
    tabs_->setCurrentIndex(index);
    --programChanges_;
}

int ListTabs::selectedIndex() const {
    return tabs_->currentIndex();
}

DomainListView* ListTabs::currentView() const {
    return viewAt(selectedIndex());
}

DomainListView* ListTabs::viewAt(int index) const {
    return index >= 0 && index < views_.size() ? views_[index] : nullptr;
}

void ListTabs::onCurrentChanged(int index) {
    DomainListView* view = viewAt(index);
    if (programChanges_ == 0) {
        Q_EMIT tabSelected(index);
    }
    // Hidden views are left as they were, so a tab shown again keeps its selection when its
    // list did not change size meanwhile.
    if (!syncingTabs_ && view && stale_.removeAll(view) > 0) {
        view->syncRowCount();
    }
}

int ListTabs::currentListCount() const {
    const ProjectDocument& doc = layer_.document();
    const DomainList* list = doc.list(doc.currentList());
    return list ? int(list->count()) : 0;
}

void ListTabs::refreshViews() {
    DomainListView* current = currentView();
    for (DomainListView* view : std::as_const(views_)) {
        if (view != current && !stale_.contains(view)) {
            stale_.append(view);
        }
    }
    if (!current) {
        return;
    }
    // A long operation refreshes every 2000 names, and each new row count makes the table's
    // header redo per-row bookkeeping on the next paint: on a list of millions that turns an
    // import quadratic. While a progress window is up, the visible view follows at most a few
    // times a second; the operation's last refresh comes after the progress window has gone and
    // applies at once.
    if (ProgressDialog::anyShown() && sinceSync_.isValid() &&
        sinceSync_.elapsed() < kSyncSpacingMs) {
        if (!stale_.contains(current)) {
            stale_.append(current);
        }
        if (!deferredSync_->isActive()) {
            deferredSync_->start(int(kSyncSpacingMs - sinceSync_.elapsed()));
        }
        return;
    }
    syncCurrentView();
}

void ListTabs::clearSelection(int listIndex) {
    DomainListView* view = viewAt(listIndex);
    if (view && view->selectedCount() > 0) {
        // Not quietly: the status bar's count and the enabling of the actions follow.
        view->unselectAllRows();
    }
}

void ListTabs::syncCurrentView() {
    deferredSync_->stop();
    sinceSync_.start();
    if (DomainListView* current = currentView()) {
        stale_.removeAll(current);
        current->syncRowCount();
    }
}

void ListTabs::applyTableFont(const FontSetting& font) {
    for (DomainListView* view : std::as_const(views_)) {
        view->applyTableFont(font);
    }
}

void ListTabs::reloadThemeColors() {
    for (DomainListView* view : std::as_const(views_)) {
        view->reloadThemeColors();
    }
}

void ListTabs::setActions(ActionManager* actions) {
    actions_ = actions;
    for (DomainListView* view : std::as_const(views_)) {
        view->setActions(actions_);
    }
}

void ListTabs::setFindTextAsker(std::function<std::optional<QString>()> ask) {
    askFindText_ = std::move(ask);
    for (DomainListView* view : std::as_const(views_)) {
        view->setFindTextAsker(askFindText_);
    }
}

void ListTabs::setDialogRunner(DialogRunner* dialogs) {
    dialogs_ = dialogs;
    for (DomainListView* view : std::as_const(views_)) {
        view->setDialogRunner(dialogs_);
    }
}

void ListTabs::registerHandlers(CommandRegistry& registry) {
    for (const CommandInfo& info : commandTable()) {
        if (info.enable == EnableRule::ListView) {
            registry.add(info.id, {[this, id = info.id] { runCommand(id); },
                                   [this, id = info.id] { return isCommandEnabled(id); },
                                   {}});
        }
    }
    // The list control's own CSV export, offered by the window's Export button and menus.
    for (CommandId id : {CommandId::ExportAllCsv, CommandId::ExportSelectedCsv}) {
        registry.add(
            id, {[this, id] { runCommand(id); }, [this, id] { return isCommandEnabled(id); }, {}});
    }
    registry.add(CommandId::NextList, {[this] { stepTab(1); }, {}, {}});
    registry.add(CommandId::PreviousList, {[this] { stepTab(-1); }, {}, {}});
}

bool ListTabs::handlesCommand(CommandId id) const {
    return DomainListView::isOwnCommand(id);
}

bool ListTabs::runCommand(CommandId id) {
    DomainListView* view = currentView();
    return view && view->handleCommand(id);
}

bool ListTabs::isCommandEnabled(CommandId id) const {
    const DomainListView* view = currentView();
    return view && view->isCommandEnabled(id);
}

bool ListTabs::hasView(int listIndex) const {
    return viewAt(listIndex) != nullptr;
}

int ListTabs::viewRowCount(int listIndex) const {
    DomainListView* view = viewAt(listIndex);
    if (!view) {
        return 0;
    }
    // A view that has not caught up yet will show the current list when it does.
    return stale_.contains(view) ? currentListCount() : view->rowCount();
}

QList<int> ListTabs::selectedRows(int listIndex) const {
    const DomainListView* view = viewAt(listIndex);
    return view ? view->selectedRows() : QList<int>();
}

qsizetype ListTabs::selectedCount(int listIndex) const {
    const DomainListView* view = viewAt(listIndex);
    return view ? view->selectedCount() : 0;
}

void ListTabs::setSelected(int listIndex, const QList<int>& rows, bool selected) {
    DomainListView* view = viewAt(listIndex);
    if (!view) {
        return;
    }
    if (stale_.removeAll(view) > 0) {
        view->syncRowCount();
    }
    view->setRowsSelected(rows, selected);
}

}  // namespace zantry

#include "ui/ZantryView.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "commands/CommandLayer.h"
#include "commands/ProgressDlg.h"
#include "core/ZantryDoc.h"
#include "ui/CommandIcons.h"
#include "ui/DomainListView.h"

namespace zantry {

namespace {
constexpr qint64 kSyncSpacingMs = 250;
}

CZantryView::CZantryView(CommandLayer& layer, QWidget* parent)
    : QWidget(parent), layer_(layer), tabs_(new QTabWidget(this)), deferredSync_(new QTimer(this)) {
    deferredSync_->setSingleShot(true);
    connect(deferredSync_, &QTimer::timeout, this, &CZantryView::syncCurrentView);
    tabs_->setObjectName(QStringLiteral("listTabs"));
    tabs_->setTabPosition(QTabWidget::South);
    tabs_->setDocumentMode(true);
    tabs_->setUsesScrollButtons(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    connect(tabs_, &QTabWidget::currentChanged, this, &CZantryView::onCurrentChanged);
}

CZantryView::~CZantryView() {
    // The tab widget would report its pages going as tab changes while it is torn down, and the
    // window that listens may be half gone by then.
    tabs_->disconnect(this);
    for (CDomainListView* view : std::as_const(views_)) {
        view->disconnect(this);
    }
}

CDomainListView* CZantryView::makeView() {
    auto* view = new CDomainListView(layer_);
    view->setCommandRouter(available_, enabled_);
    view->setFindTextAsker(askFindText_);
    view->setDialogRunner(dialogs_);
    connect(view, &CXTListCtrlEx::selectionChangedByUser, this,
            [this] { Q_EMIT selectionChanged(); });
    connect(view, &CXTListCtrlEx::commandRequested, this,
            [this, view](int id) { onViewCommand(view, id); });
    return view;
}

void CZantryView::onViewCommand(CDomainListView* view, int id) {
    if (view->handlesCommand(id)) {
        view->handleCommand(id);
    } else {
        Q_EMIT commandRequested(id);
    }
}

void CZantryView::removeTabAt(int index) {
    CDomainListView* view = views_.takeAt(index);
    stale_.removeAll(view);
    tabs_->removeTab(index);
    view->disconnect(this);
    view->hide();
    // The command that removed the tab may still be running in this view.
    view->deleteLater();
}

void CZantryView::syncTabs(const QStringList& names) {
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
    for (CDomainListView* view : std::as_const(views_)) {
        if (view->selectedCount() > 0) {
            const QSignalBlocker quiet(view);
            view->unselectAllRows();
        }
        if (!stale_.contains(view)) {
            stale_.append(view);
        }
    }
    const QIcon icon = NamedIcon(QStringLiteral("list-tab"));
    for (int k = 0; k < names.size(); ++k) {
        if (k < count() && tabs_->tabText(k) == names[k]) {
            continue;
        }
        CDomainListView* view = makeView();
        views_.insert(k, view);
        stale_.append(view);
        tabs_->insertTab(k, view, icon, names[k]);
    }
    syncingTabs_ = false;
    --programChanges_;
}

QStringList CZantryView::tabNames() const {
    QStringList names;
    for (int i = 0; i < count(); ++i) {
        names.append(tabs_->tabText(i));
    }
    return names;
}

int CZantryView::count() const {
    return tabs_->count();
}

void CZantryView::selectTab(int index) {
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

int CZantryView::selectedIndex() const {
    return tabs_->currentIndex();
}

CDomainListView* CZantryView::currentView() const {
    return viewAt(selectedIndex());
}

CDomainListView* CZantryView::viewAt(int index) const {
    return index >= 0 && index < views_.size() ? views_[index] : nullptr;
}

void CZantryView::onCurrentChanged(int index) {
    CDomainListView* view = viewAt(index);
    if (programChanges_ == 0) {
        Q_EMIT tabSelected(index);
    }
    // Hidden views are left as they were, so a tab shown again keeps its selection when its
    // list did not change size meanwhile.
    if (!syncingTabs_ && view && stale_.removeAll(view) > 0) {
        view->syncRowCount();
    }
}

int CZantryView::currentListCount() const {
    const CZantryDoc& doc = layer_.document();
    const DomainList* list = doc.list(doc.CurrentList());
    return list ? int(list->count()) : 0;
}

void CZantryView::refreshViews() {
    CDomainListView* current = currentView();
    for (CDomainListView* view : std::as_const(views_)) {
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
    if (CProgressDlg::anyShown() && sinceSync_.isValid() && sinceSync_.elapsed() < kSyncSpacingMs) {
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

void CZantryView::syncCurrentView() {
    deferredSync_->stop();
    sinceSync_.start();
    if (CDomainListView* current = currentView()) {
        stale_.removeAll(current);
        current->syncRowCount();
    }
}

void CZantryView::applyTableFont(const FontSetting& font) {
    for (CDomainListView* view : std::as_const(views_)) {
        view->applyTableFont(font);
    }
}

void CZantryView::reloadThemeColors() {
    for (CDomainListView* view : std::as_const(views_)) {
        view->reloadThemeColors();
    }
}

void CZantryView::setCommandRouter(std::function<bool(int)> available,
                                   std::function<bool(int)> enabled) {
    available_ = std::move(available);
    enabled_ = std::move(enabled);
    for (CDomainListView* view : std::as_const(views_)) {
        view->setCommandRouter(available_, enabled_);
    }
}

void CZantryView::setFindTextAsker(std::function<std::optional<QString>()> ask) {
    askFindText_ = std::move(ask);
    for (CDomainListView* view : std::as_const(views_)) {
        view->setFindTextAsker(askFindText_);
    }
}

void CZantryView::setDialogRunner(DialogRunner* dialogs) {
    dialogs_ = dialogs;
    for (CDomainListView* view : std::as_const(views_)) {
        view->setDialogRunner(dialogs_);
    }
}

bool CZantryView::handlesCommand(int id) const {
    return CDomainListView::isOwnCommand(id);
}

bool CZantryView::runCommand(int id) {
    CDomainListView* view = currentView();
    return view && view->handleCommand(id);
}

bool CZantryView::isCommandEnabled(int id) const {
    const CDomainListView* view = currentView();
    return view && view->isCommandEnabled(id);
}

bool CZantryView::hasView(int listIndex) const {
    return viewAt(listIndex) != nullptr;
}

int CZantryView::viewRowCount(int listIndex) const {
    CDomainListView* view = viewAt(listIndex);
    if (!view) {
        return 0;
    }
    // A view that has not caught up yet will show the current list when it does.
    return stale_.contains(view) ? currentListCount() : view->rowCount();
}

QList<int> CZantryView::selectedRows(int listIndex) const {
    const CDomainListView* view = viewAt(listIndex);
    return view ? view->selectedRows() : QList<int>();
}

qsizetype CZantryView::selectedCount(int listIndex) const {
    const CDomainListView* view = viewAt(listIndex);
    return view ? view->selectedCount() : 0;
}

void CZantryView::setSelected(int listIndex, const QList<int>& rows, bool selected) {
    CDomainListView* view = viewAt(listIndex);
    if (!view) {
        return;
    }
    if (stale_.removeAll(view) > 0) {
        view->syncRowCount();
    }
    view->setRowsSelected(rows, selected);
}

}  // namespace zantry

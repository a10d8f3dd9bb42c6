#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

#include "commands/CommandId.h"
#include "commands/ListViewState.h"

class QTabWidget;

namespace zantry {

class ActionManager;
class CommandRegistry;
class DomainListView;
class CommandLayer;
class DialogRunner;
struct FontSetting;

// The list tabs: one tab per project list, in list order, each holding a domain list view of
// the current list. It answers the command layer's questions about the views (selected rows,
// row counts), signals when the user picks a tab or changes a selection, and carries out the
// list view's commands in the selected tab's view.
class ListTabs : public QWidget, public ListViewState {
    Q_OBJECT
public:
    ListTabs(CommandLayer& layer, QWidget* parent = nullptr);
    ~ListTabs() override;

    // Makes the tabs equal to `names`, in order, keeping the views of tabs that stay.
    void syncTabs(const QStringList& names);
    QStringList tabNames() const;
    int count() const;
    // Selects a tab without telling anyone (the program chose it); out-of-range indices select
    // the first or the last tab.
    void selectTab(int index);
    int selectedIndex() const;
    DomainListView* currentView() const;
    DomainListView* viewAt(int index) const;
    QTabWidget* tabWidget() const { return tabs_; }

    // Every view's row count becomes the current list's entry count; hidden views catch up when
    // they are shown.
    void refreshViews();
    // Drops the selection of a list whose rows now name other entries.
    void clearSelection(int listIndex);
    void applyTableFont(const FontSetting& font);
    void reloadThemeColors();

    // The window's shared actions, for the views' context menus.
    void setActions(ActionManager* actions);
    void setFindTextAsker(std::function<std::optional<QString>()> ask);
    void setDialogRunner(DialogRunner* dialogs);

    // Registers the list view's commands (EnableRule::ListView), run in the selected tab's view.
    void registerHandlers(CommandRegistry& registry);
    bool handlesCommand(CommandId id) const;
    bool runCommand(CommandId id);
    bool isCommandEnabled(CommandId id) const;

    bool hasView(int listIndex) const override;
    int viewRowCount(int listIndex) const override;
    QList<int> selectedRows(int listIndex) const override;
    qsizetype selectedCount(int listIndex) const override;
    void setSelected(int listIndex, const QList<int>& rows, bool selected) override;

Q_SIGNALS:
    // The user picked a tab.
    void tabSelected(int index);
    // The user changed the selection of a view.
    void selectionChanged();
    // A command of another feature chosen in a view.
    void commandRequested(zantry::CommandId id);

private:
    DomainListView* makeView();
    void syncCurrentView();
    void removeTabAt(int index);
    void onCurrentChanged(int index);
    void showTabMenu(const QPoint& pos);
    // Shows the list `step` tabs away, wrapping around, as if the user picked its tab.
    void stepTab(int step);
    void onViewCommand(DomainListView* view, CommandId id);
    int currentListCount() const;

    CommandLayer& layer_;
    QTabWidget* tabs_;
    QList<DomainListView*> views_;
    // Views whose row count has not followed the last refresh yet.
    QList<DomainListView*> stale_;
    int programChanges_ = 0;
    bool syncingTabs_ = false;
    ActionManager* actions_ = nullptr;
    std::function<std::optional<QString>()> askFindText_;
    DialogRunner* dialogs_ = nullptr;
    // Spaces the refreshes of a long operation (see refreshViews).
    QElapsedTimer sinceSync_;
    QTimer* deferredSync_;
};

}  // namespace zantry

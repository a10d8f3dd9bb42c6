#pragma once

#include <QAction>
#include <QStringList>

#include <memory>

#include <gtest/gtest.h>

#include "app/MemorySettingsStore.h"
#include "commands/CommandLayer.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandTable.h"
#include "commands/ListViewState.h"
#include "project/ProjectDocument.h"
#include "support/ScriptedInteraction.h"
#include "support/ScriptedProgress.h"
#include "support/ScriptedViews.h"
#include "ui/ActionManager.h"
#include "ui/DomainListView.h"
#include "ui/ListTabs.h"

namespace zantry::testing {

// A new project whose command layer asks real list tabs about its views and whose tabs follow
// the layer's signals, as in the main window.
struct ListTabsProject {
    ListTabsProject() : layer(doc, settings, {ui, progress, noViews, status}) {
        tabs = std::make_unique<ListTabs>(layer);
        layer.setViewState(*tabs);
        ListTabs* t = tabs.get();
        QObject::connect(&layer, &CommandLayer::tabsChanged, t,
                         [this] { tabs->syncTabs(layer.tabs().names()); });
        QObject::connect(&layer, &CommandLayer::currentTabChanged, t, &ListTabs::selectTab);
        QObject::connect(&layer, &CommandLayer::viewsChanged, t, &ListTabs::refreshViews);
        QObject::connect(&layer, &CommandLayer::tableFontChanged, t, &ListTabs::applyTableFont);
        QObject::connect(t, &ListTabs::tabSelected, &layer, &CommandLayer::selectTab);
        QObject::connect(t, &ListTabs::selectionChanged, &layer, &CommandLayer::updateStatusCounts);
        tabs->resize(500, 400);
        doc.onNewDocument();
        layer.runPosted();
        doc.setModified(false);
    }
    ~ListTabsProject() {
        layer.setViewState(noViews);
        tabs.reset();
    }

    // Puts `entries` into the current list and shows them.
    void fill(const QStringList& entries) {
        DomainList& list = *layer.activeList();
        list.clear();
        for (const QString& e : entries) {
            list.append(e);
        }
        layer.refreshViews();
    }
    QStringList names() const {
        QStringList out;
        const DomainList* list = doc.list(doc.currentList());
        for (qsizetype i = 0; list && i < list->count(); ++i) {
            out.append(list->value(i));
        }
        return out;
    }
    DomainListView& view() { return *tabs->currentView(); }

    ProjectDocument doc;
    MemorySettingsStore settings;
    ScriptedInteraction ui;
    ScriptedProgressFactory progress;
    NoListViews noViews;
    ScriptedStatusPanes status;
    CommandLayer layer;
    std::unique_ptr<ListTabs> tabs;
};

// The window's shared actions over the tabs: the list view's own commands run in the view,
// the `available` commands of other features only record that they were chosen.
struct WindowActions {
    WindowActions(ListTabsProject& p, const std::function<bool(CommandId)>& available,
                  std::function<bool(CommandId)> enabled = {})
        : actions(*p.tabs, registry, p.layer) {
        p.tabs->registerHandlers(registry);
        for (const CommandInfo& info : commandTable()) {
            if (info.enable != EnableRule::ListView && available(info.id)) {
                std::function<bool()> isEnabled;
                if (enabled) {
                    isEnabled = [enabled, id = info.id] { return enabled(id); };
                }
                registry.add(info.id, {[this, id = info.id] { runs.append(id); }, isEnabled, {}});
            }
        }
        QObject::connect(&actions, &ActionManager::triggered, &actions, [this](CommandId id) {
            registry.find(id)->run();
            actions.updateStates();
        });
        QObject::connect(p.tabs.get(), &ListTabs::selectionChanged, &actions,
                         &ActionManager::updateStates);
        p.tabs->setActions(&actions);
        tabs = p.tabs.get();
    }
    ~WindowActions() { tabs->setActions(nullptr); }

    // Chooses a command through its shared action, as a menu item or shortcut does.
    void choose(CommandId id) {
        QAction* action = actions.action(id);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled()) << "command " << static_cast<int>(id) << " is disabled";
        action->trigger();
    }

    CommandRegistry registry;
    ActionManager actions;
    QList<CommandId> runs;
    ListTabs* tabs = nullptr;
};

}  // namespace zantry::testing

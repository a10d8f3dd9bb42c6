#pragma once

#include <QStringList>

#include <memory>

#include "app/MemorySettingsStore.h"
#include "commands/CommandLayer.h"
#include "commands/ListViewState.h"
#include "core/ProjectDocument.h"
#include "support/ScriptedInteraction.h"
#include "support/ScriptedProgress.h"
#include "support/ScriptedViews.h"
#include "ui/DomainListView.h"
#include "ui/ListTabs.h"

namespace zantry::testing {

// A new project whose command layer asks real list tabs about its views. The layer needs the
// view state before the tabs exist, so it is made over a forwarder that is pointed at the tabs
// afterwards, as the main window does.
struct ListTabsProject : CommandLayerListener {
    class Forwarder : public ListViewState {
    public:
        ListTabs* view = nullptr;
        bool hasView(int i) const override { return view && view->hasView(i); }
        int viewRowCount(int i) const override { return view ? view->viewRowCount(i) : 0; }
        QList<int> selectedRows(int i) const override {
            return view ? view->selectedRows(i) : QList<int>();
        }
        void setSelected(int i, const QList<int>& rows, bool selected) override {
            if (view) {
                view->setSelected(i, rows, selected);
            }
        }
    };

    ListTabsProject() : layer(doc, settings, {ui, progress, forwarder, status}) {
        tabs = std::make_unique<ListTabs>(layer);
        forwarder.view = tabs.get();
        layer.setListener(this);
        QObject::connect(tabs.get(), &ListTabs::tabSelected, tabs.get(),
                         [this](int index) { layer.selectTab(index); });
        QObject::connect(tabs.get(), &ListTabs::selectionChanged, tabs.get(),
                         [this] { layer.updateStatusCounts(); });
        tabs->resize(500, 400);
        doc.onNewDocument();
        layer.runPosted();
        doc.setModified(false);
    }
    ~ListTabsProject() override {
        layer.setListener(nullptr);
        tabs.reset();
    }

    void tabsChanged() override { tabs->syncTabs(layer.tabs().names()); }
    void currentTabChanged(int index) override { tabs->selectTab(index); }
    void viewsChanged() override { tabs->refreshViews(); }
    void tableFontChanged(const FontSetting& font) override { tabs->applyTableFont(font); }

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
    Forwarder forwarder;
    ScriptedStatusPanes status;
    CommandLayer layer;
    std::unique_ptr<ListTabs> tabs;
};

}  // namespace zantry::testing

#pragma once

#include <QWidget>

#include <functional>

#include "commands/CommandId.h"
#include "ui/ribbon/RibbonLayout.h"

class QAction;
class QMenu;
class QStackedWidget;

namespace zantry {

class RibbonAppButton;
class RibbonEdgeStrip;
class RibbonGroup;
class RibbonKeyTips;
class RibbonPage;
class RibbonTabBar;

// The ribbon that stands in for the menu bar and the toolbars: the application button, the tabs
// and the edge commands in one row, and below it the selected tab's groups. Every control is the
// shared action of its command, so enabled and checked states follow by themselves; commands
// nobody carries out are left off. It draws with the palette's roles only, so the theme in use
// colours it, and style sheets reach its parts by their object names.
class RibbonBar : public QWidget {
    Q_OBJECT
public:
    // `actionOf` gives a command's shared action, or nullptr; `fileMenu` is what the application
    // button shows, with `moreMenus` as its submenus.
    RibbonBar(std::function<QAction*(CommandId)> actionOf, QMenu* fileMenu,
              QList<QMenu*> moreMenus = {}, QWidget* parent = nullptr);
    ~RibbonBar() override;

    int count() const;
    int currentIndex() const;
    void setCurrentIndex(int index);
    QString tabText(int index) const;
    RibbonPage* page(int index) const;
    RibbonPage* currentPage() const;
    RibbonTabView currentView() const;

    RibbonTabBar* tabBar() const { return tabs_; }
    RibbonAppButton* appButton() const { return app_; }
    RibbonEdgeStrip* edgeStrip() const { return edge_; }
    RibbonKeyTips* keyTips() const { return keyTips_; }

    // A folded ribbon shows its tabs only.
    bool isMinimized() const { return minimized_; }
    void setMinimized(bool minimized);

    // The small buttons' icon size in every ribbon, now and later (16 unless a theme asks).
    static void setSmallIconSize(int pixels);
    static int smallIconSize();

Q_SIGNALS:
    void currentViewChanged(zantry::RibbonTabView view);
    void minimizedChanged(bool minimized);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RibbonGroup* buildGroup(const RibbonGroupDef& def);
    QWidget* buildControl(const RibbonControl& control, std::size_t index, QList<QWidget*>& stack);
    void applySmallIconSize();

    std::function<QAction*(CommandId)> actionOf_;
    RibbonAppButton* app_;
    RibbonTabBar* tabs_;
    RibbonEdgeStrip* edge_;
    QStackedWidget* pages_;
    RibbonKeyTips* keyTips_;
    bool minimized_ = false;
};

}  // namespace zantry

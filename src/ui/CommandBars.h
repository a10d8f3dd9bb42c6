#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>

#include <span>
#include <utility>

#include "ui/CommandBarLayout.h"

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace zantry {

class ActionManager;
class RibbonBar;
class SettingsStore;

// The menu bar, the "Standard" and "Sidebar" toolbars and their layout, or in their place the
// ribbon. Every item is the shared action of a command; commands nobody carries out are left off
// the bars.
class CommandBars : public QObject {
    Q_OBJECT
public:
    CommandBars(QMainWindow& window, SettingsStore& settings, ActionManager& actions);

    // The action of a command, or nullptr when nobody carries it out.
    QAction* action(CommandId id);
    QToolBar* standardBar() const { return standard_; }
    QToolBar* sidebar() const { return sidebar_; }
    QMenu* menu(const QString& caption) const;

    void setRecentFiles(const QStringList& paths);

    bool toolbarLabels() const { return labels_; }
    bool largeButtons() const { return large_; }
    void setToolbarLabels(bool on);
    void setLargeButtons(bool on);
    // The icons' size while the large buttons are off; the visual theme decides it.
    int smallIconSize() const { return smallIconSize_; }
    void setSmallIconSize(int size);
    // Draws the toolbars' overflow buttons in the theme's text colour: the style's own arrows
    // are dark, and vanish on a dark bar.
    void setOverflowColor(const QColor& color);

    // The ribbon replaces the menu bar and both toolbars at once, or gives them back where they
    // stood.
    bool ribbonMode() const { return ribbon_ != nullptr; }
    void setRibbonMode(bool on);
    RibbonBar* ribbon() const { return ribbon_; }

    // The toolbars' places and visibility and whether the ribbon is folded, kept as
    // "CommandBars".
    void restoreState();
    void saveState();

Q_SIGNALS:
    void recentFileChosen(const QString& path);

protected:
    // The View menu's bar toggles follow their bars as they are shown and hidden.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillMenu(QMenu& menu, std::span<const MenuEntry> items);
    void fillToolbar(QToolBar& bar, std::span<const CommandId> ids);
    void applyBarStyle();
    void applyOverflowIcons();
    void syncBarToggles();

    QMainWindow& window_;
    SettingsStore& settings_;
    ActionManager& actions_;
    QList<QAction*> recentActions_;
    QAction* recentAnchor_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QMap<QString, QMenu*> menus_;
    // The View menu's show/hide items and the bar each one governs.
    QList<QAction*> pendingToggles_;
    QList<std::pair<QAction*, QWidget*>> barToggles_;
    QToolBar* standard_ = nullptr;
    QToolBar* sidebar_ = nullptr;
    // The menu bar's menus in order, to give a new menu bar after the ribbon.
    QList<QMenu*> topMenus_;
    RibbonBar* ribbon_ = nullptr;
    // The toolbars' places while the ribbon stands in for them: the window's state to store, and
    // each bar's side and whether it was hidden, to put it back.
    QByteArray menuModeState_;
    QList<std::pair<Qt::ToolBarArea, bool>> barPlaces_;
    bool ribbonFolded_ = false;
    bool labels_ = true;
    bool large_ = true;
    int smallIconSize_ = 16;
    QColor overflowColor_;
};

}  // namespace zantry

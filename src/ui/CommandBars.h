#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>

#include <functional>
#include <span>
#include <utility>

#include "ui/CommandBarLayout.h"

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace zantry {

class SettingsStore;

// Settings of the command bars (section "Settings"), and where their layout is kept.
inline constexpr const char16_t* kToolbarLabelsKey = u"Toolbar Labels";
inline constexpr const char16_t* kLargeButtonsKey = u"Large Toolbar Buttons";
inline constexpr const char16_t* kCommandBarsSection = u"CommandBars";
inline constexpr const char16_t* kCommandBarsStateKey = u"State";

// The menu bar, the "Standard" and "Sidebar" toolbars and the actions behind them. Every item
// is a command id; what a command does, whether it exists yet, is enabled or checked, the
// window answers through Hooks. Commands nobody carries out are left off the bars.
class CommandBars : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<bool(int)> available;
        std::function<bool(int)> enabled;
        std::function<bool(int)> checked;
        std::function<void(int)> run;
        std::function<void(const QString&)> openRecent;
    };

    CommandBars(QMainWindow& window, SettingsStore& settings, Hooks hooks);

    // The action of a command (made on first use), or nullptr for an id without texts.
    QAction* action(int id);
    QToolBar* standardBar() const { return standard_; }
    QToolBar* sidebar() const { return sidebar_; }
    QMenu* menu(const QString& caption) const;

    void setRecentFiles(const QStringList& paths);
    // Refreshes every action's enabled state and check mark.
    void updateStates();

    bool toolbarLabels() const { return labels_; }
    bool largeButtons() const { return large_; }
    void setToolbarLabels(bool on);
    void setLargeButtons(bool on);

    // The toolbars' places and visibility, kept as "CommandBars".
    void restoreState();
    void saveState();

private:
    QAction* makeAction(int id, const QString& menuText, const QString& tooltip);
    void fillMenu(QMenu& menu, std::span<const MenuEntry> items);
    void fillToolbar(QToolBar& bar, std::span<const int> ids);
    void applyBarStyle();

    QMainWindow& window_;
    SettingsStore& settings_;
    Hooks hooks_;
    QMap<int, QAction*> actions_;
    QList<QAction*> recentActions_;
    QAction* recentAnchor_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QMap<QString, QMenu*> menus_;
    // The View menu's show/hide items and the bar each one governs.
    QList<QAction*> pendingToggles_;
    QList<std::pair<QAction*, QWidget*>> barToggles_;
    QToolBar* standard_ = nullptr;
    QToolBar* sidebar_ = nullptr;
    bool labels_ = true;
    bool large_ = true;
};

}  // namespace zantry

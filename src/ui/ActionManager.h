#pragma once

#include <QMap>
#include <QObject>

#include "commands/CommandId.h"

class QAction;
class QWidget;

namespace zantry {

class CommandLayer;
class CommandRegistry;

// The one QAction of each command, shared by the menu bar, the toolbars and the context menus:
// text, shortcut, tooltips, icon and check mark come from the command table, and enabled and
// checked states follow the command layer's signals (and updateStates(), which the window calls
// when a tab or the selection changes and when a command ends).
class ActionManager : public QObject {
    Q_OBJECT
public:
    // The actions' shortcuts work anywhere in `window`.
    ActionManager(QWidget& window, const CommandRegistry& registry, CommandLayer& layer);

    // The action of a command, made on first use; nullptr when no feature carries it out.
    QAction* action(CommandId id);
    bool isAvailable(CommandId id) const;
    bool isEnabled(CommandId id) const;
    bool isChecked(CommandId id) const;

    // While a command runs no other may start, so every action shows disabled.
    void setBusy(bool busy);
    bool isBusy() const { return busy_; }

    void updateStates();

Q_SIGNALS:
    // The user chose a command (menu, button, shortcut or context menu).
    void triggered(CommandId id);

private:
    QWidget& window_;
    const CommandRegistry& registry_;
    CommandLayer& layer_;
    QMap<CommandId, QAction*> actions_;
    bool busy_ = false;
};

}  // namespace zantry

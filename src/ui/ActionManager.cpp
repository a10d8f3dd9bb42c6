/*
 * Creates one QAction per command on first request and keeps its enabled and checked states
 * current. Texts, keys and icons come from the command table, while states come from the command's
 * handler or, where that gives none, from the command layer. Changes in the layer and in the busy
 * flag lead to updateStates(), and a triggered action is passed on as a signal carrying its
 * command id.
 */
#include "ui/ActionManager.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include "commands/CommandLayer.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandTable.h"
#include "ui/CommandIcons.h"

namespace zantry {

ActionManager::ActionManager(QWidget& window, const CommandRegistry& registry, CommandLayer& layer)
    : QObject(&window), window_(window), registry_(registry), layer_(layer) {
    connect(&layer_, &CommandLayer::tabsChanged, this, &ActionManager::updateStates);
    connect(&layer_, &CommandLayer::currentTabChanged, this, &ActionManager::updateStates);
    connect(&layer_, &CommandLayer::viewsChanged, this, &ActionManager::updateStates);
    connect(&layer_, &CommandLayer::switchesChanged, this, &ActionManager::updateStates);
}

QAction* ActionManager::action(CommandId id) {
    // Callers that ask for the same command share one action, so a state change shows wherever it
    // is used. A command without a handler is not remembered, so asking again after it is
    // registered works.
    if (QAction* existing = actions_.value(id)) {
        return existing;
    }
    if (!isAvailable(id)) {
        return nullptr;
    }
    const CommandInfo& info = commandInfo(id);
    auto* a = new QAction(&window_);
    const QString label = shortLabel(info);
    const QString text = menuText(info);
    a->setText(text.isEmpty() ? label : text);
    if (*info.shortcut) {
        // The first of several keys is the one menus show.
        a->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(info.shortcut),
                                                     QKeySequence::PortableText));
        a->setShortcutContext(Qt::WindowShortcut);
    }
    // A menu text marks its access key with "&", which has no place in a label outside the menu,
    // so it is taken out.
    a->setIconText(label.isEmpty() ? QString(a->text()).remove(QLatin1Char('&')) : label);
    // The tooltip shows the long prompt; so does the status bar while the item is pointed at.
    const QString prompt = longPrompt(info);
    a->setToolTip(prompt.isEmpty() ? a->iconText() : prompt);
    a->setStatusTip(prompt);
    a->setIcon(commandIcon(id));
    // A menu draws a switch's state as a frame around its icon, which is easy to miss; without
    // the icon it draws a check mark.
    a->setIconVisibleInMenu(!info.checkable());
    a->setCheckable(info.checkable());
    a->setData(int(id));
    connect(a, &QAction::triggered, this, [this, id] { Q_EMIT triggered(id); });
    // A window shortcut needs its action attached to a widget; this makes the keys work even if
    // the action is in no menu or toolbar.
    window_.addAction(a);
    actions_.insert(id, a);
    a->setEnabled(isEnabled(id));
    if (a->isCheckable()) {
        a->setChecked(isChecked(id));
    }
    return a;
}

bool ActionManager::isAvailable(CommandId id) const {
    return registry_.find(id) != nullptr;
}

bool ActionManager::isEnabled(CommandId id) const {
    const CommandRegistry::Handler* h = registry_.find(id);
    // Busy comes first, so it also overrides handlers that have their own enabled callback.
    if (!h || busy_) {
        return false;
    }
    return h->enabled ? h->enabled() : layer_.isEnabled(id);
}

bool ActionManager::isChecked(CommandId id) const {
    const CommandRegistry::Handler* h = registry_.find(id);
    if (h && h->checked) {
        return h->checked();
    }
    return layer_.isChecked(id);
}

// The states are worked out afresh on each change, so the end of a busy period needs no memory of
// what was enabled before.
void ActionManager::setBusy(bool busy) {
    busy_ = busy;
    updateStates();
}

void ActionManager::updateStates() {
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        QAction* a = it.value();
        a->setEnabled(isEnabled(it.key()));
        if (a->isCheckable()) {
            // setChecked() does not emit triggered(), so refreshing a switch cannot run its
            // command. It also corrects the check mark Qt flips by itself on a click when the real
            // state did not follow.
            a->setChecked(isChecked(it.key()));
        }
    }
}

}  // namespace zantry

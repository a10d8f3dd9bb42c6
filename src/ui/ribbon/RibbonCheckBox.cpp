/*
 * Shows a checkable action as a check box in which the action holds the real state: a click
 * triggers it, and its changed signal brings the result back.
 */
#include "ui/ribbon/RibbonCheckBox.h"

#include <QAction>

namespace zantry {

RibbonCheckBox::RibbonCheckBox(QAction* action, const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent), action_(action) {
    setObjectName(QStringLiteral("RibbonCheckBox"));
    setFocusPolicy(Qt::NoFocus);
    connect(action_, &QAction::changed, this, &RibbonCheckBox::syncFromAction);
    syncFromAction();
}

// Replaces the base class's own toggle, so the box does not flip ahead of the action.
void RibbonCheckBox::nextCheckState() {
    if (action_) {
        action_->trigger();
    }
    // Reads the state back even if the trigger changed nothing.
    syncFromAction();
}

void RibbonCheckBox::syncFromAction() {
    if (!action_) {
        return;
    }
    setEnabled(action_->isEnabled());
    setChecked(action_->isChecked());
    setToolTip(action_->toolTip());
    setStatusTip(action_->statusTip());
}

}  // namespace zantry

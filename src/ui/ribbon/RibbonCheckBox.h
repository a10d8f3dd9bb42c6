#pragma once

#include <QCheckBox>
#include <QPointer>

class QAction;

namespace zantry {

// A check box that stands for one checkable shared action: the command decides the check mark,
// so a click triggers the action and the box then shows what the action says.
class RibbonCheckBox : public QCheckBox {
    Q_OBJECT
public:
    RibbonCheckBox(QAction* action, const QString& caption, QWidget* parent = nullptr);

    QAction* action() const { return action_; }

protected:
    void nextCheckState() override;

private:
    void syncFromAction();

    QPointer<QAction> action_;
};

}  // namespace zantry

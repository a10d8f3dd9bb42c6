#pragma once

#include <QWidget>

class QAction;

namespace zantry {

class RibbonButton;

// The small commands at the right end of the tab row: icons where the command has one, else
// its short caption.
class RibbonEdgeStrip : public QWidget {
    Q_OBJECT
public:
    explicit RibbonEdgeStrip(QWidget* parent = nullptr);

    void addCommand(QAction* action, const QString& caption);
    QList<RibbonButton*> buttons() const { return buttons_; }
    void setSmallIconSize(int pixels);

private:
    QList<RibbonButton*> buttons_;
};

}  // namespace zantry

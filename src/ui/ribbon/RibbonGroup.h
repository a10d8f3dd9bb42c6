#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace zantry {

// A group of the ribbon: its controls side by side, its caption centred below them and a line
// at its right edge that parts it from the next group.
class RibbonGroup : public QWidget {
    Q_OBJECT
public:
    explicit RibbonGroup(const QString& caption, QWidget* parent = nullptr);

    QString caption() const;
    void addControl(QWidget* control);
    // Puts the controls above each other in a column, top first.
    void addStack(const QList<QWidget*>& controls);
    // The buttons and check boxes in the order a user reads them.
    QList<QWidget*> controls() const { return controls_; }
    bool isEmpty() const { return controls_.isEmpty(); }
    // The columns of small controls, left to right.
    QList<QList<QWidget*>> stacks() const { return stacks_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* row_;
    QLabel* caption_;
    QList<QWidget*> controls_;
    QList<QList<QWidget*>> stacks_;
};

}  // namespace zantry

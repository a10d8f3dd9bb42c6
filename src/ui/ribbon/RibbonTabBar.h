#pragma once

#include <QTabBar>

namespace zantry {

// The ribbon's row of tabs, drawn flat: the selected tab opens onto the page below it. It takes
// the focus from the keyboard, and the arrow keys move between tabs. A double click folds the
// ribbon away or opens it again.
class RibbonTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit RibbonTabBar(QWidget* parent = nullptr);

Q_SIGNALS:
    void doubleClicked();
    // A tab was clicked, also the one already selected, which opens a folded ribbon.
    void tabClicked(int index);

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace zantry

/*
 * Paints the tabs itself in palette colours and adds two signals to QTabBar's own handling of the
 * mouse. Selection, keyboard movement and tab geometry stay with the base class, which asks
 * tabSizeHint for the sizes that the painting then fills.
 */
#include "ui/ribbon/RibbonTabBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace zantry {

RibbonTabBar::RibbonTabBar(QWidget* parent) : QTabBar(parent) {
    setObjectName(QStringLiteral("RibbonTabBar"));
    setDrawBase(false);
    setExpanding(false);
    setFocusPolicy(Qt::StrongFocus);
    // Hover events and mouse tracking let the highlight follow the mouse while no button is held.
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
}

QSize RibbonTabBar::tabSizeHint(int index) const {
    const QFontMetrics fm = fontMetrics();
    // A caption 50 pixels wide gives a tab of 78, which leaves 14 on each side of the centred
    // text.
    return {fm.horizontalAdvance(tabText(index)) + 28, fm.height() + 12};
}

void RibbonTabBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& pal = palette();
    // A paint event carries no mouse position, so it is looked up here.
    const QPoint mouse = mapFromGlobal(QCursor::pos());
    for (int i = 0; i < count(); ++i) {
        const QRect r = tabRect(i);
        const bool selected = i == currentIndex();
        if (selected) {
            // The selected tab takes the page's colour and its outline, open at the bottom.
            painter.fillRect(r.adjusted(0, 0, 0, 1), pal.color(QPalette::Button));
            painter.setPen(pal.color(QPalette::Mid));
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topRight(), r.bottomRight());
            QColor accent = pal.color(QPalette::Highlight);
            painter.fillRect(QRect(r.left() + 1, r.top() + 1, r.width() - 2, 2), accent);
        } else if (underMouse() && r.contains(mouse)) {
            QColor hover = pal.color(QPalette::Highlight);
            hover.setAlphaF(0.12);
            painter.fillRect(r.adjusted(1, 2, -1, 0), hover);
        }
        painter.setPen(pal.color(selected ? QPalette::ButtonText : QPalette::WindowText));
        painter.drawText(r.adjusted(0, 2, 0, 0), Qt::AlignCenter, tabText(i));
        if (selected && hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = r.adjusted(4, 5, -4, -3);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
}

void RibbonTabBar::mousePressEvent(QMouseEvent* event) {
    // The tab is looked up before the base class reacts, so nothing it sets off can change which
    // tab the click counts for.
    const int index = tabAt(event->position().toPoint());
    QTabBar::mousePressEvent(event);
    if (index >= 0 && event->button() == Qt::LeftButton) {
        Q_EMIT tabClicked(index);
    }
}

void RibbonTabBar::mouseDoubleClickEvent(QMouseEvent* event) {
    // The first press of a double click has already sent tabClicked, so a listener gets that
    // signal before this one. Double clicks beside the tabs go to the base class.
    if (tabAt(event->position().toPoint()) >= 0) {
        Q_EMIT doubleClicked();
        return;
    }
    QTabBar::mouseDoubleClickEvent(event);
}

}  // namespace zantry

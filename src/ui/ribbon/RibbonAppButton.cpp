/*
 * Paints a filled caption button and, when pressed, rebuilds its popup menu from the actions the
 * File menu has at that moment. The pressed signal runs showMenu(), which calls buildMenu() and
 * then waits in exec() until the menu closes. The actions are shared rather than copied, so their
 * enabled, checked and hidden states need no syncing here.
 */
#include "ui/ribbon/RibbonAppButton.h"

#include <QAction>
#include <QMenu>
#include <QPainter>

namespace zantry {

RibbonAppButton::RibbonAppButton(const QString& caption, QMenu* fileMenu, QAction* extra,
                                 QList<QMenu*> subMenus, QWidget* parent)
    : QAbstractButton(parent), fileMenu_(fileMenu), extra_(extra), menu_(new QMenu(this)) {
    for (QMenu* sub : subMenus) {
        subMenus_.append(sub);
    }
    setObjectName(QStringLiteral("RibbonAppButton"));
    setText(caption);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    menu_->setObjectName(QStringLiteral("RibbonAppMenu"));
    connect(this, &QAbstractButton::pressed, this, &RibbonAppButton::showMenu);
}

QMenu* RibbonAppButton::buildMenu() {
    menu_->clear();
    if (!fileMenu_) {
        return menu_;
    }
    const QList<QAction*> items = fileMenu_->actions();
    for (qsizetype i = 0; i < items.size(); ++i) {
        // The extras go in ahead of the last item: with five File items, items 0 to 3 come first,
        // then the extra command, the submenus and item 4. An empty File menu gives an empty menu,
        // extras included.
        if (i == items.size() - 1) {
            if (extra_) {
                menu_->addAction(extra_);
                menu_->addSeparator();
            }
            for (const QPointer<QMenu>& sub : std::as_const(subMenus_)) {
                if (sub) {
                    menu_->addMenu(sub);
                }
            }
            menu_->addSeparator();
        }
        // Hidden items (the recent-file divider with no recent files) stay hidden here too.
        menu_->addAction(items.at(i));
    }
    menu_->setSeparatorsCollapsible(true);
    return menu_;
}

void RibbonAppButton::showMenu() {
    buildMenu();
    menu_->exec(mapToGlobal(rect().bottomLeft()));
    // The menu opened on the press and can take the mouse release for itself, so the pressed look
    // is cleared by hand.
    setDown(false);
}

QSize RibbonAppButton::sizeHint() const {
    const QFontMetrics fm = fontMetrics();
    return {fm.horizontalAdvance(text()) + 32, fm.height() + 12};
}

void RibbonAppButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& pal = palette();
    QColor fill = pal.color(QPalette::Highlight);
    if (isDown()) {
        fill = fill.darker(115);
    } else if (underMouse()) {
        fill = fill.lighter(112);
    }
    painter.fillRect(rect(), fill);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(pal.color(QPalette::HighlightedText));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace zantry

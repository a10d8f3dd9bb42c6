#include "ui/ribbon/RibbonEdgeStrip.h"

#include <QHBoxLayout>

#include "ui/ribbon/RibbonButton.h"

namespace zantry {

RibbonEdgeStrip::RibbonEdgeStrip(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RibbonEdgeStrip"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 4, 2);
    // Room between two commands for the key tip that stands left of a caption.
    row->setSpacing(fontMetrics().height() + 4);
}

void RibbonEdgeStrip::addCommand(QAction* action, const QString& caption) {
    // The strip is the button's parent and deletes it, so `buttons_` must not free it a second
    // time.
    auto* button = new RibbonButton(action, caption, RibbonButton::Size::Small, this);
    button->setIconOnly(true);
    layout()->addWidget(button);
    buttons_.append(button);
}

void RibbonEdgeStrip::setSmallIconSize(int pixels) {
    for (RibbonButton* button : std::as_const(buttons_)) {
        button->setSmallIconSize(pixels);
    }
}

}  // namespace zantry

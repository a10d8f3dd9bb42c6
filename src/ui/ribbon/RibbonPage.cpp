#include "ui/ribbon/RibbonPage.h"

#include <QHBoxLayout>

#include "ui/ribbon/RibbonButton.h"
#include "ui/ribbon/RibbonGroup.h"

namespace zantry {

RibbonPage::RibbonPage(const QString& caption, RibbonTabView view, QWidget* parent)
    : QWidget(parent), caption_(caption), view_(view), row_(new QHBoxLayout(this)) {
    setObjectName(QStringLiteral("RibbonPage"));
    row_->setContentsMargins(2, 0, 2, 0);
    row_->setSpacing(0);
    row_->addStretch(1);
}

void RibbonPage::addGroup(RibbonGroup* group) {
    group->setParent(this);
    row_->insertWidget(row_->count() - 1, group);
    groups_.append(group);
}

QList<QWidget*> RibbonPage::controls() const {
    QList<QWidget*> all;
    for (const RibbonGroup* group : groups_) {
        all += group->controls();
    }
    return all;
}

void RibbonPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitWidth();
}

void RibbonPage::refit() {
    setCompact(false);
    fitWidth();
}

void RibbonPage::fitWidth() {
    if (!compact_) {
        fullWidth_ = sizeHint().width();
        if (fullWidth_ > width()) {
            setCompact(true);
        }
    } else if (fullWidth_ <= width()) {
        setCompact(false);
    }
}

void RibbonPage::setCompact(bool compact) {
    if (compact_ == compact) {
        return;
    }
    compact_ = compact;
    for (QWidget* control : controls()) {
        auto* button = qobject_cast<RibbonButton*>(control);
        if (button && button->buttonSize() == RibbonButton::Size::Small) {
            button->setIconOnly(compact);
        }
    }
}

}  // namespace zantry

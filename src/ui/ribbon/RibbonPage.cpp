#include "ui/ribbon/RibbonPage.h"

#include <QEvent>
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
    // The last item is the stretch from the constructor, so a group goes in just before it and the
    // groups stay packed to the left.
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

bool RibbonPage::event(QEvent* event) {
    const bool done = QWidget::event(event);
    // The groups' sizes are known again once their layouts have taken in a change of icons.
    if (event->type() == QEvent::LayoutRequest) {
        fitWidth();
    }
    return done;
}

void RibbonPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitWidth();
}

void RibbonPage::refit() {
    fitWidth();
}

bool RibbonPage::isCompact() const {
    for (QWidget* control : controls()) {
        auto* button = qobject_cast<RibbonButton*>(control);
        if (button && button->isIconOnly()) {
            return true;
        }
    }
    return false;
}

void RibbonPage::fitWidth() {
    if (fitting_) {
        return;
    }
    fitting_ = true;
    // The widest group shrinks by a step until the page fits, so that no narrow group is left
    // with bare icons while a wide one keeps every label; among equals, the rightmost.
    QList<int> levels(groups_.size(), 0);
    QList<int> widths;
    const QMargins margins = row_->contentsMargins();
    int need = margins.left() + margins.right();
    for (const RibbonGroup* group : std::as_const(groups_)) {
        widths.append(group->widthAt(0));
        need += widths.last();
    }
    while (need > width()) {
        qsizetype widest = -1;
        for (qsizetype g = 0; g < groups_.size(); ++g) {
            if (levels.at(g) < groups_.at(g)->shrinkSteps() &&
                (widest < 0 || widths.at(g) >= widths.at(widest))) {
                widest = g;
            }
        }
        if (widest < 0) {
            break;
        }
        const int narrower = groups_.at(widest)->widthAt(++levels[widest]);
        need += narrower - widths.at(widest);
        widths[widest] = narrower;
    }
    for (qsizetype g = 0; g < groups_.size(); ++g) {
        groups_.at(g)->setShrinkLevel(levels.at(g));
    }
    fitting_ = false;
}

}  // namespace zantry

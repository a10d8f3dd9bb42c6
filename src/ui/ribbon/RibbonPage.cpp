#include "ui/ribbon/RibbonPage.h"

#include <QEvent>
#include <QHBoxLayout>

#include <algorithm>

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
    for (const QList<RibbonButton*>& stack : shrinkableStacks()) {
        for (RibbonButton* button : stack) {
            button->setIconOnly(false);
        }
    }
    fitWidth();
}

bool RibbonPage::isCompact() const {
    for (const QList<RibbonButton*>& stack : shrinkableStacks()) {
        if (stack.first()->isIconOnly()) {
            return true;
        }
    }
    return false;
}

QList<QList<RibbonButton*>> RibbonPage::shrinkableStacks(QList<int>* groupOf) const {
    QList<QList<RibbonButton*>> stacks;
    for (qsizetype g = 0; g < groups_.size(); ++g) {
        const RibbonGroup* group = groups_.at(g);
        for (const QList<QWidget*>& column : group->stacks()) {
            QList<RibbonButton*> buttons;
            for (QWidget* control : column) {
                auto* button = qobject_cast<RibbonButton*>(control);
                if (button && !button->icon().isNull()) {
                    buttons.append(button);
                }
            }
            // A column with a check box or a button without an icon keeps its captions.
            if (!buttons.isEmpty() && buttons.size() == column.size()) {
                stacks.append(buttons);
                if (groupOf) {
                    groupOf->append(int(g));
                }
            }
        }
    }
    return stacks;
}

void RibbonPage::fitWidth() {
    if (fitting_) {
        return;
    }
    fitting_ = true;
    QList<int> groupOf;
    const QList<QList<RibbonButton*>> stacks = shrinkableStacks(&groupOf);
    // What each column saves without its captions, and the width with every caption shown.
    QList<int> savings;
    QList<int> groupWidths;
    for (const RibbonGroup* group : std::as_const(groups_)) {
        groupWidths.append(group->sizeHint().width());
    }
    int full = sizeHint().width();
    for (const QList<RibbonButton*>& stack : stacks) {
        int labelled = 0;
        int bare = 0;
        for (const RibbonButton* button : stack) {
            labelled = std::max(labelled, button->smallWidth(false));
            bare = std::max(bare, button->smallWidth(true));
        }
        savings.append(labelled - bare);
        if (stack.first()->isIconOnly()) {
            full += labelled - bare;
            groupWidths[groupOf.at(savings.size() - 1)] += labelled - bare;
        }
    }
    // The widest groups give up their small captions first, so that no narrow group is left
    // with bare icons while a wide one keeps every label; among equals, the rightmost.
    QList<qsizetype> order;
    for (qsizetype i = stacks.size() - 1; i >= 0; --i) {
        order.append(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return groupWidths.at(groupOf.at(a)) > groupWidths.at(groupOf.at(b));
    });
    int need = full;
    for (qsizetype i : std::as_const(order)) {
        const bool drop = need > width();
        if (drop) {
            need -= savings.at(i);
        }
        for (RibbonButton* button : stacks.at(i)) {
            button->setIconOnly(drop);
        }
    }
    fitting_ = false;
}

}  // namespace zantry

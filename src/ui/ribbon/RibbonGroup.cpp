/*
 * Builds a group as a column, with a row of controls on top and the caption below. Controls and
 * stacks enter the row from left to right in call order. Each control joins one flat list, and
 * stacks are also kept by column, which RibbonPage reads to decide which captions it can drop.
 */
#include "ui/ribbon/RibbonGroup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/ribbon/RibbonMetrics.h"

namespace zantry {

RibbonGroup::RibbonGroup(const QString& caption, QWidget* parent)
    : QWidget(parent), row_(new QHBoxLayout), caption_(new QLabel(caption, this)) {
    setObjectName(QStringLiteral("RibbonGroup"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 3, 3, 2);
    column->setSpacing(1);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(1);
    // The stretch gives spare height to the controls, which keeps the caption at the bottom edge.
    column->addLayout(row_, 1);
    caption_->setObjectName(QStringLiteral("RibbonGroupCaption"));
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setForegroundRole(QPalette::ButtonText);
    column->addWidget(caption_);
}

QString RibbonGroup::caption() const {
    return caption_->text();
}

void RibbonGroup::addControl(QWidget* control) {
    control->setParent(this);
    row_->addWidget(control, 0, Qt::AlignTop);
    controls_.append(control);
}

// `controls` must not be empty, as the next call reads the last control of this stack to decide on
// the gap.
void RibbonGroup::addStack(const QList<QWidget*>& controls) {
    // Two columns of captions side by side need a gap to read apart.
    if (!stacks_.isEmpty() && controls_.last() == stacks_.last().last()) {
        row_->addSpacing(8);
    }
    auto* stack = new QVBoxLayout;
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    for (QWidget* control : controls) {
        control->setParent(this);
        stack->addWidget(control, 0, Qt::AlignLeft);
        controls_.append(control);
    }
    stack->addStretch(1);
    row_->addLayout(stack);
    stacks_.append(controls);
}

void RibbonGroup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor line = palette().color(QPalette::Mid);
    painter.setPen(line);
    const int x = width() - 1;
    painter.drawLine(x, 6, x, height() - 6);
}

}  // namespace zantry

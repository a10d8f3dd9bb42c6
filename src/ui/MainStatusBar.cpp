#include "ui/MainStatusBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

#include "app/WebSite.h"
#include "ui/CommandIcons.h"

namespace zantry {

namespace {
constexpr int kCountPaneWidth = 120;
// The widest count a pane is sized for before it has to grow.
constexpr int kWidestCount = 99'999'999;
}  // namespace

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("statusBar"));
    QLabel* logoText = nullptr;
    logo_ = makePane(QStringLiteral("app"), QString::fromUtf16(kLogoCaption), kWebSite.toString(),
                     logoText);
    QFont bold = logoText->font();
    bold.setBold(true);
    logoText->setFont(bold);
    logo_->setCursor(Qt::PointingHandCursor);
    logo_->installEventFilter(this);
    addPermanentWidget(logo_);

    QWidget* total =
        makePane(QStringLiteral("status-total"), tr("Total: NA"), tr("Total Domains"), total_);
    addPermanentWidget(total);
    QWidget* selected = makePane(QStringLiteral("status-selected"), tr("Selected: NA"),
                                 tr("Selected Domains"), selected_);
    addPermanentWidget(selected);
    // The panes keep one width while the counts change, and never cut a number off: the labels
    // hold the widest count in view, and grow past it if they must.
    for (QLabel* label : {total_, selected_}) {
        const QString widest = label == total_ ? tr("Total: %1") : tr("Selected: %1");
        label->setMinimumWidth(
            std::max(kCountPaneWidth - 28,
                     label->fontMetrics().horizontalAdvance(widest.arg(kWidestCount))));
    }
    total_->setObjectName(QStringLiteral("totalPane"));
    selected_->setObjectName(QStringLiteral("selectedPane"));
    showMessage(tr("Ready"));
}

QWidget* MainStatusBar::makePane(const QString& icon, const QString& text, const QString& tooltip,
                                 QLabel*& label) {
    auto* pane = new QWidget(this);
    auto* layout = new QHBoxLayout(pane);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    auto* image = new QLabel(pane);
    image->setPixmap(namedIcon(icon).pixmap(16, 16));
    label = new QLabel(text, pane);
    layout->addWidget(image);
    layout->addWidget(label, 1);
    pane->setToolTip(tooltip);
    // The message area takes the spare width, not the panes.
    pane->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return pane;
}

void MainStatusBar::setTotalText(const QString& text) {
    total_->setText(text);
}
void MainStatusBar::setSelectedText(const QString& text) {
    selected_->setText(text);
}
void MainStatusBar::showNote(const QString& text) {
    showMessage(text);
}
QString MainStatusBar::totalText() const {
    return total_->text();
}
QString MainStatusBar::selectedText() const {
    return selected_->text();
}

bool MainStatusBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == logo_ && event->type() == QEvent::MouseButtonRelease) {
        Q_EMIT logoClicked();
        return true;
    }
    return QStatusBar::eventFilter(watched, event);
}

}  // namespace zantry

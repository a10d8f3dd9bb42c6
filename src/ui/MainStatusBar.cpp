#include "ui/MainStatusBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include "ui/CommandIcons.h"

namespace zantry {

namespace {
constexpr int kCountPaneWidth = 120;
}

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("statusBar"));
    QLabel* logoText = nullptr;
    logo_ = makePane(QStringLiteral("app"), QString::fromUtf16(kLogoCaption),
                     QString::fromUtf16(kLogoUrl), logoText);
    QFont bold = logoText->font();
    bold.setBold(true);
    logoText->setFont(bold);
    logo_->setCursor(Qt::PointingHandCursor);
    logo_->installEventFilter(this);
    addPermanentWidget(logo_);

    QWidget* total =
        makePane(QStringLiteral("status-total"), tr("Total: NA"), tr("Total Domains"), total_);
    total->setFixedWidth(kCountPaneWidth);
    addPermanentWidget(total);
    QWidget* selected = makePane(QStringLiteral("status-selected"), tr("Selected: NA"),
                                 tr("Selected Domains"), selected_);
    selected->setFixedWidth(kCountPaneWidth);
    addPermanentWidget(selected);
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
    return pane;
}

void MainStatusBar::setTotalText(const QString& text) {
    total_->setText(text);
}
void MainStatusBar::setSelectedText(const QString& text) {
    selected_->setText(text);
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

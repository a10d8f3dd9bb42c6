#include "ui/TrayIcon.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

#include "ui/CommandIcons.h"

namespace zantry {

TrayIcon::TrayIcon(QAction* restore, QAction* exit, QWidget* window)
    : QObject(window), icon_(new QSystemTrayIcon(applicationIcon(), this)), menu_(new QMenu) {
    menu_->setObjectName(QStringLiteral("RClickTrayIcon"));
    if (restore) {
        menu_->addAction(restore);
        menu_->setDefaultAction(restore);
    }
    menu_->addSeparator();
    if (exit) {
        menu_->addAction(exit);
    }
    icon_->setContextMenu(menu_);
    icon_->setToolTip(window->windowTitle());
    connect(icon_, &QSystemTrayIcon::activated, this,
            [restore](QSystemTrayIcon::ActivationReason reason) {
                if (restore && (reason == QSystemTrayIcon::Trigger ||
                                reason == QSystemTrayIcon::DoubleClick)) {
                    restore->trigger();
                }
            });
}

TrayIcon::~TrayIcon() {
    // A context menu has no parent of its own.
    delete menu_;
}

bool TrayIcon::isAvailable() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::show() {
    icon_->show();
}

void TrayIcon::hide() {
    icon_->hide();
}

bool TrayIcon::isVisible() const {
    return icon_->isVisible();
}

}  // namespace zantry

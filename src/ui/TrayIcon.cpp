/*
 * Keeps a system tray icon whose menu offers the two actions passed in, and which triggers the
 * restore action on a click or double click. The window is this object's parent and supplies the
 * tooltip, read anew at each show().
 */
#include "ui/TrayIcon.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

#include "ui/CommandIcons.h"

namespace zantry {

// Either action may be null: its menu entry is then left out, and without restore a click does
// nothing. The actions are not owned here, and restore must outlive the icon's click handler.
TrayIcon::TrayIcon(QAction* restore, QAction* exit, QWidget* window)
    : QObject(window),
      window_(window),
      icon_(new QSystemTrayIcon(applicationIcon(), this)),
      menu_(new QMenu) {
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
    // The title names the open project, which may have changed since the last time.
    icon_->setToolTip(window_->windowTitle());
    icon_->show();
}

void TrayIcon::hide() {
    icon_->hide();
}

bool TrayIcon::isVisible() const {
    return icon_->isVisible();
}

}  // namespace zantry

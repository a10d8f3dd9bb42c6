#pragma once

#include <QObject>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace zantry {

// The icon the main window leaves in the system tray while it is hidden there. Its menu
// ("RClickTrayIcon") holds "&Restore Window...", the default item that a click on the icon
// chooses too, and "E&xit".
class TrayIcon : public QObject {
    Q_OBJECT
public:
    TrayIcon(QAction* restore, QAction* exit, QWidget* window);
    ~TrayIcon() override;

    // Whether the desktop has a tray to show the icon in; without one the window must never
    // be hidden there, since nothing would bring it back.
    static bool isAvailable();

    void show();
    void hide();
    bool isVisible() const;
    QMenu* menu() const { return menu_; }

private:
    QWidget* window_;
    QSystemTrayIcon* icon_;
    QMenu* menu_;
};

}  // namespace zantry

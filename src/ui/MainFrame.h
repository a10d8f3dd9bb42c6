#pragma once

#include <QMainWindow>

namespace zantry {

// The main window. For now it only hosts the (empty) client area and closes cleanly.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
};

}  // namespace zantry

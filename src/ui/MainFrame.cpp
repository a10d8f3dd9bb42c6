#include "ui/MainFrame.h"

#include <QAction>
#include <QKeySequence>
#include <QMenuBar>

namespace zantry {

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Untitled - Zantry"));
    resize(1000, 700);
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setShortcut(QKeySequence::Quit);
    connect(exit, &QAction::triggered, this, &QWidget::close);
}

}  // namespace zantry

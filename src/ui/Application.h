#pragma once

#include <QApplication>

namespace zantry {

// The desktop program: start-up in its order (command line, settings store, document, main
// window, first project, the window shown, the last project reopened, the run counted), the
// event loop, and the recent-file list written back at exit.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    // Runs the program; the process's exit code.
    int run();
};

}  // namespace zantry

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

#include "ui/Application.h"

namespace {

// Qt aborts with a terse message when there is no display; say plainly what is missing.
bool hasDisplay() {
#if defined(Q_OS_LINUX)
    if (!qgetenv("QT_QPA_PLATFORM").isEmpty()) {
        return true;
    }
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    if (!hasDisplay()) {
        std::fputs(
            "zantry: no display is available (DISPLAY and WAYLAND_DISPLAY are not set).\n"
            "Start it from a desktop session, or use zantry-cli for work without a "
            "window.\n",
            stderr);
        return EXIT_FAILURE;
    }
    zantry::Application app(argc, argv);
    return app.run();
}

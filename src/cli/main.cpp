#include <QCoreApplication>
#include <QFile>

#include <cstdio>

#include <unistd.h>

#include "cli/CliApp.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zantry-cli"));

    QFile in;
    QFile out;
    QFile err;
    if (!in.open(stdin, QIODevice::ReadOnly) || !out.open(stdout, QIODevice::WriteOnly) ||
        !err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        std::fputs("zantry-cli: cannot open the standard streams\n", stderr);
        return 3;
    }
    zantry::cli::CliApp cli;
    const int status = cli.run(app.arguments().mid(1), in, out, err, isatty(STDERR_FILENO) != 0);
    out.flush();
    return status;
}

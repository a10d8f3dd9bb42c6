#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <system_error>

#include <unistd.h>

#include "cli/CliApp.h"
#include "cli/CliContext.h"
#include "cli/ResultWriter.h"

namespace {

// Every message for the user is printed by the commands in the program's own words; Qt's
// warnings to developers ("QFSFileEngine::open: No file name specified") are not for scripts.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs(text.toLocal8Bit().constData(), stderr);
        std::abort();
    }
}

}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(quietQtMessages);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zantry-cli"));

    QFile in;
    QFile out;
    QFile err;
    if (!in.open(stdin, QIODevice::ReadOnly) || !out.open(stdout, QIODevice::WriteOnly) ||
        !err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        std::fputs("zantry-cli: cannot open the standard streams\n", stderr);
        return zantry::cli::kExitFileError;
    }
    zantry::cli::CliApp cli;
    int status = zantry::cli::kExitFileError;
    try {
        status = cli.run(app.arguments().mid(1), in, out, err, isatty(STDERR_FILENO) != 0);
    } catch (const std::bad_alloc&) {
        // Whatever was half done is not written as if it were whole; -o keeps its old file.
        std::fputs("zantry-cli: not enough memory to finish.\n", stderr);
        return zantry::cli::kExitFileError;
    } catch (const std::system_error& e) {
        // A worker thread the system would not start, under a limit on processes or memory.
        std::fprintf(stderr, "zantry-cli: the system refused a resource: %s\n", e.what());
        return zantry::cli::kExitFileError;
    }
    // Whatever is still buffered meets a full disk or a closed pipe only now; a result that never
    // arrived must not end in success.
    const bool flushed = out.flush();
    out.close();
    const bool closed = std::fclose(stdout) == 0;
    if ((!flushed || !closed) && status == zantry::cli::kExitOk) {
        const QByteArray text =
            zantry::cli::writeErrorText(QStringLiteral("standard output")).toUtf8() + '\n';
        err.write(text);
        status = zantry::cli::kExitFileError;
    }
    return status;
}

#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QStringList>

#include "cli/CliApp.h"

namespace zantry::testing {

// What one in-process zantry-cli call returned and printed.
struct CliRun {
    int status;
    QByteArray out;
    QByteArray err;
};

// Runs zantry-cli in-process with `stdinBytes` as its standard input.
inline CliRun runCli(const QStringList& args, const QByteArray& stdinBytes = {}) {
    QByteArray inBytes = stdinBytes;
    QBuffer in(&inBytes);
    QBuffer out;
    QBuffer err;
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    cli::CliApp app;
    const int status = app.run(args, in, out, err);
    return {status, out.data(), err.data()};
}

}  // namespace zantry::testing

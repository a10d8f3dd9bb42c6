#pragma once

#include <QIODevice>
#include <QStringList>

#include <memory>
#include <vector>

#include "cli/CliCommand.h"

namespace zantry::cli {

// Parses the global options, finds the command and runs it against the given streams.
class CliApp {
public:
    CliApp();
    // `args` excludes the program name.
    int run(const QStringList& args, QIODevice& in, QIODevice& out, QIODevice& err,
            bool stderrIsTerminal = false);

    // The help text of a command, as `zantry-cli COMMAND --help` prints it.
    static QString commandHelp(const CliCommand& command);

private:
    CliCommand* find(const QString& name) const;
    QString overview(const QCommandLineParser& global) const;

    std::vector<std::unique_ptr<CliCommand>> commands_;
};

}  // namespace zantry::cli

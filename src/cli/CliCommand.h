#pragma once

#include <QString>

class QCommandLineParser;

namespace zantry::cli {

class CliContext;

// One subcommand of zantry-cli.
class CliCommand {
public:
    virtual ~CliCommand() = default;
    virtual QString name() const = 0;
    // One line for the command overview.
    virtual QString summary() const = 0;
    // Declares the command's description, options and positional arguments. The options every
    // command shares (-o, -q, -h) are already on the parser; its help text is the command's.
    virtual void declare(QCommandLineParser& parser) const = 0;
    // Runs with the arguments after the command name, parsed; returns the exit status.
    virtual int run(CliContext& ctx, const QCommandLineParser& args) = 0;
};

}  // namespace zantry::cli

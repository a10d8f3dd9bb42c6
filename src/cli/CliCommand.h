#pragma once

#include <QString>
#include <QStringList>

namespace zantry::cli {

class CliContext;

// One subcommand of zantry-cli.
class CliCommand {
public:
    virtual ~CliCommand() = default;
    virtual QString name() const = 0;
    // One line for the command overview.
    virtual QString summary() const = 0;
    // The full help text of the command.
    virtual QString usage() const = 0;
    // Runs with the arguments after the command name; returns the exit status.
    virtual int run(CliContext& ctx, const QStringList& args) = 0;
};

}  // namespace zantry::cli

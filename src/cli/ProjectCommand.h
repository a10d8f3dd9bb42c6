#pragma once

#include "cli/CliCommand.h"

namespace zantry::cli {

class CliContext;

// Prints the window's open-list limit message and returns the usage status: a project never
// holds more lists than the window would open.
int refuseTooManyLists(CliContext& ctx);

// project create | show | add: builds, prints and extends project files.
class ProjectCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("project"); }
    QString summary() const override;
    void declare(QCommandLineParser& parser) const override;
    int run(CliContext& ctx, const QCommandLineParser& args) override;

private:
    int create(CliContext& ctx, const QString& file, const QCommandLineParser& args);
    int show(CliContext& ctx, const QString& file, const QCommandLineParser& args);
    int add(CliContext& ctx, const QString& file, const QCommandLineParser& args);
};

}  // namespace zantry::cli

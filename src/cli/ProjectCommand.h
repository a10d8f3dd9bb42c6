#pragma once

#include "cli/CliCommand.h"

namespace zantry::cli {

// project create | show | add: builds, prints and extends project files.
class ProjectCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("project"); }
    QString summary() const override;
    QString usage() const override;
    int run(CliContext& ctx, const QStringList& args) override;

private:
    int create(CliContext& ctx, const QStringList& args);
    int show(CliContext& ctx, const QStringList& args);
    int add(CliContext& ctx, const QStringList& args);
};

}  // namespace zantry::cli

#pragma once

#include "cli/CliCommand.h"

namespace zantry::cli {

// settings get | set: one value of the settings store.
class SettingsCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("settings"); }
    QString summary() const override;
    QString usage() const override;
    int run(CliContext& ctx, const QStringList& args) override;
};

}  // namespace zantry::cli

#pragma once

#include "cli/CliCommand.h"

namespace zantry::cli {

// settings get | set: one value of the settings store.
class SettingsCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("settings"); }
    QString summary() const override;
    void declare(QCommandLineParser& parser) const override;
    int run(CliContext& ctx, const QCommandLineParser& args) override;
};

}  // namespace zantry::cli

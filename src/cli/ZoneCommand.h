#pragma once

#include "cli/CliCommand.h"

namespace zantry::cli {

// zone names: the delegated names of a DNS zone file, sorted, each once.
class ZoneCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("zone"); }
    QString summary() const override;
    void declare(QCommandLineParser& parser) const override;
    int run(CliContext& ctx, const QCommandLineParser& args) override;
};

}  // namespace zantry::cli

#pragma once

#include "cli/CliCommand.h"

namespace zantry::cli {

// watch --brands FILE [LIST|-]...: the names of the lists that imitate the brands, one line per
// name and brand, streamed.
class WatchCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("watch"); }
    QString summary() const override;
    void declare(QCommandLineParser& parser) const override;
    int run(CliContext& ctx, const QCommandLineParser& args) override;
};

}  // namespace zantry::cli

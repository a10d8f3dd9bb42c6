#pragma once

#include "cli/CliCommand.h"

namespace zantry::cli {

// export [--project P.zntl --list N] [FILE]: the names of a list, one per line, marks removed.
class ExportCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("export"); }
    QString summary() const override;
    void declare(QCommandLineParser& parser) const override;
    int run(CliContext& ctx, const QCommandLineParser& args) override;
};

}  // namespace zantry::cli

#pragma once

#include "cli/CliCommand.h"

namespace zantry::cli {

// export-source --source DATA [FILE]: the lines of DATA that hold the names of the list.
class ExportSourceCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("export-source"); }
    QString summary() const override;
    void declare(QCommandLineParser& parser) const override;
    int run(CliContext& ctx, const QCommandLineParser& args) override;
};

}  // namespace zantry::cli

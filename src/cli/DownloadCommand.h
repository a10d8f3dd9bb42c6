#pragma once

#include "cli/CliCommand.h"

namespace zantry::cli {

// download: the download client on its own, saving one resource to the -o file.
class DownloadCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("download"); }
    QString summary() const override;
    void declare(QCommandLineParser& parser) const override;
    int run(CliContext& ctx, const QCommandLineParser& args) override;
};

}  // namespace zantry::cli

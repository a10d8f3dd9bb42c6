#pragma once

#include "cli/CliCommand.h"

namespace zantry::cli {

// catalog list: the drop-list catalog as the Import Domains dialog shows it.
class CatalogCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("catalog"); }
    QString summary() const override;
    void declare(QCommandLineParser& parser) const override;
    int run(CliContext& ctx, const QCommandLineParser& args) override;
};

}  // namespace zantry::cli

#pragma once

#include "cli/CliCommand.h"

namespace zantry::cli {

// filtersets list | show | save | delete: the filter-set store of the data directory.
class FilterSetsCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("filtersets"); }
    QString summary() const override;
    void declare(QCommandLineParser& parser) const override;
    int run(CliContext& ctx, const QCommandLineParser& args) override;
};

}  // namespace zantry::cli

#pragma once

#include "cli/CliCommand.h"

namespace zantry::cli {

// compare: the names only in the first list (dropped), only in the second (added), or in both.
class CompareCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("compare"); }
    QString summary() const override;
    void declare(QCommandLineParser& parser) const override;
    int run(CliContext& ctx, const QCommandLineParser& args) override;
};

}  // namespace zantry::cli

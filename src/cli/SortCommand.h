#pragma once

#include "cli/CliCommand.h"

namespace zantry::cli {

// sort --by words|domain|split-status [--descending] [FILE|-]: the list view's sorts of a list.
class SortCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("sort"); }
    QString summary() const override;
    void declare(QCommandLineParser& parser) const override;
    int run(CliContext& ctx, const QCommandLineParser& args) override;
};

}  // namespace zantry::cli

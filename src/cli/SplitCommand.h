#pragma once

#include "cli/CliCommand.h"

namespace zantry::cli {

// split [--hide-unsplit] [--no-highlight] [--no-keywords] [--no-tld] [--min-words N]
// [--max-words N] [--sort none|asc|desc] [FILE]: Split into Words over a list, with the stored
// options under the flags given.
class SplitCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("split"); }
    QString summary() const override;
    void declare(QCommandLineParser& parser) const override;
    int run(CliContext& ctx, const QCommandLineParser& args) override;
};

}  // namespace zantry::cli

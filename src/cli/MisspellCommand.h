#pragma once

#include "cli/CliCommand.h"

namespace zantry::cli {

// misspell [KINDS] [FILE]: every entry with a first label followed by its typing-error
// variants, streamed, so that a list of any length never sits in memory whole.
class MisspellCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("misspell"); }
    QString summary() const override;
    void declare(QCommandLineParser& parser) const override;
    int run(CliContext& ctx, const QCommandLineParser& args) override;
};

}  // namespace zantry::cli

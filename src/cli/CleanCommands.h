#pragma once

#include "cli/CliCommand.h"

namespace zantry::cli {

// lowercase | remove-spaces | remove-hyphens | hyphenate | dedupe: one list-cleaning operation
// on a list read from FILE or stdin, the result written as a list.
class CleanCommand : public CliCommand {
public:
    enum class Operation { Lowercase, RemoveSpaces, RemoveHyphens, Hyphenate, Dedupe };

    explicit CleanCommand(Operation op) : op_(op) {}
    QString name() const override;
    QString summary() const override;
    QString usage() const override;
    int run(CliContext& ctx, const QStringList& args) override;

private:
    Operation op_;
};

}  // namespace zantry::cli

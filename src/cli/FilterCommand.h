#pragma once

#include "cli/CliCommand.h"

namespace zantry {
class DomainList;
class FilterSetStore;
struct PostFilterOptions;
}  // namespace zantry

namespace zantry::cli {

// Takes --strip-tlds, --add-start TEXT and --add-end TEXT out of `args` and applies them over
// `post`. Returns a usage complaint, or "".
QString applyPostFilterFlags(QStringList& args, PostFilterOptions& post);
QString postFilterUsage();

// Reads the filter-set store of the data directory, built-in sets included. Prints why and
// returns false when the file cannot be read.
bool loadFilterSets(CliContext& ctx, FilterSetStore& store);

// filter [--set NAME] [CRITERIA] [POST] [FILE]: the accepted entries, post-processed, in order.
class FilterCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("filter"); }
    QString summary() const override;
    QString usage() const override;
    int run(CliContext& ctx, const QStringList& args) override;
};

}  // namespace zantry::cli

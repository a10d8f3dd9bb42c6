#pragma once

#include "cli/CliCommand.h"

namespace zantry {
class DomainList;
class FilterSetStore;
struct PostFilterOptions;
}  // namespace zantry

namespace zantry::cli {

// Declares --strip-tlds, --add-start TEXT and --add-end TEXT.
void addPostFilterOptions(QCommandLineParser& parser);
// Applies the post-processing flags the parser found over `post`.
void applyPostFilterFlags(const QCommandLineParser& parser, PostFilterOptions& post);

// Reads the filter-set store of the data directory, built-in sets included. Prints why and
// returns false when the file cannot be read.
bool loadFilterSets(CliContext& ctx, FilterSetStore& store);

// filter [--set NAME] [CRITERIA] [POST] [FILE]: the accepted entries, post-processed, in order.
class FilterCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("filter"); }
    QString summary() const override;
    void declare(QCommandLineParser& parser) const override;
    int run(CliContext& ctx, const QCommandLineParser& args) override;
};

}  // namespace zantry::cli

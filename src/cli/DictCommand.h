#pragma once

#include "cli/CliCommand.h"

namespace zantry::cli {

// dict lookup WORD... | dict export LIST | dict info: the dictionary store as the stored
// dictionary settings fill it.
class DictCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("dict"); }
    QString summary() const override;
    void declare(QCommandLineParser& parser) const override;
    int run(CliContext& ctx, const QCommandLineParser& args) override;
};

}  // namespace zantry::cli

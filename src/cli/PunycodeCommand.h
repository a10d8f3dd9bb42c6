#pragma once

#include "cli/CliCommand.h"

namespace zantry::cli {

// punycode to-ascii | to-unicode: converts domain names between Unicode and "xn--" form.
class PunycodeCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("punycode"); }
    QString summary() const override;
    void declare(QCommandLineParser& parser) const override;
    int run(CliContext& ctx, const QCommandLineParser& args) override;
};

}  // namespace zantry::cli

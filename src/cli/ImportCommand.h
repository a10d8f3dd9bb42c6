#pragma once

#include "cli/CliCommand.h"

namespace zantry::cli {

// import: reads text, CSV, XML or ZIP files as the desktop import does and prints the accepted
// names, or appends them to a project as a new list.
class ImportCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("import"); }
    QString summary() const override;
    void declare(QCommandLineParser& parser) const override;
    int run(CliContext& ctx, const QCommandLineParser& args) override;
};

}  // namespace zantry::cli

#pragma once

#include "cli/CliCommand.h"

namespace zantry::cli {

// Whether a filter set's name can name its output file inside the output folder: no path
// separators, no "..", no leading dot and no control characters.
bool isSafeOutputName(const QString& name);

// batch --set NAME... --output-dir DIR [POST] [FILE]: filters the list once per set and writes
// DIR/<set name>.txt for each.
class BatchCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("batch"); }
    QString summary() const override;
    void declare(QCommandLineParser& parser) const override;
    int run(CliContext& ctx, const QCommandLineParser& args) override;
};

}  // namespace zantry::cli

#pragma once

#include <QStringView>

#include <vector>

#include "cli/CliCommand.h"

namespace zantry {
class DomainList;
class Progress;
}  // namespace zantry

namespace zantry::cli {

// One list-cleaning operation as a command: its name, its line in the overview, what its help
// adds, and the work.
struct CleanOperation {
    const char16_t* name;
    const char16_t* summary;
    const char16_t* details;
    void (*apply)(DomainList& list, Progress& progress);
    // The rule for one entry when the operation needs no other entry (the list then streams
    // through instead of being held whole): writes the changed entry to `out` and returns
    // false when it stays as it is. Null for dedupe.
    bool (*entry)(QStringView entry, std::vector<char16_t>& out);
    // The same rule on plain ASCII given as bytes, writing `size` bytes to `out` (false:
    // unchanged); null where the operation has none. It acts on each character alone, so it
    // takes a run of lines at once.
    bool (*asciiEntry)(const char* entry, qsizetype size, char* out);
    const char* progressMessage;
};

// lowercase, remove-spaces, remove-hyphens, hyphenate and dedupe.
extern const CleanOperation kCleanOperations[5];

// Runs one cleaning operation on a list read from FILE or stdin and writes the result as a list.
class CleanCommand : public CliCommand {
public:
    explicit CleanCommand(const CleanOperation& op) : op_(op) {}
    QString name() const override { return QString::fromUtf16(op_.name); }
    QString summary() const override { return QString::fromUtf16(op_.summary); }
    void declare(QCommandLineParser& parser) const override;
    int run(CliContext& ctx, const QCommandLineParser& args) override;

private:
    const CleanOperation& op_;
};

}  // namespace zantry::cli

#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

#include "cli/ListText.h"

namespace zantry::cli {

class CliContext;

// Entries in and out of a streamed command.
struct StreamCounts {
    qsizetype in = 0;
    qsizetype out = 0;
};

// A command that needs one entry at a time: the list is read a chunk of lines at a time and
// what each entry gives is written as it comes, so memory stays flat however long the input.
class ListStream {
public:
    // Gets one entry and appends what it gives (nothing, one entry or several) to the encoder.
    using PerEntry = std::function<void(QStringView entry, ListEncoder& out)>;

    // An empty message draws no progress bar.
    ListStream(CliContext& ctx, QString progressMessage);

    // The same rule for entries of plain ASCII (no escape, no CR), given as a run of their
    // lines, each ending in LF, and how many lines that is; such lines then skip decoding and
    // encoding. A rule that acts on each character alone can take the run whole; others go
    // through it line by line. Its output goes to the encoder too.
    using PerAsciiLines =
        std::function<void(QByteArrayView lines, qsizetype lineCount, ListEncoder& out)>;
    void setAsciiRule(PerAsciiLines rule) { asciiRule_ = std::move(rule); }

    void setChunkBytes(qint64 bytes) { chunkBytes_ = bytes; }
    // Written before the first entry's output, even when no entry gives any: a header.
    void setPrologue(QByteArray bytes) { prologue_ = std::move(bytes); }
    // Runs before the result is committed, once the input is through; the counts are final.
    void setBeforeFinish(std::function<void(const StreamCounts&)> f) {
        beforeFinish_ = std::move(f);
    }

    // Streams the list at `path` ("-" for stdin) through `perEntry` to the result (-o or
    // stdout). Returns the exit status, having printed why on failure.
    int run(const QString& path, const PerEntry& perEntry);
    // The same for several lists, one after the other into one result. Every file is opened
    // before anything is written, so a wrong name costs no half result.
    int run(const QStringList& paths, const PerEntry& perEntry);

private:
    CliContext& ctx_;
    QString progressMessage_;
    qint64 chunkBytes_ = ListReader::kChunkBytes;
    std::function<void(const StreamCounts&)> beforeFinish_;
    PerAsciiLines asciiRule_;
    QByteArray prologue_;
};

}  // namespace zantry::cli

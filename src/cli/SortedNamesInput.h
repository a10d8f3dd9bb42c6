#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include <memory>
#include <optional>

#include "zone/NameFiles.h"

class QCommandLineParser;
class QIODevice;

namespace zantry {
class NameSorter;
}

namespace zantry::cli {

class CliContext;
class TerminalProgress;

// The options the streamed name commands share: the sort's memory budget and temporary folder.
struct SortLimits {
    qint64 memory = 0;
    QString tempDir;
};

void declareSortOptions(QCommandLineParser& parser);
// Reads --memory and --temp-dir; prints why and returns nullopt on a bad value.
std::optional<SortLimits> sortLimits(CliContext& ctx, const QCommandLineParser& args,
                                     const QString& command);
// "512M", "1G", "2GiB" or a count of bytes; -1 when it is none of them.
qint64 parseByteSize(const QString& text);

// Reads the names of `path` ("-" for stdin) into `sorter`, drawing progress as a share of
// `totalBytes` from `doneBefore` on. Returns the exit status, having printed why on failure.
int readSortedNames(CliContext& ctx, const QString& path, const NameReadOptions& options,
                    NameSorter& sorter, TerminalProgress& progress, qint64 doneBefore,
                    qint64 totalBytes);
// The same without a word to the terminal, so that it may run on a thread of its own: what is
// to be said goes to `messages`, and `progress` gets the raw bytes read so far. `in` is read
// when `path` is "-".
int readSortedNamesQuietly(QIODevice& in, const QString& path, const NameReadOptions& options,
                           NameSorter& sorter, const std::function<void(qint64)>& progress,
                           QStringList& messages);

// Writes the names `walk` gives, one a line, to the result; `walk` returns false when it
// failed, and `error` then says why. Returns the exit status.
using NameWalk = std::function<bool(const std::function<bool(std::string_view)>&)>;
int writeSortedNames(CliContext& ctx, const NameWalk& walk, const std::function<QString()>& error);
// Writes the sorted names of `sorter`, finished already, to the result. Returns the exit status.
int writeSortedNames(CliContext& ctx, NameSorter& sorter);

}  // namespace zantry::cli

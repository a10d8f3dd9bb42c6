#include "cli/SortedNamesInput.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <string>

#include "cli/CliContext.h"
#include "cli/ResultWriter.h"
#include "cli/TerminalProgress.h"
#include "project/ProjectFile.h"
#include "zone/NameSorter.h"
#include "zone/ZoneReader.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

void declareSortOptions(QCommandLineParser& parser) {
    parser.addOption({u"memory"_s,
                      u"Memory for sorting, e.g. 512M or 2G (default 1G; at least 16M). More "
                      "names go to temporary files."_s,
                      u"SIZE"_s});
    parser.addOption({u"temp-dir"_s,
                      u"Folder for the temporary files of a big sort (default: the system's "
                      "temporary folder). They are removed however the command ends."_s,
                      u"DIR"_s});
}

qint64 parseByteSize(const QString& text) {
    QString t = text.trimmed().toUpper();
    if (t.endsWith(u"IB")) {
        t.chop(2);
    } else if (t.endsWith(u'B') && t.size() > 1 && !t[t.size() - 2].isDigit()) {
        t.chop(1);
    }
    qint64 unit = 1;
    if (t.endsWith(u'K')) {
        unit = qint64(1) << 10;
    } else if (t.endsWith(u'M')) {
        unit = qint64(1) << 20;
    } else if (t.endsWith(u'G')) {
        unit = qint64(1) << 30;
    } else if (t.endsWith(u'T')) {
        unit = qint64(1) << 40;
    }
    if (unit != 1) {
        t.chop(1);
    }
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok || n <= 0 || n > (qint64(1) << 50) / unit) {
        return -1;
    }
    return n * unit;
}

std::optional<SortLimits> sortLimits(CliContext& ctx, const QCommandLineParser& args,
                                     const QString& command) {
    SortLimits limits;
    limits.memory = NameSorter::kDefaultBudget;
    if (args.isSet(u"memory"_s)) {
        limits.memory = parseByteSize(args.value(u"memory"_s));
        if (limits.memory < NameSorter::kMinimumBudget) {
            ctx.usageError(
                u"%1: --memory takes a size of at least 16M, e.g. 512M or 2G."_s.arg(command));
            return std::nullopt;
        }
    }
    limits.tempDir = args.value(u"temp-dir"_s);
    if (!limits.tempDir.isEmpty() && !QFileInfo(limits.tempDir).isDir()) {
        ctx.usageError(u"%1: --temp-dir names no folder: %2"_s.arg(
            command, QDir::toNativeSeparators(limits.tempDir)));
        return std::nullopt;
    }
    return limits;
}

int readSortedNamesQuietly(QIODevice& in, const QString& path, const NameReadOptions& options,
                           NameSorter& sorter, const std::function<void(qint64)>& progress,
                           QStringList& messages) {
    QFile file;
    QIODevice* input = &in;
    QString shownName = u"standard input"_s;
    if (path != u"-") {
        file.setFileName(path);
        if (!file.open(QIODevice::ReadOnly)) {
            messages << fileOpenErrorText(path, false);
            return kExitFileError;
        }
        input = &file;
        shownName = QDir::toNativeSeparators(path);
    }
    NameReadOptions o = options;
    o.fileName = path;
    const NameReadResult r = readNames(
        *input, o, [&](std::string_view name) { return sorter.add(name); },
        [&](qint64 raw) {
            progress(raw);
            return true;
        });
    if (r.includeLine > 0) {
        messages << u"%1: %2"_s.arg(shownName, ZoneReader::includeNotFollowedText(r.includeLine));
    }
    if (!sorter.error().isEmpty()) {
        messages << sorter.error();
        return kExitFileError;
    }
    if (!r.ok) {
        messages << u"%1: %2"_s.arg(shownName, r.error);
        return kExitFileError;
    }
    if (r.skippedLines > 0) {
        messages << u"%1: %2 lines that are not records were skipped."_s.arg(shownName).arg(
            r.skippedLines);
    }
    return kExitOk;
}

int readSortedNames(CliContext& ctx, const QString& path, const NameReadOptions& options,
                    NameSorter& sorter, TerminalProgress& progress, qint64 doneBefore,
                    qint64 totalBytes) {
    QStringList messages;
    const int status = readSortedNamesQuietly(
        ctx.in(), path, options, sorter,
        [&](qint64 raw) {
            if (totalBytes > 0) {
                progress.setProgress(int((doneBefore + raw) * 100 / totalBytes));
            }
        },
        messages);
    for (const QString& m : messages) {
        ctx.message(m);
    }
    return status;
}

int writeSortedNames(CliContext& ctx, const NameWalk& walk, const std::function<QString()>& error) {
    ResultWriter writer(ctx);
    if (!writer.open()) {
        return kExitFileError;
    }
    // Names go into one buffer by hand, written a megabyte at a time: millions of them pass.
    constexpr std::size_t kFlushAt = 1 << 20;
    std::string buf(kFlushAt, '\0');
    std::size_t used = 0;
    bool ok = true;
    auto flush = [&] {
        ok = ok && writer.writeBytes(QByteArrayView(buf.data(), qsizetype(used)));
        used = 0;
        return ok;
    };
    const bool walked = walk([&](std::string_view name) {
        if (used + name.size() + 1 > buf.size() && !flush()) {
            return false;
        }
        if (name.size() + 1 > buf.size()) {
            buf.resize(name.size() + 1);
        }
        std::memcpy(buf.data() + used, name.data(), name.size());
        buf[used + name.size()] = '\n';
        used += name.size() + 1;
        return true;
    });
    if (!walked && ok) {
        ctx.message(error());
        return kExitFileError;
    }
    if (ok) {
        flush();
    }
    return writer.finish();
}

int writeSortedNames(CliContext& ctx, NameSorter& sorter) {
    ResultWriter writer(ctx);
    if (!writer.open()) {
        return kExitFileError;
    }
    bool ok = true;
    const bool written = sorter.writeText([&](std::string_view text) {
        ok = writer.writeBytes(QByteArrayView(text.data(), qsizetype(text.size())));
        return ok;
    });
    if (!written && ok) {
        ctx.message(sorter.error());
        return kExitFileError;
    }
    return writer.finish();
}

}  // namespace zantry::cli

/*
 * Compares two name inputs and writes the names found in one or in both. Two plain list files
 * already in order are walked directly by `compareListsInOrder`; in every other case each side is
 * read into its own `NameSorter`, normally on two threads at once, and the two sorted streams are
 * then walked together. The reading threads share only atomic byte counts and a mutex-guarded
 * flag; messages and statuses go into one slot per side and are reported after both have ended.
 * The order is fixed: read, join, report, `finish` both sorters, then compare and write.
 */
#include "cli/CompareCommand.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "cli/CliContext.h"
#include "cli/CliSession.h"
#include "cli/ListText.h"
#include "cli/SortedNamesInput.h"
#include "cli/TerminalProgress.h"
#include "core/DomainList.h"
#include "project/ProjectDocument.h"
#include "project/ProjectFile.h"
#include "zone/NameSorter.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

namespace {

// One side of the comparison: a file (list or zone), or a list of the --project.
struct Side {
    // Empty for a project list; `-` stands for standard input.
    QString path;
    int projectList = 0;  // 1-based; 0 for a file
};

// Two plain lists in order, as this program writes them, are compared straight from the
// files, a block at a time: no sort and no temporary file. nullopt when the files are not that:
// the sorting road then reads them again, and says what is wrong with them.
std::optional<int> compareListsInOrder(CliContext& ctx, const std::vector<Side>& inputs,
                                       CompareSide side, qint64 memory) {
    QFile files[2];
    for (int i = 0; i < 2; ++i) {
        const QString& path = inputs[size_t(i)].path;
        // Standard input, pipes and project lists are turned away here: the sorting road reads its
        // inputs again from the start, which needs a file that can be opened twice.
        if (inputs[size_t(i)].projectList > 0 || path == u"-" || !QFileInfo(path).isFile()) {
            return std::nullopt;
        }
        files[i].setFileName(path);
        // Only the first 64 KiB are looked at, to tell a plain list from other content, and
        // peeking leaves the file position at the start. Whether the names are in order shows only
        // during the comparison itself.
        if (!files[i].open(QIODevice::ReadOnly | QIODevice::Unbuffered) || files[i].size() <= 0 ||
            !isPlainList(files[i].peek(64 * 1024), path)) {
            return std::nullopt;
        }
    }
    // The result is collected here before anything is written. If the comparison gives up halfway,
    // no output has been produced and the sorting road can still start afresh.
    std::string names;
    if (!compareInOrder(files[0], files[1], side, std::size_t(memory), names)) {
        return std::nullopt;
    }
    return writeSortedNames(
        ctx,
        [&](const std::function<bool(std::string_view)>& out) {
            // Every name has to end with a line feed, the last one too, since the loop ends when
            // the final one is removed. For `a.com\nb.com\n`, `lf` is 5: `a.com` is handed out and
            // 6 characters are dropped, leaving `b.com\n`.
            std::string_view rest = names;
            while (!rest.empty()) {
                const std::size_t lf = rest.find('\n');
                if (!out(rest.substr(0, lf))) {
                    break;
                }
                rest.remove_prefix(lf + 1);
            }
            // Text already in memory cannot fail to be read, so this is true even after `out` has
            // asked to stop, and the error callback has nothing to tell.
            return true;
        },
        [] { return QString(); });
}

}  // namespace

QString CompareCommand::summary() const {
    return u"names only in OLD (--dropped), only in NEW (--added) or in both (--both)"_s;
}

void CompareCommand::declare(QCommandLineParser& parser) const {
    parser.setApplicationDescription(
        u"Compares two lists of names, each a list file, a DNS zone file (its delegated names,\n"
        "plain or gzip'd) or a list of a project, and prints, sorted and each once:\n"
        "  --dropped  the names only in OLD\n"
        "  --added    the names only in NEW\n"
        "  --both     the names in both\n"
        "Names are compared ignoring the case of A-Z, as dedupe does. Either input may be far\n"
        "bigger than memory: names beyond the budget are sorted in temporary files."_s);
    parser.addOption({u"dropped"_s, u"Print the names only in OLD."_s});
    parser.addOption({u"added"_s, u"Print the names only in NEW."_s});
    parser.addOption({u"both"_s, u"Print the names in both."_s});
    parser.addOption({u"project"_s, u"Take lists of this project with --list."_s, u"P.zntl"_s});
    parser.addOption({u"list"_s,
                      u"With --project: a list to compare, counted from 1; given twice, it "
                      "names OLD and NEW, given once, OLD (NEW is then the file)."_s,
                      u"N"_s});
    parser.addOption(
        {u"origin"_s, u"The origin of zone files that do not say theirs."_s, u"NAME"_s});
    // These are the options `sortLimits` reads back in `run` for the memory budget and the
    // temporary directory.
    declareSortOptions(parser);
    parser.addPositionalArgument(u"old"_s, u"The older list or zone file."_s, u"OLD"_s);
    parser.addPositionalArgument(u"new"_s, u"The newer list or zone file."_s, u"NEW"_s);
}

int CompareCommand::run(CliContext& ctx, const QCommandLineParser& args) {
    // Each flag counts as 0 or 1, so the sum is 1 only when exactly one was given. The choice of
    // `side` below relies on that: with the first two absent, it must be `--both`.
    const int sides =
        int(args.isSet(u"dropped"_s)) + int(args.isSet(u"added"_s)) + int(args.isSet(u"both"_s));
    if (sides != 1) {
        return ctx.usageError(u"compare: give one of --dropped, --added and --both."_s);
    }
    const CompareSide side =
        args.isSet(u"dropped"_s)
            ? CompareSide::OnlyFirst
            : (args.isSet(u"added"_s) ? CompareSide::OnlySecond : CompareSide::Both);
    const QString project = args.value(u"project"_s);
    const QStringList listNumbers = args.values(u"list"_s);
    // Unequal means that one was given without the other.
    if (project.isEmpty() != listNumbers.isEmpty()) {
        return ctx.usageError(u"compare: --project and --list go together."_s);
    }
    std::vector<Side> inputs;
    for (const QString& n : listNumbers) {
        bool ok = false;
        // Only the lower bound can be tested here; the upper one has to wait until the project is
        // open.
        const int number = n.toInt(&ok);
        if (!ok || number < 1) {
            return ctx.usageError(u"compare: --list needs a list number counted from 1."_s);
        }
        inputs.push_back({QString(), number});
    }
    // Files are added after the project lists, and position decides the role: `--list 2 new.txt`
    // makes list 2 OLD and `new.txt` NEW.
    for (const QString& path : args.positionalArguments()) {
        inputs.push_back({path, 0});
    }
    if (inputs.size() != 2) {
        return ctx.usageError(u"compare: give two lists, OLD and NEW."_s);
    }
    const std::optional<SortLimits> limits = sortLimits(ctx, args, u"compare"_s);
    if (!limits) {
        return kExitUsage;
    }
    ProjectDocument doc;
    if (!project.isEmpty()) {
        if (const QString error = openProjectFile(doc, project); !error.isEmpty()) {
            ctx.message(error);
            return kExitFileError;
        }
        // Keeps the later `doc.list(projectList - 1)` within range.
        for (const Side& s : inputs) {
            if (s.projectList > doc.listCount()) {
                return ctx.usageError(
                    u"compare: the project has %1 lists, not %2."_s.arg(doc.listCount())
                        .arg(s.projectList));
            }
        }
    }
    if (const std::optional<int> status = compareListsInOrder(ctx, inputs, side, limits->memory)) {
        return *status;
    }
    NameReadOptions options;
    options.origin = args.value(u"origin"_s);
    // A temporary session resolves the choice: the call's own switch if given, else the stored
    // setting. It is gone again at the end of this statement.
    options.decodeIdn = CliSession(ctx).layer().allowIdn();

    // Only files have a size known beforehand. If neither side is a file the total stays 0, and no
    // bar is drawn.
    qint64 total = 0;
    for (const Side& s : inputs) {
        total += (s.projectList > 0 || s.path == u"-") ? 0 : QFileInfo(s.path).size();
    }
    TerminalProgress progress(ctx.err(), ctx.progressWanted() && total > 0);
    progress.createProgress();
    progress.setProgressMessage(u"Reading lists"_s);
    progress.setProgress(0);
    // Both sorts are alive at once, for the walk side by side: each has half the budget.
    NameSorter first(limits->memory / 2, limits->tempDir);
    NameSorter second(limits->memory / 2, limits->tempDir);
    NameSorter* sorters[] = {&first, &second};
    // Each side stores its own count while the drawing thread reads both, hence atomics. The plain
    // arrays below need none: each slot is written by one thread and read here only after the
    // join.
    std::atomic<qint64> raw[2] = {0, 0};
    QStringList messages[2];
    int status[2] = {kExitOk, kExitOk};
    auto showProgress = [&] {
        // Guards the division. With 30 and 20 bytes read of 200, the bar stands at 25.
        if (total > 0) {
            progress.setProgress(int((raw[0] + raw[1]) * 100 / total));
        }
    };
    // The two sides are read at once, the second on a thread of its own: a core each. Not
    // when both are the standard input, which only the first may read.
    const bool together = inputs[0].path != u"-" || inputs[1].path != u"-";
    // Touches only the slots and the sorter of side `i`, so two calls can run at the same time.
    // Nothing is printed from here; messages are kept for the loop after the join.
    auto readSide = [&](int i) {
        const Side& s = inputs[size_t(i)];
        NameSorter& sorter = *sorters[i];
        if (s.projectList == 0) {
            status[i] = readSortedNamesQuietly(
                ctx.in(), s.path, options, sorter,
                [&, i](qint64 n) {
                    raw[i] = n;
                    // Drawn from this thread only.
                    if (i == 0 || !together) {
                        showProgress();
                    }
                },
                messages[i]);
            return;
        }
        const DomainList& list = *doc.list(s.projectList - 1);
        for (qsizetype e = 0; e < list.count(); ++e) {
            const QByteArray bytes = escapeEntry(list.value(e)).toUtf8();
            // Entries that come out empty are left out. A refused `add` ends the reading, and the
            // sorter's error text then decides the status.
            if (!bytes.isEmpty() &&
                !sorter.add(std::string_view(bytes.constData(), size_t(bytes.size())))) {
                break;
            }
        }
        if (!sorter.error().isEmpty()) {
            messages[i] << sorter.error();
            status[i] = kExitFileError;
        }
    };
    std::mutex mutex;
    std::condition_variable ended;
    bool secondDone = false;
    std::thread other;
    if (together) {
        other = std::thread([&] {
            readSide(1);
            std::lock_guard lock(mutex);
            secondDone = true;
            ended.notify_all();
        });
    }
    readSide(0);
    showProgress();
    // This side may finish first, so the bar is redrawn about every 100 ms while the other reads
    // on. The predicate also covers a notification sent before the wait began, and the lock is
    // released while drawing so that the other thread can set its flag.
    if (together) {
        std::unique_lock lock(mutex);
        while (!ended.wait_for(lock, std::chrono::milliseconds(100), [&] { return secondDone; })) {
            lock.unlock();
            showProgress();
            lock.lock();
        }
        lock.unlock();
        // Has to come before `messages[1]` and `status[1]` are read, and before any return, since
        // destroying a joinable thread terminates the program.
        other.join();
    }
    // Reports OLD before NEW, whichever ended first. If OLD failed, its status is returned and the
    // messages of NEW are not printed.
    for (int i = 0; i < 2; ++i) {
        // When both sides are standard input, the second is read only now, on this thread, and
        // only if the first succeeded.
        if (!together && i == 1 && status[0] == kExitOk) {
            readSide(1);
        }
        for (const QString& m : messages[i]) {
            ctx.message(m);
        }
        if (status[i] != kExitOk) {
            return status[i];
        }
    }
    progress.closeProgress();
    // Both sorters must be finished before they can be walked. If the first fails, the second is
    // not finished, and the message comes from whichever holds an error, the first taking
    // precedence.
    if (!first.finish() || !second.finish()) {
        ctx.message(!first.error().isEmpty() ? first.error() : second.error());
        return kExitFileError;
    }
    return writeSortedNames(
        ctx,
        [&](const std::function<bool(std::string_view)>& out) {
            // Tells two reasons for stopping apart: when `out` takes no more names,
            // `compareSorted` is cut short without any fault in the sorters, so that still counts
            // as success on this side.
            bool writing = true;
            const bool ok = compareSorted(first, second, side, [&](std::string_view name) {
                writing = out(name);
                return writing;
            });
            return ok || !writing;
        },
        [&] { return !first.error().isEmpty() ? first.error() : second.error(); });
}

}  // namespace zantry::cli

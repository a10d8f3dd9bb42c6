#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zantry {

// Sorts names and drops repeats, within a memory budget: names gather in memory until the
// budget is spent, then go to a temporary file as one sorted run, and the runs are merged at
// the end. Names compare byte by byte after folding A-Z to a-z, as dedupe does; of names that
// differ only in case the first one given stays. The temporary files live in the folder given
// and are unlinked as soon as they are made, so nothing is left behind however the process
// ends (success, failure, Ctrl+C or a kill).
class NameSorter {
public:
    static constexpr qint64 kDefaultBudget = qint64(1) << 30;
    // The least budget a user may choose; the class itself works down to kFloorBudget.
    static constexpr qint64 kMinimumBudget = qint64(16) << 20;
    static constexpr qint64 kFloorBudget = qint64(64) << 10;

    // An empty `tempDir` means the system's temporary folder.
    NameSorter(qint64 memoryBudget, QString tempDir);
    ~NameSorter();
    NameSorter(const NameSorter&) = delete;
    NameSorter& operator=(const NameSorter&) = delete;

    // Takes one name (no line feed in it). False once writing a run has failed.
    bool add(std::string_view name);
    // Ends the input; then next() gives the names in order, each once.
    bool finish();
    bool next(std::string_view& name);

    QString error() const { return error_; }
    // Runs written to disk so far.
    int runCount() const;

private:
    struct Run;
    struct Entry {
        std::uint64_t prefix;  // the first 8 folded bytes, big-endian
        std::uint32_t offset;
        std::uint32_t length;
    };

    bool spill();
    void sortMemory();
    bool startMerge(std::size_t bufferBytes);
    QString writeErrorText() const;
    bool nextMerged(std::string_view& name);
    bool openRun(Run& run);
    Entry entryFor(std::string_view name);

    qint64 budget_;
    QString tempDir_;
    std::string arena_;
    std::vector<Entry> entries_;
    std::string last_;  // the last name given, to drop repeats in a row cheaply
    bool haveLast_ = false;
    bool reserved_ = false;
    std::vector<std::unique_ptr<Run>> runs_;
    bool finished_ = false;
    std::size_t memoryPos_ = 0;
    std::string current_;
    std::vector<int> heap_;
    QString error_;
};

// Compares two names as NameSorter orders them: <0, 0 or >0.
int compareFolded(std::string_view a, std::string_view b);

}  // namespace zantry

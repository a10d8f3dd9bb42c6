#pragma once

#include <QString>

#include <cstdint>
#include <functional>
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
//
// Input that arrives already in order (a list this program wrote, a zone file sorted by owner)
// is seen to be so as it comes and is kept as it is, without sorting; should a name arrive out
// of order, the names so far are sorted from there on as any others.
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
    // Instead of next(): gives the same names as text, each followed by a line feed, in
    // blocks to `write` (false from it stops). Names kept in memory are made text on both
    // cores at once. False when a run could not be read or `write` stopped.
    bool writeText(const std::function<bool(std::string_view)>& write);

    QString error() const { return error_; }
    // Runs written to disk so far.
    int runCount() const;
    // Whether every name so far came in order (each after the one before it).
    bool inOrder() const { return sorted_; }

private:
    struct Run;
    struct Entry {
        std::uint64_t key;  // 8 folded bytes, big-endian: the first ones, while sorting deeper
        std::uint32_t offset;
        std::uint32_t length;
    };

    bool spill();
    void sortMemory();
    void sortRange(Entry* begin, Entry* end, std::size_t depth);
    void refineGroups(Entry* begin, Entry* end, std::size_t depth);
    void indexArena();
    void appendText(std::size_t from, std::size_t to, std::string& out) const;
    std::string_view lastName() const;
    bool startMerge(std::size_t bufferBytes);
    QString writeErrorText() const;
    bool nextMerged(std::string_view& name);
    bool openRun(Run& run);
    Entry entryFor(std::string_view name);

    qint64 budget_;
    QString tempDir_;
    std::size_t sortedArenaLimit() const { return static_cast<std::size_t>(budget_); }
    std::size_t arenaLimit_ = 0;
    std::size_t entryLimit_ = 0;
    // The names, each followed by a line feed; while the input is in order, nothing else.
    std::string arena_;
    std::size_t names_ = 0;
    // Once the input has been out of order: one entry for each name of the arena.
    std::vector<Entry> entries_;
    bool sorted_ = true;
    // The last name kept, to drop repeats in a row cheaply and to see the order: in the arena,
    // or in lastSpilled_ when the arena has just gone to a run.
    std::size_t lastOffset_ = 0;
    std::size_t lastLength_ = 0;
    bool haveLast_ = false;
    bool lastInArena_ = false;
    std::string lastSpilled_;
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

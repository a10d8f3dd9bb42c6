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
// In memory the names are kept as text only, each in the bucket of its first two bytes (one
// byte, or a single bucket, for small budgets); the buckets follow one another in the names'
// order, so each is sorted on its own, in the cache, and the two cores share them out.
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
    // A piece of the arena that holds names of one bucket, each followed by a line feed.
    struct Block {
        std::uint32_t offset;
        std::uint32_t used;
    };
    // The names whose first folded bytes fall in one class: every name of a bucket comes
    // before every name of the buckets after it, so each is sorted on its own.
    struct Bucket {
        std::vector<Block> blocks;
        std::uint32_t names = 0;
        std::size_t bytes = 0;
    };
    // What a thread needs to sort a bucket, kept from one bucket to the next.
    struct Scratch {
        std::vector<Entry> entries;
        std::vector<Entry> spare;
        std::string text;
    };
    struct ArenaFree {
        void operator()(char* p) const;
    };

    bool spill();
    bool writeRun(Run& run);
    bool writeInOrder(const std::function<bool(std::string_view)>& write);
    void sortBucket(Bucket& bucket, Scratch& scratch);
    void sortBuckets();
    void sortRange(Entry* begin, Entry* end, Entry* spare, std::size_t depth) const;
    void refineGroups(Entry* begin, Entry* end, Entry* spare, std::size_t depth) const;
    std::size_t bucketOf(std::string_view name) const;
    std::size_t sharedBytes(std::size_t bucket) const;
    static std::size_t sortRoom(std::size_t most, std::size_t all, std::size_t mostBytes,
                                std::size_t allBytes);
    char* place(std::size_t bucket, std::size_t bytes);
    void clearBuckets();
    std::string_view lastName() const;
    bool startMerge(std::size_t bufferBytes);
    QString writeErrorText() const;
    bool nextMerged(std::string_view& name);
    bool nextInOrder(std::string_view& name);
    bool openRun(Run& run);

    qint64 budget_;
    QString tempDir_;
    // How many first bytes choose a name's bucket (0, 1 or 2), and the size of a block.
    int prefixBytes_ = 0;
    std::size_t blockBytes_ = 0;
    // The names, in blocks of their buckets: address space of arenaLimit_ bytes, of which the
    // first carved_ are in use.
    std::unique_ptr<char, ArenaFree> arena_;
    std::size_t arenaLimit_ = 0;
    std::size_t carved_ = 0;
    bool arenaFailed_ = false;
    std::vector<Bucket> buckets_;
    std::size_t names_ = 0;
    std::size_t bytes_ = 0;
    std::size_t mostInABucket_ = 0;
    std::size_t mostBytes_ = 0;
    // Whether the buckets hold their names sorted, each once (the input was out of order).
    bool arranged_ = false;
    bool sorted_ = true;
    // The last name kept, to drop repeats in a row cheaply and to see the order: in the arena,
    // or in lastSpilled_ when the arena has just gone to a run.
    std::size_t lastOffset_ = 0;
    std::size_t lastLength_ = 0;
    bool haveLast_ = false;
    bool lastInArena_ = false;
    std::string lastSpilled_;
    std::vector<std::unique_ptr<Run>> runs_;
    bool finished_ = false;
    // Where next() is in the names held in memory.
    std::size_t bucketPos_ = 0;
    std::size_t blockPos_ = 0;
    std::size_t bytePos_ = 0;
    std::string current_;
    std::vector<int> heap_;
    QString error_;
};

// Compares two names as NameSorter orders them: <0, 0 or >0.
int compareFolded(std::string_view a, std::string_view b);

}  // namespace zantry

#pragma once

#include <QByteArrayView>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <string>
#include <vector>

namespace zantry {

// A hash set over the word list in folded form (A-Z as a-z), so that the splitter's many
// look-ups of substrings cost one hash each instead of a binary search of string compares.
class WordIndex {
public:
    void build(const QStringList& words);
    void clear();

    // `folded` must hold no letter A-Z.
    bool containsFolded(QStringView folded) const;
    // Bit L-1 set for each L in 1..32 where the first L units of `folded` are a word: one
    // running hash for all the lengths instead of one hash per length.
    std::uint32_t foldedPrefixLengths(QStringView folded) const;
    // foldedPrefixLengths, with the rank of each word found in ranks[L-1]: 0 where none was set.
    std::uint32_t foldedPrefixRanks(QStringView folded, std::uint32_t* ranks) const;
    // Gives the entry equal to `folded` a rank, unless it has one already; false when there is
    // no such entry.
    bool setRank(QStringView folded, std::uint32_t rank);
    // setRank for ASCII text, without making a string of it.
    bool setRankAscii(QByteArrayView folded, std::uint32_t rank);
    // Takes every rank away.
    void clearRanks();
    // The longest entry: anything longer is not a word, without hashing it.
    qsizetype maxLength() const { return maxLength_; }

private:
    // A slot holds the hash beside the entry, so that a miss (most look-ups of the splitter)
    // costs one memory access.
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t offset = 0;
        std::uint32_t length = 0;  // 0: empty; no entry is empty
        std::uint32_t rank = 0;
    };

    static std::uint64_t hashOf(QStringView s);
    bool holds(std::uint64_t h, QStringView folded) const { return find(h, folded) != nullptr; }
    const Slot* find(std::uint64_t h, QStringView folded) const;
    template <typename Unit>
    const Slot* findUnits(std::uint64_t h, const Unit* units, qsizetype length) const;

    // One bit per hash value, far smaller than the slots: most look-ups are of text that is no
    // word, and the bit turns them away without touching the slots.
    std::vector<std::uint64_t> filter_;
    std::uint64_t filterMask_ = 0;
    std::u16string pool_;
    // The size is a power of two.
    std::vector<Slot> slots_;
    qsizetype maxLength_ = 0;
};

}  // namespace zantry

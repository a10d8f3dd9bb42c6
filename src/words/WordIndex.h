#pragma once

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
    // The longest entry: anything longer is not a word, without hashing it.
    qsizetype maxLength() const { return maxLength_; }

private:
    struct Entry {
        std::uint32_t offset;
        std::uint32_t length;
    };

    static std::uint64_t hashOf(QStringView s);

    std::u16string pool_;
    std::vector<Entry> entries_;
    // Entry number + 1 per slot, 0 for an empty slot; the size is a power of two.
    std::vector<std::uint32_t> slots_;
    std::vector<std::uint32_t> hashes_;
    qsizetype maxLength_ = 0;
};

}  // namespace zantry

#pragma once

#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace zantry {

// Writes the case-folded form of `s` to `out`, which has room for s.size() units; the folded
// form never changes the length.
void foldCase(QStringView s, char16_t* out);

// Many case-insensitive tokens matched in one pass over a name. Tokens and names are
// case-folded code point by code point (the folding of Qt's case-insensitive comparisons) and
// then compared unit by unit along a trie (Aho-Corasick for Anywhere).
//
// The trie keeps its edges as sorted lists, so its size follows the tokens and not their
// alphabet; the states nearest the root, where every name passes, also get complete table rows
// for speed, within a fixed budget.
class TokenMatcher {
public:
    enum class Kind { Prefix, Suffix, Whole, Anywhere };

    TokenMatcher() = default;
    // With `identifyTokens` (Anywhere only), forEachMatch() can say which tokens occur.
    TokenMatcher(const QStringList& tokens, Kind kind, bool identifyTokens = false);

    bool isEmpty() const { return terminal_.empty(); }
    // `folded` is a name passed through foldCase().
    bool matches(const char16_t* folded, qsizetype size) const;
    // The same for a name of ASCII bytes as it stands: A-Z fold on the way, which is all that
    // foldCase() does to ASCII.
    bool matchesAscii(const char* name, qsizetype size) const;

    // Calls take(tokenIndex, end) for every occurrence of a token in `folded`, where tokenIndex
    // is the token's first place in the constructor's list and `end` is one past its last unit.
    // Needs a matcher made with identifyTokens.
    template <typename Take>
    void forEachMatch(const char16_t* folded, qsizetype size, Take&& take) const {
        if (tokenOf_.empty()) {
            return;
        }
        int32_t s = 0;
        for (qsizetype i = 0; i < size; ++i) {
            s = step(s, folded[i]);
            if (terminal_[size_t(s)]) {
                for (int32_t t = tokenOf_[size_t(s)] >= 0 ? s : outputNext_[size_t(s)]; t >= 0;
                     t = outputNext_[size_t(t)]) {
                    take(tokenOf_[size_t(t)], i + 1);
                }
            }
        }
    }
    // Bytes held by the matcher's tables.
    size_t memoryUsage() const;

private:
    // `unit(i)` gives the i-th folded unit of the name.
    template <typename UnitAt>
    bool matchesUnits(UnitAt unit, qsizetype size) const;
    // The per-character steps are inline: near the root, where most names spend their time,
    // a step is one table read.
    int classOf(char16_t c) const { return c < 0x80 ? asciiClass_[c] : classOfOther(c); }
    int classOfOther(char16_t c) const;
    int32_t child(int32_t state, char16_t c) const;
    // The next state; -1 where a trie has no edge. Anywhere never fails.
    int32_t step(int32_t state, char16_t c) const {
        return state < denseStates_ ? dense_[size_t(state) * classes_ + size_t(classOf(c))]
                                    : stepByEdges(state, c);
    }
    int32_t stepByEdges(int32_t state, char16_t c) const;
    void buildTrie(std::vector<std::u16string> tokens);
    void buildFailureLinks();
    void buildDenseRows();
    void buildTokenOutputs(const std::vector<std::u16string>& tokens);

    Kind kind_ = Kind::Prefix;
    // Sorted edges of each state: edgeUnit_/edgeTarget_ from edgeStart_[s] to edgeStart_[s + 1].
    std::vector<uint32_t> edgeStart_;
    std::vector<char16_t> edgeUnit_;
    std::vector<int32_t> edgeTarget_;
    std::vector<int32_t> failure_;
    std::vector<uint8_t> terminal_;
    // Complete rows for the first denseStates_ states (numbered breadth first), one column per
    // unit that occurs in a token and a last column for every other unit.
    size_t classes_ = 1;
    int32_t denseStates_ = 0;
    uint16_t asciiClass_[128] = {};
    std::vector<char16_t> otherUnits_;
    std::vector<uint16_t> otherClasses_;
    std::vector<int32_t> dense_;
    // With identifyTokens: the token that ends at each state (-1 for none), and the next state
    // along the failure links that ends one.
    std::vector<int32_t> tokenOf_;
    std::vector<int32_t> outputNext_;
};

}  // namespace zantry

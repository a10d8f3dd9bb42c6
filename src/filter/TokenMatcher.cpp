/*
 * Compiles a list of tokens into a trie held in flat arrays, then answers whether a name starts
 * with, ends with, equals or contains one of them. The constructor runs the build steps in a fixed
 * order, because each reads tables the previous ones filled: trie, failure links, token outputs,
 * dense rows. Matching then walks one state per unit, through a dense row for low state numbers
 * and through the edge lists and failure links for the rest. Both paths must give the same next
 * state, so a change to one has to be mirrored in the other.
 */
#include "filter/TokenMatcher.h"

#include <QChar>

#include <algorithm>

#include "core/TextRules.h"

namespace zantry {

namespace {

// Complete rows cost classes × 4 bytes each; this many bytes of them at most.
constexpr size_t kDenseBudgetBytes = 4u << 20;

// Suffix tokens are stored backwards, so "com" becomes "moc" and a name can be walked from its
// last unit towards its first.
std::u16string foldedToken(const QString& token, bool reversed) {
    std::u16string out(size_t(token.size()), u'\0');
    foldCase(token, out.data());
    if (reversed) {
        std::reverse(out.begin(), out.end());
    }
    return out;
}

}  // namespace

void foldCase(QStringView s, char16_t* out) {
    const char16_t* p = s.utf16();
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c < 0x80) {
            out[i] = text::foldAscii(c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, p[i + 1]));
            // A pair is replaced only when its folded form is also a pair. Otherwise the original
            // units stay, since the output must keep the length of the input.
            if (QChar::requiresSurrogates(folded)) {
                out[i] = QChar::highSurrogate(folded);
                out[i + 1] = QChar::lowSurrogate(folded);
            } else {
                out[i] = c;
                out[i + 1] = p[i + 1];
            }
            ++i;
        } else {
            out[i] = QChar::toCaseFolded(c);
        }
    }
}

TokenMatcher::TokenMatcher(const QStringList& tokens, Kind kind, bool identifyTokens)
    : kind_(kind) {
    // Without tokens the tables stay empty and nothing matches. A list holding an empty token is
    // different: it makes the root terminal, so Prefix, Suffix and Anywhere accept every name and
    // Whole accepts just the empty one.
    if (tokens.isEmpty()) {
        return;
    }
    std::vector<std::u16string> folded;
    folded.reserve(size_t(tokens.size()));
    for (const QString& t : tokens) {
        folded.push_back(foldedToken(t, kind == Kind::Suffix));
    }
    const bool identify = identifyTokens && kind == Kind::Anywhere;
    // buildTrie() sorts and deduplicates its argument, so a copy is passed when the original order
    // is still needed: token indices refer to positions in the caller's list.
    buildTrie(identify ? folded : std::move(folded));
    if (kind_ == Kind::Anywhere) {
        buildFailureLinks();
    }
    if (identify) {
        buildTokenOutputs(folded);
    }
    buildDenseRows();
}

// Walks each token down the finished trie to find the state where it ends. child() can't return -1
// here, because the trie was built from these same tokens.
void TokenMatcher::buildTokenOutputs(const std::vector<std::u16string>& tokens) {
    tokenOf_.assign(terminal_.size(), -1);
    for (size_t k = 0; k < tokens.size(); ++k) {
        int32_t s = 0;
        for (const char16_t c : tokens[k]) {
            s = child(s, c);
        }
        // For duplicates, including tokens that differ only in case, the first index wins.
        if (tokenOf_[size_t(s)] < 0) {
            tokenOf_[size_t(s)] = int32_t(k);
        }
    }
    // Breadth-first numbering again: a state's failure target has its link already.
    outputNext_.assign(terminal_.size(), -1);
    // With tokens "she" and "he", the state for "she" links to the one for "he", so both are
    // reported at the same end. The root keeps -1, which ends the chain.
    for (size_t s = 1; s < terminal_.size(); ++s) {
        const auto f = size_t(failure_[s]);
        outputNext_[s] = tokenOf_[f] >= 0 ? int32_t(f) : outputNext_[f];
    }
}

void TokenMatcher::buildTrie(std::vector<std::u16string> tokens) {
    // Sorted tokens share their prefixes with their neighbours, so the trie grows along one
    // path and each state's edges arrive in unit order.
    std::sort(tokens.begin(), tokens.end());
    tokens.erase(std::unique(tokens.begin(), tokens.end()), tokens.end());
    struct Edge {
        int32_t parent;
        char16_t unit;
        int32_t child;
    };
    std::vector<Edge> edges;
    std::vector<uint8_t> terminal{0};
    std::vector<int32_t> path{0};
    const std::u16string* previous = nullptr;
    for (const std::u16string& t : tokens) {
        size_t common = 0;
        if (previous) {
            const size_t limit = std::min(previous->size(), t.size());
            while (common < limit && (*previous)[common] == t[common]) {
                ++common;
            }
        }
        // path[i] is the state reached after i units of the previous token. After "car", the token
        // "cat" shares two units, so the path is cut back to the state for "ca" and one new state
        // is added for "t".
        path.resize(common + 1);
        int32_t s = path.back();
        for (size_t i = common; i < t.size(); ++i) {
            const int32_t created = int32_t(terminal.size());
            terminal.push_back(0);
            edges.push_back({s, t[i], created});
            path.push_back(created);
            s = created;
        }
        terminal[size_t(s)] = 1;
        previous = &t;
    }
    const size_t states = terminal.size();

    // The edges grouped by parent, in the order they were made.
    std::vector<uint32_t> start(states + 1, 0);
    // A counting sort: counts per parent become start offsets, and `fill` holds the next free slot
    // of each parent. It is stable, so the edges of a state stay in ascending unit order, which
    // the binary search in child() relies on.
    for (const Edge& e : edges) {
        ++start[size_t(e.parent) + 1];
    }
    for (size_t s = 0; s < states; ++s) {
        start[s + 1] += start[s];
    }
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    std::vector<char16_t> unit(edges.size());
    std::vector<int32_t> target(edges.size());
    for (const Edge& e : edges) {
        const uint32_t at = fill[size_t(e.parent)]++;
        unit[at] = e.unit;
        target[at] = e.child;
    }
    edges = {};

    // Breadth-first numbering puts the shallow states, which every name visits, first.
    std::vector<int32_t> order;
    order.reserve(states);
    order.push_back(0);
    for (size_t i = 0; i < order.size(); ++i) {
        const auto s = size_t(order[i]);
        for (uint32_t e = start[s]; e < start[s + 1]; ++e) {
            order.push_back(target[e]);
        }
    }
    std::vector<int32_t> renumbered(states);
    for (size_t i = 0; i < states; ++i) {
        renumbered[size_t(order[i])] = int32_t(i);
    }
    edgeStart_.assign(states + 1, 0);
    edgeUnit_.resize(unit.size());
    edgeTarget_.resize(target.size());
    terminal_.resize(states);
    uint32_t at = 0;
    for (size_t i = 0; i < states; ++i) {
        const auto s = size_t(order[i]);
        edgeStart_[i] = at;
        terminal_[i] = terminal[s];
        for (uint32_t e = start[s]; e < start[s + 1]; ++e, ++at) {
            edgeUnit_[at] = unit[e];
            edgeTarget_[at] = renumbered[size_t(target[e])];
        }
    }
    // The extra last entry lets edgeStart_[s + 1] close the range of the final state too.
    edgeStart_[states] = at;
}

int32_t TokenMatcher::child(int32_t state, char16_t c) const {
    const auto first = edgeUnit_.begin() + edgeStart_[size_t(state)];
    const auto last = edgeUnit_.begin() + edgeStart_[size_t(state) + 1];
    const auto it = std::lower_bound(first, last, c);
    return it != last && *it == c ? edgeTarget_[size_t(it - edgeUnit_.begin())] : -1;
}

void TokenMatcher::buildFailureLinks() {
    // States are numbered breadth first, so a state's failure link is known before its
    // children's.
    failure_.assign(terminal_.size(), 0);
    for (size_t s = 0; s < terminal_.size(); ++s) {
        for (uint32_t e = edgeStart_[s]; e < edgeStart_[s + 1]; ++e) {
            const int32_t next = edgeTarget_[e];
            int32_t link = 0;
            // Children of the root must link to the root. Searching from the root for their unit
            // would find the child itself and make a link that never gets shorter.
            if (s != 0) {
                int32_t f = failure_[s];
                for (;;) {
                    const int32_t c = child(f, edgeUnit_[e]);
                    if (c >= 0) {
                        link = c;
                        break;
                    }
                    if (f == 0) {
                        break;
                    }
                    f = failure_[size_t(f)];
                }
            }
            failure_[size_t(next)] = link;
            // A state also accepts when a shorter token ends there. With "shed" and "he", the
            // state for "she" becomes terminal through its link to "he". The link is shallower, so
            // its own flag is already final.
            terminal_[size_t(next)] |= terminal_[size_t(link)];
        }
    }
}

// Gives each distinct token unit a column and all remaining units one shared last column. With 39
// distinct units there are 40 columns, so a row takes 160 bytes and the budget covers 26214
// states.
void TokenMatcher::buildDenseRows() {
    std::vector<char16_t> units(edgeUnit_);
    std::sort(units.begin(), units.end());
    units.erase(std::unique(units.begin(), units.end()), units.end());
    classes_ = units.size() + 1;
    const auto other = uint16_t(units.size());
    std::fill(std::begin(asciiClass_), std::end(asciiClass_), other);
    otherUnits_.clear();
    otherClasses_.clear();
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i] < 0x80) {
            asciiClass_[units[i]] = uint16_t(i);
        } else {
            otherUnits_.push_back(units[i]);
            otherClasses_.push_back(uint16_t(i));
        }
    }
    // A class number must fit its 16 bits; beyond that every state is looked up by its edges.
    const bool classesFit = units.size() < 0xFFFF;
    const size_t budgetRows = kDenseBudgetBytes / (classes_ * sizeof(int32_t));
    denseStates_ =
        classesFit ? int32_t(std::min(terminal_.size(), std::max<size_t>(budgetRows, 1))) : 0;
    // The default entry is what a missing edge means: back to the root for Anywhere, failure for
    // the other kinds.
    dense_.assign(size_t(denseStates_) * classes_, kind_ == Kind::Anywhere ? 0 : -1);
    for (int32_t s = 0; s < denseStates_; ++s) {
        int32_t* row = dense_.data() + size_t(s) * classes_;
        if (kind_ == Kind::Anywhere && s != 0) {
            // A failure link points at a shallower state, whose row is complete already.
            const int32_t* fallback = dense_.data() + size_t(failure_[size_t(s)]) * classes_;
            std::copy(fallback, fallback + classes_, row);
        }
        // Own edges go in after the copy, so they override the transitions inherited from the
        // failure state.
        for (uint32_t e = edgeStart_[size_t(s)]; e < edgeStart_[size_t(s) + 1]; ++e) {
            row[classOf(edgeUnit_[e])] = edgeTarget_[e];
        }
    }
}

// otherUnits_ is filled from the sorted units, so it can be searched by halves, and otherClasses_
// runs parallel to it.
int TokenMatcher::classOfOther(char16_t c) const {
    const auto it = std::lower_bound(otherUnits_.begin(), otherUnits_.end(), c);
    if (it != otherUnits_.end() && *it == c) {
        return otherClasses_[size_t(it - otherUnits_.begin())];
    }
    return int(classes_ - 1);
}

int32_t TokenMatcher::stepByEdges(int32_t s, char16_t c) const {
    for (;;) {
        if (s < denseStates_) {
            return dense_[size_t(s) * classes_ + size_t(classOf(c))];
        }
        const int32_t next = child(s, c);
        // The other kinds must return here, since failure_ is built for Anywhere alone.
        if (next >= 0 || kind_ != Kind::Anywhere) {
            return next;
        }
        s = failure_[size_t(s)];
        // The root's failure link is the root itself. With no dense row to end the loop there,
        // this exit does, staying at the root when it has no edge for the unit.
        if (s == 0 && denseStates_ == 0) {
            return std::max(child(0, c), 0);
        }
    }
}

// The terminal flag is tested before a unit is read, so an empty token matches an empty name and
// the walk stops at the first token found. The size test comes before f() for the same reason: no
// unit past either end is read.
template <typename UnitAt>
bool TokenMatcher::matchesUnits(UnitAt f, qsizetype size) const {
    if (terminal_.empty()) {
        return false;
    }
    int32_t s = 0;
    switch (kind_) {
        case Kind::Prefix:
            for (qsizetype i = 0; !terminal_[size_t(s)]; ++i) {
                if (i == size || (s = step(s, f(i))) < 0) {
                    return false;
                }
            }
            return true;
        case Kind::Suffix:
            for (qsizetype i = size; !terminal_[size_t(s)]; --i) {
                if (i == 0 || (s = step(s, f(i - 1))) < 0) {
                    return false;
                }
            }
            return true;
        case Kind::Whole:
            for (qsizetype i = 0; i < size; ++i) {
                if ((s = step(s, f(i))) < 0) {
                    return false;
                }
            }
            // The whole name was consumed, but it may be just the beginning of a longer token, so
            // the last state has to be terminal.
            return terminal_[size_t(s)];
        case Kind::Anywhere:
            for (qsizetype i = 0; !terminal_[size_t(s)]; ++i) {
                if (i == size) {
                    return false;
                }
                s = step(s, f(i));
            }
            return true;
    }
    return false;
}

bool TokenMatcher::matches(const char16_t* f, qsizetype size) const {
    return matchesUnits([f](qsizetype i) { return f[i]; }, size);
}

bool TokenMatcher::matchesAscii(const char* name, qsizetype size) const {
    // The cast through uchar keeps bytes from 0x80 up from being sign-extended where char is
    // signed.
    return matchesUnits([name](qsizetype i) { return text::foldAscii(char16_t(uchar(name[i]))); },
                        size);
}

// Counts capacity rather than size, as that is what the vectors have allocated. The object itself,
// with its asciiClass_ array, is not included.
size_t TokenMatcher::memoryUsage() const {
    return edgeStart_.capacity() * sizeof(uint32_t) + edgeUnit_.capacity() * sizeof(char16_t) +
           edgeTarget_.capacity() * sizeof(int32_t) + failure_.capacity() * sizeof(int32_t) +
           terminal_.capacity() + dense_.capacity() * sizeof(int32_t) +
           otherUnits_.capacity() * sizeof(char16_t) + otherClasses_.capacity() * sizeof(uint16_t) +
           (tokenOf_.capacity() + outputNext_.capacity()) * sizeof(int32_t);
}

}  // namespace zantry

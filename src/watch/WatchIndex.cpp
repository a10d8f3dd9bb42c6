#include "watch/WatchIndex.h"

#include <unicode/uchar.h>
#include <unicode/uspoof.h>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <string_view>

#include "import/DomainRecognizer.h"
#include "misspell/Misspeller.h"
#include "words/Dictionary.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {

namespace {

constexpr const char16_t* kKindNames[kWatchKindCount] = {u"tld",  u"homograph", u"typo",
                                                         u"edit", u"split",     u"combo"};

// What a look-up key stands for, mixed into its hash.
// kDeleted + d: a deletion of a brand allowed d edits, so that a name looks for the deletions
// of each distance only as deep as that distance.
enum Tag : uint64_t { kExact = 1, kSkeleton = 2, kTypo = 3, kJoined = 4, kDeleted = 5 };

constexpr uint64_t kBase = 0x100000001B3ULL;

// One multiplication: the top bits of the product are well mixed, and folded onto the low
// bits they mix those too. Both steps are one to one, so keys collide only where the
// polynomial hashes do.
uint64_t mixKey(uint64_t h, size_t length, Tag tag) {
    uint64_t x = (h ^ (uint64_t(length) << 40) ^ (uint64_t(tag) << 59)) * 0x9E3779B97F4A7C15ULL;
    x ^= x >> 32;
    return x | (x == 0);
}

uint64_t hashOf(std::u16string_view s, Tag tag) {
    uint64_t h = 0;
    for (const char16_t c : s) {
        h = h * kBase + c;
    }
    return mixKey(h, s.size(), tag);
}

std::u16string_view view(QStringView s) {
    return {reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size())};
}

QStringView qview(std::u16string_view s) {
    return QStringView(s.data(), qsizetype(s.size()));
}

const std::vector<uint64_t>& powersOfBase() {
    static const std::vector<uint64_t> powers = [] {
        std::vector<uint64_t> p(1024);
        p[0] = 1;
        for (size_t i = 1; i < p.size(); ++i) {
            p[i] = p[i - 1] * kBase;
        }
        return p;
    }();
    return powers;
}

// The deletions a name looks up begin as some brand's deletions begin, and most names' do not:
// asked once for all the deletions past the first few units, that spares most of the
// look-ups. The prefixes are as long as every deletion of the name, at most kMaxPrefix.
constexpr size_t kMinPrefix = 3;
constexpr size_t kMaxPrefix = 6;

uint64_t prefixKey(uint64_t h, size_t length, Tag tag) {
    return mixKey(h, length, Tag(tag + 8));
}

// What the deletions of a string are looked up by: for each depth asked, the tag of the keys
// of the strings that lost up to that many units. Depths ascend.
struct DeletionTags {
    std::array<std::pair<int, Tag>, 3> at{};
    int count = 0;
    void add(int depth, Tag tag) { at[size_t(count++)] = {depth, tag}; }
    int deepest() const { return count > 0 ? at[size_t(count - 1)].first : 0; }
};

// Calls take(key) for `s` and for every string made by deleting up to the deepest of `tags`'
// depths (at most 3) of its units, once for each depth at least that deep, by its tag. A unit
// equal to the one before it is not deleted on its own: that gives the same string as deleting
// its neighbour. Hashes are polynomial, so each string costs a few multiplications from the
// prefix hashes, not a pass over it. With `prefixes`, the strings that begin as no brand's
// deletion does (the filter holds the beginnings by prefixKey with `prefixTag`) are passed
// over: none of them is a brand's.
template <typename Filter, typename Take>
void forEachDeletion(std::u16string_view s, const DeletionTags& tags, Tag prefixTag,
                     std::vector<uint64_t>& prefixStore, const Filter* prefixes, Take&& take) {
    const int depth = tags.deepest();
    const Tag tag = prefixTag;
    const std::vector<uint64_t>& powers = powersOfBase();
    const size_t n = s.size();
    if (n >= powers.size()) {
        return;
    }
    // Names are short: their prefix hashes stay on the stack.
    uint64_t onStack[65];
    if (n > 64) {
        prefixStore.resize(n + 1);
    }
    uint64_t* prefix = n > 64 ? prefixStore.data() : onStack;
    prefix[0] = 0;
    for (size_t i = 0; i < n; ++i) {
        prefix[i + 1] = prefix[i] * kBase + s[i];
    }
    const auto segment = [&](size_t a, size_t b) { return prefix[b] - prefix[a] * powers[b - a]; };
    // The kept units before `pos` hash to h; the rest is kept whole.
    const auto emit = [&](uint64_t h, size_t pos, size_t deleted) {
        const uint64_t whole = h * powers[n - pos] + segment(pos, n);
        for (int i = tags.count - 1; i >= 0 && size_t(tags.at[size_t(i)].first) >= deleted; --i) {
            take(mixKey(whole, n - deleted, tags.at[size_t(i)].second));
        }
    };
    // Whether the strings whose kept units before `pos` hash to h (`kept` of them, at most
    // p) and whose next units are kept may begin as a brand's deletion does. Every string is
    // at least p long.
    const size_t p = n >= kMaxPrefix + size_t(depth) ? kMaxPrefix : n - std::min(n, size_t(depth));
    const bool pruned = prefixes && p >= kMinPrefix;
    const size_t limit = pruned ? p : n;
    const auto mayBegin = [&](uint64_t h, size_t pos, size_t kept) {
        const size_t more = p - kept;
        return prefixes->mayHold(prefixKey(h * powers[more] + segment(pos, pos + more), p, tag));
    };
    // Whether the `kept` units before the next deletion, which hash to h, may begin a brand's
    // deletion: when not, no later place for that deletion helps.
    const auto keptMayBegin = [&](uint64_t h, size_t kept) {
        return !pruned || kept < kMinPrefix || prefixes->mayHold(prefixKey(h, kept, tag));
    };
    // Past the first p units every deletion keeps those: one question for them all.
    const bool whole = !pruned || mayBegin(0, 0, 0);
    // Loops rather than recursion, so that the look-up inlines: depth is at most 3.
    if (whole) {
        emit(0, 0, 0);
    }
    for (size_t q1 = 0; depth >= 1 && q1 < n; ++q1) {
        const uint64_t h1 = prefix[q1];
        if (q1 >= limit ? !whole : !keptMayBegin(h1, q1)) {
            break;
        }
        if (q1 > 0 && s[q1] == s[q1 - 1]) {
            continue;
        }
        // The strings without q1 and the units up to the next deletion.
        const bool ok1 = q1 >= limit ? whole : !pruned || mayBegin(h1, q1 + 1, q1);
        if (ok1) {
            emit(h1, q1 + 1, 1);
        }
        for (size_t q2 = q1 + 1; depth >= 2 && q2 < n; ++q2) {
            const uint64_t h2 = h1 * powers[q2 - q1 - 1] + segment(q1 + 1, q2);
            if (q2 > limit ? !ok1 : !keptMayBegin(h2, q2 - 1)) {
                break;
            }
            if (q2 > q1 + 1 && s[q2] == s[q2 - 1]) {
                continue;
            }
            const bool ok2 = q2 > limit ? ok1 : !pruned || mayBegin(h2, q2 + 1, q2 - 1);
            if (ok2) {
                emit(h2, q2 + 1, 2);
            }
            for (size_t q3 = q2 + 1; depth >= 3 && q3 < n; ++q3) {
                const uint64_t h3 = h2 * powers[q3 - q2 - 1] + segment(q2 + 1, q3);
                if (q3 > limit + 1 ? !ok2 : !keptMayBegin(h3, q3 - 2)) {
                    break;
                }
                if (q3 > q2 + 1 && s[q3] == s[q3 - 1]) {
                    continue;
                }
                const bool ok3 = q3 > limit + 1 ? ok2 : !pruned || mayBegin(h3, q3 + 1, q3 - 2);
                if (ok3) {
                    emit(h3, q3 + 1, 3);
                }
            }
        }
    }
}

// Calls take(key) with the prefixKey of the first p units, for every p from kMinPrefix to
// kMaxPrefix, of every deletion forEachDeletion makes of `s` that is that long; `keys` is
// what they are gathered in, each once.
void deletionPrefixes(std::u16string_view s, int depth, Tag tag, std::vector<uint64_t>& keys) {
    const size_t n = s.size();
    const size_t first = keys.size();
    // Deleting units past a prefix's last changes nothing: only the first
    // kMaxPrefix + depth units matter.
    const size_t span = std::min(n, kMaxPrefix + size_t(depth));
    for (uint32_t deleted = 0; deleted < (uint32_t(1) << span); ++deleted) {
        if (std::popcount(deleted) > depth) {
            continue;
        }
        uint64_t h = 0;
        size_t count = 0;
        for (size_t i = 0; i < n && count < kMaxPrefix; ++i) {
            if (!(i < span && (deleted >> i & 1))) {
                h = h * kBase + s[i];
                ++count;
                if (count >= kMinPrefix) {
                    keys.push_back(prefixKey(h, count, tag));
                }
            }
        }
    }
    std::sort(keys.begin() + qsizetype(first), keys.end());
    keys.erase(std::unique(keys.begin() + qsizetype(first), keys.end()), keys.end());
}

// Brands shorter than this sit inside too many ordinary words ("mail" in "hotmail", "line" in
// "online"); inside a longer label they count only where hyphens or the label's edges set them
// apart, or where the rest of the label is words.
constexpr qsizetype kLooseComboLength = 5;

// The length a brand is measured by against kLooseComboLength: an ideograph or a syllable of
// the East Asian scripts (from U+2E80) holds about as much as two letters.
qsizetype comboLength(std::u16string_view label) {
    qsizetype length = 0;
    for (const char16_t c : label) {
        length += QChar::isLowSurrogate(c) ? 0 : c >= 0x2E80 ? 2 : 1;
    }
    return length;
}
// The longest label DNS allows: the word tests pass over longer text, which is no name.
constexpr qsizetype kMaxLabel = 63;

bool delimits(QStringView label, qsizetype at) {
    return at < 0 || at >= label.size() || label[at] == u'-';
}

// The program's own word lists, loaded once: the dictionary the splitter starts from.
const Dictionary& ordinaryWords() {
    static const Dictionary words = [] {
        Dictionary d;
        d.loadBuiltInList(BuiltInList::Main, ListKind::Words);
        d.loadBuiltInList(BuiltInList::Tech, ListKind::Words);
        d.loadBuiltInRanks();
        d.isFoldedWord(u"a");  // builds the index now, before any reader shares it
        return d;
    }();
    return words;
}

// The fewest words of two letters or more that `folded` is made of, hyphens between them
// allowed (0 for the empty text), or -1 when it is not made of words.
int wordCount(QStringView folded) {
    const qsizetype n = folded.size();
    if (n > kMaxLabel) {
        return -1;
    }
    const Dictionary& words = ordinaryWords();
    int fewest[kMaxLabel + 1];  // fewest[i]: for the first i units
    std::fill(fewest, fewest + n + 1, INT_MAX);
    fewest[0] = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (fewest[i] == INT_MAX) {
            continue;
        }
        if (folded[i] == u'-') {
            fewest[i + 1] = std::min(fewest[i + 1], fewest[i]);
            continue;
        }
        const uint32_t lengths = words.foldedPrefixLengths(folded.sliced(i));
        for (qsizetype length = 2; length <= 32 && i + length <= n; ++length) {
            if (lengths >> (length - 1) & 1) {
                fewest[i + length] = std::min(fewest[i + length], fewest[i] + 1);
            }
        }
    }
    return fewest[n] == INT_MAX ? -1 : fewest[n];
}

bool isWords(QStringView folded) {
    return wordCount(folded) >= 0;
}

// Whether `label` splits into words with the units [start, end) inside a longer one: "line"
// in "online", "apple" in "pineapple", "opera" in "operationhope".
bool insideLongerWord(QStringView label, qsizetype start, qsizetype end) {
    if (label.size() > kMaxLabel) {
        return false;
    }
    const Dictionary& words = ordinaryWords();
    for (qsizetype from = std::max<qsizetype>(0, end - 32); from <= start; ++from) {
        const uint32_t lengths = words.foldedPrefixLengths(label.sliced(from));
        for (qsizetype length = std::max<qsizetype>(end - from, 1); length <= 32; ++length) {
            if ((lengths >> (length - 1) & 1) && (from < start || from + length > end) &&
                isWords(label.first(from)) && isWords(label.sliced(from + length))) {
                return true;
            }
        }
    }
    return false;
}

// Whether some label of `name` starts with "xn--", in any case.
bool hasAceLabel(QStringView name) {
    for (qsizetype i = 0; i + 4 <= name.size(); ++i) {
        if ((name[i] == u'x' || name[i] == u'X') && (i == 0 || name[i - 1] == u'.') &&
            (name[i + 1] == u'n' || name[i + 1] == u'N') && name[i + 2] == u'-' &&
            name[i + 3] == u'-') {
            return true;
        }
    }
    return false;
}

class FoundSink : public VariantSink {
public:
    explicit FoundSink(QStringView wanted) : wanted_(wanted) {}
    void take(QStringView text) override { found = found || text == wanted_; }
    bool found = false;

private:
    QStringView wanted_;
};

// Whether a and b are at most one edit apart (an adjacent transposition counting as one):
// what nearly every typing error is, told without the distance's table.
bool withinOneEdit(std::u16string_view a, std::u16string_view b) {
    if (a.size() < b.size()) {
        std::swap(a, b);
    }
    if (a.size() - b.size() > 1) {
        return false;
    }
    size_t head = 0;
    while (head < b.size() && a[head] == b[head]) {
        ++head;
    }
    size_t tail = 0;
    while (tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) {
        ++tail;
    }
    // What is left between the common ends: one unit added, one replaced, or two swapped.
    const size_t left = a.size() - head - tail;
    const size_t right = b.size() - head - tail;
    if (left <= 1 && right <= 1) {
        return true;
    }
    return left == 2 && right == 2 && a[head] == b[head + 1] && a[head + 1] == b[head];
}

// A typing error's key with its brand's number mixed in: a near typing error of one brand
// says nothing of the others'.
uint64_t nearTypoKey(uint64_t typoKey, uint32_t brand) {
    return typoKey ^ ((uint64_t(brand) + 1) * 0xD6E8FEB86659FD93ULL);
}

// Hashes the typing errors of a label as the generator makes them: those within `depth` edits
// go to `nearKeys` by nearTypoKey, the rest to farKeys.
class TypoKeySink : public VariantSink {
public:
    TypoKeySink(std::u16string_view label, uint32_t brand, int depth,
                std::vector<uint64_t>& nearKeys)
        : label_(label), brand_(brand), depth_(depth), nearKeys_(nearKeys) {}
    void take(QStringView text) override {
        const std::u16string_view v = view(text);
        const uint64_t key = hashOf(v, kTypo);
        if ((depth_ >= 1 && withinOneEdit(v, label_)) ||
            restrictedEditDistance(text, qview(label_), depth_) <= depth_) {
            nearKeys_.push_back(nearTypoKey(key, brand_));
        } else {
            farKeys.push_back(key);
        }
    }
    std::vector<uint64_t> farKeys;

private:
    std::u16string_view label_;
    uint32_t brand_;
    int depth_;
    std::vector<uint64_t>& nearKeys_;
};

MisspellKinds allMisspellKinds() {
    return {true, true, true, true, true, true, true, true, true};
}

bool isAscii(std::u16string_view s) {
    return std::all_of(s.begin(), s.end(), [](char16_t c) { return c < 0x80; });
}

}  // namespace

// UTS #39 skeletons through ICU, taken further for the way names are read: in lower case
// and in the small type of an address bar. Skeletons map character by character, so the
// skeleton of an ASCII label is put together from a table made once; other labels go to ICU.
class WatchIndex::Skeletons {
public:
    Skeletons() {
        UErrorCode status = U_ZERO_ERROR;
        checker_ = uspoof_open(&status);
        if (U_FAILURE(status)) {
            checker_ = nullptr;
        }
        // A Latin letter with a hook, stroke, tail or bar added, a small capital or a dotless
        // letter reads as the plain letter; UTS #39 leaves most of them alone (or takes a small
        // capital to a letter of another shape).
        for (const auto& [first, last] :
             {std::pair{0x00C0, 0x02AF}, std::pair{0x1D00, 0x1DBF}, std::pair{0x1E00, 0x1EFF},
              std::pair{0x2C60, 0x2C7F}, std::pair{0xA720, 0xA7FF}}) {
            for (int c = first; c <= last; ++c) {
                char name[128];
                UErrorCode status = U_ZERO_ERROR;
                const int32_t length = u_charName(c, U_UNICODE_CHAR_NAME, name, 128, &status);
                if (U_SUCCESS(status)) {
                    if (const char16_t letter =
                            plainLetter(std::string_view(name, size_t(std::max(length, 0))))) {
                        letters_.emplace_back(char16_t(c), letter);
                    }
                }
            }
        }
        // What UTS #39 makes of some Cyrillic letters (em, soft sign, ka) and the wynn: shapes
        // that stand for these Latin letters in a name.
        for (const auto& [c, letter] : {std::pair{u'\u028D', u'm'}, std::pair{u'\u0185', u'b'},
                                        std::pair{u'\u0138', u'k'}, std::pair{u'\u01BF', u'p'}}) {
            letters_.emplace_back(c, letter);
        }
        std::sort(letters_.begin(), letters_.end());
        for (char16_t c = 0; c < 0x80; ++c) {
            const std::u16string one(1, c);
            const std::u16string skeleton = skeletonOf(one);
            AsciiSkeleton& a = ascii_[c];
            a.length = std::min(skeleton.size(), size_t(kAsciiMax));
            std::copy(skeleton.begin(), skeleton.begin() + qsizetype(a.length), a.units);
        }
    }
    ~Skeletons() {
        if (checker_) {
            uspoof_close(checker_);
        }
    }
    Skeletons(const Skeletons&) = delete;
    Skeletons& operator=(const Skeletons&) = delete;

    void of(std::u16string_view s, std::u16string& out) const {
        if (isAscii(s)) {
            out.resize(s.size() * kAsciiMax);
            char16_t* at = out.data();
            for (const char16_t c : s) {
                const AsciiSkeleton& a = ascii_[c];
                std::copy(a.units, a.units + kAsciiMax, at);
                at += a.length;
            }
            out.resize(size_t(at - out.data()));
        } else {
            out = skeletonOf(s);
        }
    }

private:
    // "LATIN SMALL LETTER D WITH HOOK", "LATIN LETTER SMALL CAPITAL M", "LATIN SMALL LETTER
    // DOTLESS I": the letter (d, m, i), or 0.
    static char16_t plainLetter(std::string_view name) {
        bool prefixed = false;
        for (const std::string_view prefix :
             {"LATIN SMALL LETTER ", "LATIN CAPITAL LETTER ", "LATIN LETTER SMALL CAPITAL "}) {
            if (name.starts_with(prefix)) {
                name.remove_prefix(prefix.size());
                prefixed = true;
                break;
            }
        }
        if (!prefixed) {
            return 0;
        }
        if (name.starts_with("DOTLESS ")) {
            name.remove_prefix(8);
        }
        if (name.empty() || name[0] < 'A' || name[0] > 'Z' ||
            (name.size() > 1 && !name.substr(1).starts_with(" WITH "))) {
            return 0;
        }
        return char16_t(name[0] - 'A' + 'a');
    }

    // Twice through UTS #39 with marks dropped and case folded after each pass: the
    // prototypes of some characters are capitals (a zero's is O, a Cyrillic em's is M), and
    // names ignore case; the folded capitals are mapped once more (m is drawn as rn). Then the
    // shapes that read alike in small lower-case type are made one: i, l and 1 (UTS #39 takes
    // 1 and I to l but keeps i), cl and d, vv and w.
    std::u16string skeletonOf(std::u16string_view s) const {
        std::u16string out = foldedSkeleton(foldedSkeleton(s));
        std::u16string merged;
        merged.reserve(out.size() + 4);
        for (const char16_t c : out) {
            switch (c) {
                case u'i':
                    merged += u'l';
                    break;
                case u'd':
                    merged += u"cl";
                    break;
                case u'w':
                    merged += u"vv";
                    break;
                default:
                    merged += c;
            }
        }
        return merged;
    }

    void plainLetters(std::u16string& s) const {
        for (char16_t& c : s) {
            if (c >= 0xC0) {
                const auto it =
                    std::lower_bound(letters_.begin(), letters_.end(), std::pair{c, char16_t(0)});
                if (it != letters_.end() && it->first == c) {
                    c = it->second;
                }
            }
        }
    }

    std::u16string foldedSkeleton(std::u16string_view s) const {
        std::u16string in(s);
        plainLetters(in);
        std::u16string out = icu(in);
        plainLetters(out);
        // Accents are not confusables to UTS #39, yet an accented brand reads as the brand.
        out.erase(std::remove_if(out.begin(), out.end(),
                                 [](char16_t c) {
                                     return QChar::category(char32_t(c)) == QChar::Mark_NonSpacing;
                                 }),
                  out.end());
        foldCase(qview(out), out.data());
        return out;
    }

    std::u16string icu(std::u16string_view s) const {
        if (!checker_ || s.empty()) {
            return std::u16string(s);
        }
        std::u16string out(s.size() * 2 + 8, u'\0');
        UErrorCode status = U_ZERO_ERROR;
        int32_t length = uspoof_getSkeleton(checker_, 0, reinterpret_cast<const UChar*>(s.data()),
                                            int32_t(s.size()), reinterpret_cast<UChar*>(out.data()),
                                            int32_t(out.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            out.assign(size_t(length), u'\0');
            status = U_ZERO_ERROR;
            length = uspoof_getSkeleton(checker_, 0, reinterpret_cast<const UChar*>(s.data()),
                                        int32_t(s.size()), reinterpret_cast<UChar*>(out.data()),
                                        int32_t(out.size()), &status);
        }
        if (U_FAILURE(status)) {
            return std::u16string(s);
        }
        out.resize(size_t(length));
        return out;
    }

    USpoofChecker* checker_ = nullptr;
    // An ASCII character's skeleton is at most two units ("rn", "cl"); kept in place, four
    // copied at once.
    static constexpr size_t kAsciiMax = 4;
    struct AsciiSkeleton {
        char16_t units[kAsciiMax] = {};
        size_t length = 0;
    };
    AsciiSkeleton ascii_[0x80];
    // Sorted by the first.
    std::vector<std::pair<char16_t, char16_t>> letters_;
};

bool isOrdinaryWord(QStringView folded) {
    if (folded.isEmpty() || folded.size() > 32) {
        return false;
    }
    // The word list holds brands too ("google", "paypal"): an ordinary word is among the
    // commonest.
    constexpr uint32_t kOrdinaryRank = 17000;
    uint32_t ranks[32];
    const uint32_t lengths = ordinaryWords().foldedPrefixRanks(folded, ranks);
    return (lengths >> (folded.size() - 1) & 1) && ranks[folded.size() - 1] <= kOrdinaryRank;
}

QString watchKindName(WatchKind kind) {
    return QString::fromUtf16(kKindNames[size_t(kind)]);
}

std::optional<WatchKind> watchKindFromName(QStringView name) {
    for (int k = 0; k < kWatchKindCount; ++k) {
        if (name.compare(QStringView(kKindNames[k]), Qt::CaseInsensitive) == 0) {
            return WatchKind(k);
        }
    }
    return std::nullopt;
}

int restrictedEditDistance(QStringView a, QStringView b, int limit) {
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    if (std::abs(n - m) > limit) {
        return limit + 1;
    }
    // Three rows: the one before the previous is what a transposition reads.
    // Names are short: their rows stay on the stack.
    std::array<int, 3 * 65> small;
    std::vector<int> large;
    if (m > 64) {
        large.resize(size_t(3 * (m + 1)));
    }
    int* before = m > 64 ? large.data() : small.data();
    int* previous = before + (m + 1);
    int* current = previous + (m + 1);
    for (qsizetype j = 0; j <= m; ++j) {
        previous[j] = int(j);
    }
    for (qsizetype i = 1; i <= n; ++i) {
        current[0] = int(i);
        int rowMin = current[0];
        for (qsizetype j = 1; j <= m; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            int d = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d = std::min(d, before[j - 2] + 1);
            }
            current[j] = d;
            rowMin = std::min(rowMin, d);
        }
        if (rowMin > limit) {
            return limit + 1;
        }
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return std::min(previous[m], limit + 1);
}

WatchIndex::WatchIndex(QList<Brand> brands, const WatchOptions& options)
    : brands_(std::move(brands)), options_(options), skeletons_(std::make_unique<Skeletons>()) {}

WatchIndex::~WatchIndex() = default;

std::unique_ptr<WatchIndex> WatchIndex::build(QList<Brand> brands, const WatchOptions& options,
                                              QString& error) {
    const auto inRange = [](int d) { return d >= 0 && d <= kMaxDistance; };
    if (!inRange(options.shortDistance) || !inRange(options.longDistance) ||
        options.shortLength < 0) {
        error = tr("The edit distance must be between 0 and %1.").arg(kMaxDistance);
        return nullptr;
    }
    std::unique_ptr<WatchIndex> index(new WatchIndex(std::move(brands), options));
    if (!index->buildTables(error)) {
        return nullptr;
    }
    error.clear();
    return index;
}

int WatchIndex::deletionDepth(int brand) const {
    return std::max(options_.has(WatchKind::Edit) ? allowedDistance(brand) : 0,
                    options_.has(WatchKind::Typo) ? 1 : 0);
}

int WatchIndex::allowedDistance(int brand) const {
    return brands_[brand].label.size() <= options_.shortLength ? options_.shortDistance
                                                               : options_.longDistance;
}

bool WatchIndex::buildTables(QString& error) {
    const bool similar = options_.has(WatchKind::Typo) || options_.has(WatchKind::Edit);
    const bool typo = options_.has(WatchKind::Typo);
    std::vector<std::pair<uint64_t, uint32_t>> entries;
    std::vector<uint64_t> prefix;
    const auto addEntry = [&](uint64_t key, uint32_t brand) {
        entries.emplace_back(key, brand);
        return entries.size() <= kMaxEntries;
    };
    // The keys a name asks for once (its label, its typing error, its joined labels) go
    // through a filter of their own: a few per brand, it stays in the nearest cache.
    std::vector<uint64_t> plain;
    const auto add = [&](uint64_t key, uint32_t brand) {
        plain.push_back(key);
        return addEntry(key, brand);
    };
    // The deletions, which a name asks for by the dozen, also go through the filter.
    std::vector<uint64_t> filtered;
    std::vector<uint64_t> nearTypos;
    std::vector<uint64_t> prefixes;
    const KeyFilter* const noFilter = nullptr;
    DeletionTags skeletonTags;
    skeletonTags.add(1, kSkeleton);
    const auto addFiltered = [&](uint64_t key, uint32_t brand) {
        filtered.push_back(key);
        return addEntry(key, brand);
    };
    const QString tooLarge =
        tr("The brand list is too large for the watch: fewer or shorter brands, or a smaller "
           "distance, would fit.");
    Misspeller misspeller(allMisspellKinds());
    for (qsizetype b = 0; b < brands_.size(); ++b) {
        const auto id = uint32_t(b);
        const std::u16string_view label = view(brands_[b].label);
        bool fits = add(hashOf(label, kExact), id);
        wordBrand_.push_back(isOrdinaryWord(qview(label)));
        looseCombo_.push_back(!wordBrand_.back() && comboLength(label) >= kLooseComboLength);
        joinedLabels_.emplace_back(label);
        std::erase(joinedLabels_.back(), u'-');
        if (joinedLabels_.back().size() != label.size()) {
            fits = add(hashOf(joinedLabels_.back(), kJoined), id) && fits;
        }
        if (similar) {
            // Edits, and the typing errors one step away, through the deletions; the typing
            // errors further away by their own keys.
            const int depth = deletionDepth(int(b));
            if (depth > 0) {
                LengthRange& range = deletionLengths_[size_t(depth)];
                range.min = std::min(range.min, int(label.size()) - depth);
                range.max = std::max(range.max, int(label.size()) + depth);
                const Tag tag = Tag(kDeleted + uint64_t(depth));
                DeletionTags tags;
                tags.add(depth, tag);
                forEachDeletion(label, tags, kDeleted, prefix, noFilter,
                                [&](uint64_t key) { fits = addFiltered(key, id) && fits; });
            }
            if (typo) {
                TypoKeySink variants(label, id, depth, nearTypos);
                misspeller.generate(brands_[b].label, {}, variants);
                for (const uint64_t key : variants.farKeys) {
                    fits = add(key, id) && fits;
                }
            }
        }
        brandSkeletons_.emplace_back();
        if (options_.has(WatchKind::Homograph)) {
            skeletons_->of(label, brandSkeletons_.back());
            maxSkeleton_ = std::max(maxSkeleton_, brandSkeletons_.back().size());
            forEachDeletion(brandSkeletons_.back(), skeletonTags, kSkeleton, prefix, noFilter,
                            [&](uint64_t key) { fits = addFiltered(key, id) && fits; });
        }
        if (!fits) {
            error = tooLarge;
            return false;
        }
    }

    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    size_t distinct = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        distinct += i == 0 || entries[i].first != entries[i - 1].first;
    }
    size_t capacity = 64;
    while (capacity < distinct * 2) {
        capacity *= 2;
    }
    table_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    keys_.build(std::move(plain), 32);
    deletions_.build(std::move(filtered), 32);
    nearTypos_.build(std::move(nearTypos), 16);
    ids_.resize(entries.size());
    for (size_t i = 0; i < entries.size();) {
        size_t j = i;
        while (j < entries.size() && entries[j].first == entries[i].first) {
            ids_[j] = entries[j].second;
            ++j;
        }
        uint64_t at = entries[i].first & mask_;
        while (table_[at].key != 0) {
            at = (at + 1) & mask_;
        }
        table_[at] = Slot{entries[i].first, uint32_t(i), uint32_t(j - i)};
        i = j;
    }
    std::vector<std::pair<uint64_t, uint32_t>>().swap(entries);
    // The deletions' first units, once the entries are gone.
    for (qsizetype b = 0; b < brands_.size(); ++b) {
        const int depth = similar ? deletionDepth(int(b)) : 0;
        if (depth > 0) {
            deletionPrefixes(view(brands_[b].label), depth, kDeleted, prefixes);
        }
        if (options_.has(WatchKind::Homograph)) {
            deletionPrefixes(brandSkeletons_[size_t(b)], 1, kSkeleton, prefixes);
        }
    }
    deletionPrefixes_.build(std::move(prefixes), 32);

    if (options_.has(WatchKind::Combo) || options_.has(WatchKind::Split)) {
        QStringList tokens;
        QHash<QString, qsizetype> tokenIndex;
        const auto addToken = [&](const QString& token, uint32_t brand, bool joined) {
            auto it = tokenIndex.find(token);
            if (it == tokenIndex.end()) {
                it = tokenIndex.insert(token, tokens.size());
                tokens.append(token);
                tokenBrands_.emplace_back();
                tokenJoined_.push_back(joined);
                tokenLength_.push_back(token.size());
            }
            tokenBrands_[size_t(*it)].push_back(brand);
        };
        for (qsizetype b = 0; b < brands_.size(); ++b) {
            addToken(brands_[b].label, uint32_t(b), false);
            // The brand run into its TLD's letters, or into the first label of a two-label
            // TLD (bbcco.uk).
            const QString& tld = brands_[b].tld;
            if (options_.has(WatchKind::Split) && !tld.isEmpty()) {
                addToken(brands_[b].label + QString(tld).remove(u'.'), uint32_t(b), true);
                if (tld.contains(u'.')) {
                    addToken(brands_[b].label + tld.first(tld.indexOf(u'.')), uint32_t(b), true);
                }
            }
        }
        inside_ = TokenMatcher(tokens, TokenMatcher::Kind::Anywhere, true);
    }
    scratch_ = std::make_unique<Scratch>();
    return true;
}

size_t WatchIndex::memoryUsage() const {
    size_t bytes = table_.capacity() * sizeof(Slot) + ids_.capacity() * sizeof(uint32_t) +
                   (keys_.words.capacity() + deletions_.words.capacity() +
                    nearTypos_.words.capacity() + deletionPrefixes_.words.capacity()) *
                       sizeof(uint64_t) +
                   inside_.memoryUsage();
    for (const auto* strings : {&brandSkeletons_, &joinedLabels_}) {
        for (const std::u16string& s : *strings) {
            bytes += s.capacity() * sizeof(char16_t);
        }
    }
    bytes += wordBrand_.capacity() + looseCombo_.capacity() + tokenJoined_.capacity() +
             tokenLength_.capacity() * sizeof(qsizetype);
    for (const std::vector<uint32_t>& t : tokenBrands_) {
        bytes += t.capacity() * sizeof(uint32_t);
    }
    return bytes;
}

void WatchIndex::KeyFilter::reserve(size_t keys, size_t bitsPerKey) {
    size_t size = 64;
    shift = 58;
    while (size * 64 < keys * bitsPerKey) {
        size *= 2;
        --shift;
    }
    words.assign(size, 0);
}

void WatchIndex::KeyFilter::build(std::vector<uint64_t> keys, size_t bitsPerKey) {
    // A key given twice sets the same bits: sized by all of them, the filter is at most a
    // little emptier than by the distinct ones, and needs no sort.
    reserve(keys.size(), bitsPerKey);
    for (const uint64_t key : keys) {
        add(key);
    }
}

std::span<const uint32_t> WatchIndex::find(uint64_t key) const {
    for (uint64_t at = key & mask_;; at = (at + 1) & mask_) {
        const Slot& slot = table_[at];
        if (slot.key == key) {
            return {ids_.data() + slot.start, slot.count};
        }
        if (slot.key == 0) {
            return {};
        }
    }
}

struct WatchIndex::Scratch::State {
    std::vector<uint32_t> seen;  // seen[b] == stamp: brand b met already in this pass
    uint32_t stamp = 0;
    std::vector<uint32_t> candidates;
    std::vector<uint8_t> excluded;  // the brands whose own label the name is
    std::vector<uint32_t> excludedList;
    std::vector<WatchHit> hits;
    QString decoded;
    std::u16string_view rest;  // the scanned name after its first label
    std::u16string folded;
    std::u16string skeleton;
    std::u16string joined;
    std::vector<qsizetype> joinedAt;  // where each unit of joined stands in the label
    std::vector<uint64_t> prefix;
};

WatchIndex::Scratch::Scratch() : state_(std::make_unique<State>()) {}

WatchIndex::Scratch::~Scratch() = default;

bool WatchIndex::isTypo(int brand, QStringView label) const {
    FoundSink sink(label);
    Misspeller(allMisspellKinds()).generate(brands_[brand].label, {}, sink);
    return sink.found;
}

void WatchIndex::addHit(Scratch::State& s, int brand, WatchKind kind, int distance) const {
    // A brand that is an ordinary word is the word anywhere but under its own TLD, unless the
    // name carries that TLD's letters.
    const Brand& b = brands_[brand];
    if (wordBrand_[size_t(brand)] && kind != WatchKind::Split && kind != WatchKind::Tld &&
        !b.tld.isEmpty() && view(b.tld) != s.rest) {
        return;
    }
    if (!s.excluded[size_t(brand)] && options_.has(kind)) {
        s.hits.push_back({brand, kind, distance});
    }
}

void WatchIndex::scan(QStringView name, std::vector<WatchHit>& hits) {
    scan(name, hits, *scratch_);
}

void WatchIndex::scan(QStringView name, std::vector<WatchHit>& hits, Scratch& scratch) const {
    Scratch::State& s = *scratch.state_;
    if (s.seen.size() != size_t(brands_.size())) {
        s.seen.assign(size_t(brands_.size()), 0);
        s.excluded.assign(size_t(brands_.size()), 0);
    }
    s.hits.clear();
    QStringView input = name;
    if (hasAceLabel(name)) {
        s.decoded.clear();
        if (domainToUnicode(name.toString().toLower(), s.decoded)) {
            input = s.decoded;
        }
    }
    s.folded.resize(size_t(input.size()));
    foldCase(input, s.folded.data());
    std::u16string_view full = s.folded;
    while (!full.empty() && full.back() == u'.') {
        full.remove_suffix(1);
    }
    const size_t dot = full.find(u'.');
    const std::u16string_view label = full.substr(0, dot);
    const std::u16string_view rest =
        dot == full.npos ? std::u16string_view() : full.substr(dot + 1);
    if (label.empty()) {
        hits.clear();
        return;
    }
    s.rest = rest;

    // The brands whose label this is: the name is the brand's own domain, or its label under
    // another TLD; neither is anything else.
    for (const uint32_t b : lookup(hashOf(label, kExact))) {
        const Brand& brand = brands_[b];
        if (view(brand.label) != label) {
            continue;
        }
        if (view(brand.tld) != rest) {
            addHit(s, int(b), WatchKind::Tld, 0);
        }
        s.excluded[b] = 1;
        s.excludedList.push_back(b);
    }
    if (options_.has(WatchKind::Homograph)) {
        scanHomographs(s, qview(label));
    }
    if (options_.has(WatchKind::Typo) || options_.has(WatchKind::Edit)) {
        scanSimilar(s, qview(label));
    }
    if (options_.has(WatchKind::Split) || options_.has(WatchKind::Combo)) {
        scanInside(s, qview(full), qview(label));
    }
    for (const uint32_t b : s.excludedList) {
        s.excluded[b] = 0;
    }
    s.excludedList.clear();

    // One hit per brand, its strongest; then strongest first.
    std::sort(s.hits.begin(), s.hits.end(), [](const WatchHit& x, const WatchHit& y) {
        return std::tie(x.brand, x.kind, x.distance) < std::tie(y.brand, y.kind, y.distance);
    });
    s.hits.erase(
        std::unique(s.hits.begin(), s.hits.end(),
                    [](const WatchHit& x, const WatchHit& y) { return x.brand == y.brand; }),
        s.hits.end());
    std::sort(s.hits.begin(), s.hits.end(), [](const WatchHit& x, const WatchHit& y) {
        return std::tie(x.kind, x.distance, x.brand) < std::tie(y.kind, y.distance, y.brand);
    });
    hits.assign(s.hits.begin(), s.hits.end());
}

void WatchIndex::scanHomographs(Scratch::State& s, QStringView label) const {
    // A skeleton is never shorter than its text in code points, so a label far longer than
    // every brand's skeleton is no homograph of any; this also bounds the work on long labels.
    if (size_t(label.size()) > 2 * (maxSkeleton_ + 1)) {
        return;
    }
    skeletons_->of(view(label), s.skeleton);
    if (s.skeleton.size() > maxSkeleton_ + 1) {
        return;
    }
    ++s.stamp;
    s.candidates.clear();
    DeletionTags tags;
    tags.add(1, kSkeleton);
    forEachDeletion(s.skeleton, tags, kSkeleton, s.prefix, &deletionPrefixes_, [&](uint64_t key) {
        for (const uint32_t b : lookupDeletion(key)) {
            if (s.seen[b] != s.stamp) {
                s.seen[b] = s.stamp;
                s.candidates.push_back(b);
            }
        }
    });
    if (!s.candidates.empty() && label.size() <= kMaxLabel && ordinaryWords().isFoldedWord(label)) {
        return;  // a word ("clan", "mall") is not taken for a brand it resembles ("dan", "mail")
    }
    const bool plain = std::all_of(label.begin(), label.end(),
                                   [](QChar c) { return (c >= u'a' && c <= u'z') || c == u'-'; });
    for (const uint32_t b : s.candidates) {
        const int d = restrictedEditDistance(qview(s.skeleton), qview(brandSkeletons_[b]), 1);
        // Within one edit, only a name whose confusable characters bring it nearer the brand
        // is a homograph: the rest are plain edits.
        // One edit from a short brand's skeleton is loose ("joi" would be "uol"): it takes a
        // character that is no plain letter ("1ivc").
        if (d == 0 || (d == 1 && (brands_[b].label.size() > options_.shortLength || !plain) &&
                       restrictedEditDistance(label, brands_[b].label, 1) > 1)) {
            addHit(s, int(b), WatchKind::Homograph, d);
        }
    }
}

void WatchIndex::scanSimilar(Scratch::State& s, QStringView label) const {
    // An ordinary word ("live") is no small edit of a brand ("line"); asked once, if at all.
    int isWordState = -1;
    const auto labelIsWord = [&] {
        if (isWordState < 0) {
            isWordState = isOrdinaryWord(label);
        }
        return isWordState == 1;
    };
    ++s.stamp;
    const bool typo = options_.has(WatchKind::Typo);
    const uint64_t typoKey = typo ? hashOf(view(label), kTypo) : 0;
    if (typo) {
        for (const uint32_t b : lookup(typoKey)) {
            // The key stands for the variant; the generator confirms it.
            if (!s.excluded[b] && s.seen[b] != s.stamp && isTypo(int(b), label)) {
                s.seen[b] = s.stamp;
                addHit(s, int(b), WatchKind::Typo,
                       restrictedEditDistance(label, brands_[b].label, 8));
            }
        }
    }
    const int m = int(label.size());
    s.candidates.clear();
    // The depths whose brands' lengths the label's allows, in one pass.
    DeletionTags tags;
    for (int depth = 1; depth <= kMaxDistance; ++depth) {
        const LengthRange& range = deletionLengths_[size_t(depth)];
        if (m >= range.min && m <= range.max) {
            tags.add(depth, Tag(kDeleted + uint64_t(depth)));
        }
    }
    if (tags.count > 0) {
        forEachDeletion(view(label), tags, kDeleted, s.prefix, &deletionPrefixes_,
                        [&](uint64_t key) {
                            for (const uint32_t b : lookupDeletion(key)) {
                                if (s.seen[b] != s.stamp) {
                                    s.seen[b] = s.stamp;
                                    s.candidates.push_back(b);
                                }
                            }
                        });
    }
    for (const uint32_t b : s.candidates) {
        if (s.excluded[b]) {
            continue;
        }
        const int depth = deletionDepth(int(b));
        const int allowed = options_.has(WatchKind::Edit) ? allowedDistance(int(b)) : 0;
        const int d = restrictedEditDistance(label, brands_[b].label, depth);
        // A near typing error's key is in the filter (nearly never a name's that is not one)
        // before the generator is asked.
        if (typo && d >= 1 && d <= depth && nearTypos_.mayHold(nearTypoKey(typoKey, b)) &&
            isTypo(int(b), label)) {
            addHit(s, int(b), WatchKind::Typo, d);
        } else if (d >= 1 && d <= allowed && !labelIsWord()) {
            addHit(s, int(b), WatchKind::Edit, d);
        }
    }
}

bool WatchIndex::comboCounts(uint32_t brand, QStringView label, qsizetype start,
                             qsizetype end) const {
    if (insideLongerWord(label, start, end)) {
        return false;
    }
    if (looseCombo_[brand] ||
        (!wordBrand_[brand] && delimits(label, start - 1) && delimits(label, end))) {
        return true;
    }
    // A short brand or a word brand counts beside one other word: "mymail", "cnnlogin".
    const int before = wordCount(label.first(start));
    const int after = wordCount(label.sliced(end));
    return before >= 0 && after >= 0 && before + after <= 1;
}

void WatchIndex::scanInside(Scratch::State& s, QStringView full, QStringView label) const {
    // The brand in the label as it stands.
    inside_.forEachMatch(label.utf16(), label.size(), [&](int token, qsizetype end) {
        for (const uint32_t b : tokenBrands_[size_t(token)]) {
            const qsizetype length = brands_[b].label.size();
            const int added = int(label.size() - length);
            if (tokenJoined_[size_t(token)]) {
                // The brand run into its TLD, unless that is part of a word ("googl" of goo.gl
                // in "google").
                if (!insideLongerWord(label, end - tokenLength_[size_t(token)], end)) {
                    addHit(s, int(b), WatchKind::Split, added);
                }
            } else if (added > 0 && comboCounts(b, label, end - length, end)) {
                addHit(s, int(b), WatchKind::Combo, added);
            }
        }
    });
    if (!options_.has(WatchKind::Split)) {
        return;
    }
    // The brand cut by hyphens, or by dots into several labels before the TLD, which may have
    // two labels itself (co.uk).
    // The separators counted in one pass, and those of each TLD label taken off as it goes.
    const auto separatorsIn = [](QStringView text) {
        qsizetype count = 0;
        for (const QChar c : text) {
            count += c == u'-' || c == u'.';
        }
        return count;
    };
    QStringView body = full;
    qsizetype separators = separatorsIn(full);
    for (int tldLabels = 1; tldLabels <= 2; ++tldLabels) {
        qsizetype dot = body.size() - 1;
        while (dot >= 0 && body[dot] != u'.') {
            --dot;
        }
        if (dot <= 0) {
            break;
        }
        separators -= separatorsIn(body.sliced(dot));
        body = body.first(dot);
        if (separators == 0) {
            continue;
        }
        s.joined.clear();
        for (const QChar c : body) {
            if (c != u'-' && c != u'.') {
                s.joined += c.unicode();
            }
        }
        for (const Tag tag : {kExact, kJoined}) {
            for (const uint32_t b : lookup(hashOf(s.joined, tag))) {
                // A name under the brand's own domain is the owner's.
                const QString own = QChar(u'.') + brands_[b].domain();
                const qsizetype ownSeparators = brands_[b].label.count(u'-');
                if (joinedLabels_[b] == s.joined && separators > ownSeparators &&
                    !full.endsWith(own)) {
                    addHit(s, int(b), WatchKind::Split, int(separators - ownSeparators));
                }
            }
        }
    }
    // The brand with hyphens put in, found in the label without them where a hyphen fell
    // inside it: "pay-pal" in "secure-pay-pal-login", not "mail" in "fft-mail".
    const qsizetype labelHyphens = qsizetype(std::count(label.begin(), label.end(), u'-'));
    if (labelHyphens > 0) {
        s.joined.clear();
        s.joinedAt.clear();
        for (qsizetype i = 0; i < label.size(); ++i) {
            if (label[i] != u'-') {
                s.joined += label[i].unicode();
                s.joinedAt.push_back(i);
            }
        }
        inside_.forEachMatch(
            s.joined.data(), qsizetype(s.joined.size()), [&](int token, qsizetype end) {
                const qsizetype first = s.joinedAt[size_t(end - tokenLength_[size_t(token)])];
                const qsizetype last = s.joinedAt[size_t(end - 1)];
                if (last - first + 1 == tokenLength_[size_t(token)]) {
                    return;
                }
                for (const uint32_t b : tokenBrands_[size_t(token)]) {
                    // A short brand or a word brand cut by hyphens stands between them:
                    // "m-a-il", not the "bit" of "tubi-tv".
                    if (looseCombo_[b] ||
                        (delimits(label, first - 1) && delimits(label, last + 1))) {
                        addHit(s, int(b), WatchKind::Split, int(labelHyphens));
                    }
                }
            });
    }
}

}  // namespace zantry

#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/Translation.h"
#include "filter/TokenMatcher.h"
#include "watch/BrandList.h"

namespace zantry {

inline constexpr const char* kWatchingForLookalikes = ZANTRY_TR_NOOP("Watching for Look-alikes...");

// How a name imitates a brand, strongest first: the brand's label under another TLD, a
// confusable spelling, a typing error the misspelling generator makes, a small edit, the brand
// cut by hyphens or dots (or run into its TLD), the brand inside a longer label.
enum class WatchKind : uint8_t { Tld, Homograph, Typo, Edit, Split, Combo };
inline constexpr int kWatchKindCount = 6;

// The kind's name as output and options spell it: "tld", "homograph", "typo"...
QString watchKindName(WatchKind kind);
std::optional<WatchKind> watchKindFromName(QStringView name);

struct WatchOptions {
    // Which kinds are reported. The brand's label under other TLDs is off: owners usually list
    // the domains they hold.
    std::array<bool, kWatchKindCount> kinds{false, true, true, true, true, true};
    // The edit distance allowed for brands of up to shortLength characters, and for longer ones.
    int shortDistance = 1;
    int longDistance = 2;
    int shortLength = 5;

    bool has(WatchKind k) const { return kinds[size_t(k)]; }
    void set(WatchKind k, bool on) { kinds[size_t(k)] = on; }
};

// One brand a name imitates. The distance is the Damerau-Levenshtein distance of the labels
// for typo and edit, of the confusable skeletons for homograph, the number of separators put
// in for split, the number of characters added for combo (and for a brand run into its TLD),
// and 0 for tld.
struct WatchHit {
    int brand = 0;
    WatchKind kind = WatchKind::Combo;
    int distance = 0;
    friend bool operator==(const WatchHit&, const WatchHit&) = default;
};

// The brands indexed once, so that each scanned name costs a bounded number of look-ups:
// deletion neighbourhoods of the labels and of their confusable skeletons (a name within
// distance k of a brand shares a string with it once each has lost at most k characters), the
// few typing errors that lie further away, and one multi-pattern pass for brands inside longer
// labels. Memory follows the brands and the distances; the scanned list never stays.
class WatchIndex {
    Q_DECLARE_TR_FUNCTIONS(WatchIndex)

public:
    static constexpr int kMaxDistance = 3;
    // Look-up entries the brands may need at most (about 16 bytes each).
    static constexpr size_t kMaxEntries = size_t(12) << 20;

    // Nothing, with `error` set, when the options are out of range or the brands would need
    // more than kMaxEntries entries.
    static std::unique_ptr<WatchIndex> build(QList<Brand> brands, const WatchOptions& options,
                                             QString& error);
    ~WatchIndex();
    WatchIndex(const WatchIndex&) = delete;
    WatchIndex& operator=(const WatchIndex&) = delete;

    // What a scan works in, kept from name to name to spare allocations. scan() without one
    // uses the index's own; threads that scan with one index at once bring one each.
    class Scratch {
    public:
        Scratch();
        ~Scratch();
        Scratch(const Scratch&) = delete;
        Scratch& operator=(const Scratch&) = delete;
        struct State;

    private:
        friend class WatchIndex;
        std::unique_ptr<State> state_;
    };

    // Every brand `name` imitates, one hit per brand with its strongest kind, strongest first
    // (then the smaller distance, then the brand list's order). `hits` is replaced. The first
    // label decides, "xn--" labels decoded; the brand's own domain is never a hit.
    void scan(QStringView name, std::vector<WatchHit>& hits);
    void scan(QStringView name, std::vector<WatchHit>& hits, Scratch& scratch) const;

    const QList<Brand>& brands() const { return brands_; }
    const WatchOptions& options() const { return options_; }
    size_t memoryUsage() const;

private:
    struct Slot {
        uint64_t key = 0;
        uint32_t start = 0;
        uint32_t count = 0;
    };
    class Skeletons;

    WatchIndex(QList<Brand> brands, const WatchOptions& options);
    bool buildTables(QString& error);
    std::span<const uint32_t> find(uint64_t key) const;
    // Three bits a key set in the word the key's top bits choose: most look-ups are of
    // strings no brand has, and a filter far smaller than the table turns away all but about
    // one in a thousand of them (at 32 bits a key) at the cost of one read.
    struct KeyFilter {
        std::vector<uint64_t> words;
        int shift = 58;
        void build(std::vector<uint64_t> keys, size_t bitsPerKey);
        // Room for `keys` keys, none in yet.
        void reserve(size_t keys, size_t bitsPerKey);
        void add(uint64_t key) { words[key >> shift] |= bitsOf(key); }
        static uint64_t bitsOf(uint64_t key) {
            return (uint64_t(1) << (key & 63)) | (uint64_t(1) << (key >> 6 & 63)) |
                   (uint64_t(1) << (key >> 12 & 63));
        }
        bool mayHold(uint64_t key) const {
            const uint64_t bits = bitsOf(key);
            return (words[key >> shift] & bits) == bits;
        }
    };
    // Through the filter of the keys a name asks for once, or for deletion keys, which a name
    // asks for by the dozen, through the filter of the deletions.
    std::span<const uint32_t> lookup(uint64_t key) const {
        return keys_.mayHold(key) ? find(key) : std::span<const uint32_t>();
    }
    std::span<const uint32_t> lookupDeletion(uint64_t key) const {
        return deletions_.mayHold(key) ? find(key) : std::span<const uint32_t>();
    }
    int allowedDistance(int brand) const;
    // How deep a brand's deletions go: its edit distance, at least 1 for its typing errors.
    int deletionDepth(int brand) const;
    bool isTypo(int brand, QStringView label) const;
    void addHit(Scratch::State& s, int brand, WatchKind kind, int distance) const;
    void scanSimilar(Scratch::State& s, QStringView label) const;
    void scanHomographs(Scratch::State& s, QStringView label) const;
    void scanInside(Scratch::State& s, QStringView full, QStringView label) const;
    bool comboCounts(uint32_t brand, QStringView label, qsizetype start, qsizetype end) const;

    QList<Brand> brands_;
    WatchOptions options_;
    std::unique_ptr<Skeletons> skeletons_;
    std::vector<std::u16string> brandSkeletons_;
    // Brands that are ordinary words ("mail", "office"): they count only under their own TLD,
    // and inside a longer label only beside one other word. The labels without their hyphens,
    // for a brand cut elsewhere.
    std::vector<uint8_t> wordBrand_;
    // Brands that count anywhere inside a longer label: long enough, and no word.
    std::vector<uint8_t> looseCombo_;
    std::vector<std::u16string> joinedLabels_;
    // The lengths of the labels within d edits of a brand allowed d, for each d.
    struct LengthRange {
        int min = INT_MAX;
        int max = INT_MIN;
    };
    std::array<LengthRange, kMaxDistance + 1> deletionLengths_{};
    size_t maxSkeleton_ = 0;
    std::vector<Slot> table_;
    uint64_t mask_ = 0;
    KeyFilter keys_;
    KeyFilter deletions_;
    // The typing errors within a brand's deletion depth, which the deletions find: their keys
    // in a filter alone, each with its brand, so that they cost no table entries.
    KeyFilter nearTypos_;
    // The first units of every deletion, which turn away most of a name's deletions at once.
    KeyFilter deletionPrefixes_;
    std::vector<uint32_t> ids_;
    // Brands inside a longer label: tokenBrands_[t] are the brands of token t, tokenJoined_[t]
    // tells a brand run into its TLD's letters.
    TokenMatcher inside_;
    std::vector<std::vector<uint32_t>> tokenBrands_;
    std::vector<uint8_t> tokenJoined_;
    std::vector<qsizetype> tokenLength_;  // in units

    std::unique_ptr<Scratch> scratch_;
};

// Whether `folded` (case-folded) is one of the commonest words of the program's word lists
// ("mail", "live", "office"). Such a label is no small edit of a brand, and a brand that is
// one is the word anywhere but under its own TLD.
bool isOrdinaryWord(QStringView folded);

// Damerau-Levenshtein distance (adjacent transpositions, no substring edited twice), or
// limit + 1 once it is certain to be above `limit`.
int restrictedEditDistance(QStringView a, QStringView b, int limit);

}  // namespace zantry

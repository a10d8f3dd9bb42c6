/*
 * Keeps a word list as a hash table with linear probing, its folded text pooled in one string and
 * a bit filter in front. build() fills all three from one 64-bit hash per word: the low bits pick
 * the slot, the bits from 24 up the filter bit, the high half the tag. Look-ups must hash their
 * units exactly as build() did, and they expect text that is already folded. Ranks sit in the
 * slots and can change without moving an entry.
 */
#include "words/WordIndex.h"

#include <algorithm>
#include <bit>

#include "core/TextRules.h"

namespace zantry {

namespace {

constexpr std::uint64_t kHashStart = 1469598103934665603ULL;

std::uint64_t hashStep(std::uint64_t h, char16_t c) {
    return (h ^ c) * 1099511628211ULL;
}

// Mixes high bits into the low ones that pick the slot. It works on a copy, so a prefix scan can
// finish the hash at one length and carry on from the unfinished value.
std::uint64_t hashEnd(std::uint64_t h) {
    return h ^ (h >> 29);
}

bool sameUnits(const char16_t* pooled, const char16_t* units, qsizetype length) {
    return std::char_traits<char16_t>::compare(pooled, units, size_t(length)) == 0;
}

bool sameUnits(const char16_t* pooled, const char* units, qsizetype length) {
    for (qsizetype i = 0; i < length; ++i) {
        // Without the unsigned cast, a byte above 127 would be sign-extended where char is signed:
        // 0xE9 would become 0xFFE9.
        if (pooled[i] != char16_t(static_cast<unsigned char>(units[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::uint64_t WordIndex::hashOf(QStringView s) {
    std::uint64_t h = kHashStart;
    for (const QChar c : s) {
        h = hashStep(h, c.unicode());
    }
    return hashEnd(h);
}

void WordIndex::clear() {
    filter_.clear();
    filterMask_ = 0;
    pool_.clear();
    slots_.clear();
    maxLength_ = 0;
}

void WordIndex::build(const QStringList& words) {
    clear();
    qsizetype chars = 0;
    for (const QString& w : words) {
        chars += w.size();
    }
    pool_.reserve(size_t(chars));
    // 1000 words give 2016, rounded up to 2048 slots and a mask of 2047. The table stays under
    // half full, so a probe is sure to meet an empty slot, which is what ends both probing loops.
    const size_t slotCount = std::bit_ceil(size_t(words.size()) * 2 + 16);
    slots_.assign(slotCount, Slot{});
    const size_t mask = slotCount - 1;
    // About one bit in sixteen set keeps most misses away from the slots.
    const size_t filterBits = std::max<size_t>(64, std::bit_ceil(size_t(words.size()) * 16));
    filter_.assign(filterBits / 64, 0);
    filterMask_ = filterBits - 1;
    for (const QString& w : words) {
        if (w.isEmpty()) {
            continue;
        }
        const std::uint32_t offset = std::uint32_t(pool_.size());
        for (const QChar c : w) {
            pool_.push_back(text::foldAscii(c.unicode()));
        }
        const std::uint64_t h = hashOf(QStringView(pool_.data() + offset, w.size()));
        maxLength_ = std::max(maxLength_, w.size());
        // The word list holds no two entries equal under folding, so no duplicate check.
        size_t slot = size_t(h) & mask;
        while (slots_[slot].length != 0) {
            slot = (slot + 1) & mask;
        }
        slots_[slot] = {std::uint32_t(h >> 32), offset, std::uint32_t(w.size()), 0};
        // Bit 200, for example, is bit 8 of filter word 3.
        const std::uint64_t bit = (h >> 24) & filterMask_;
        filter_[size_t(bit >> 6)] |= std::uint64_t(1) << (bit & 63);
    }
}

bool WordIndex::containsFolded(QStringView folded) const {
    if (folded.size() > maxLength_ || folded.isEmpty() || slots_.empty()) {
        return false;
    }
    return holds(hashOf(folded), folded);
}

std::uint32_t WordIndex::foldedPrefixLengths(QStringView folded) const {
    std::uint32_t lengths = 0;
    if (slots_.empty()) {
        return lengths;
    }
    // The result has 32 bits, one per length, hence the cap. If "car" and "cars" are words,
    // "carson" sets bits 2 and 3, which is 12, plus bits for other words it starts with.
    const qsizetype last = std::min<qsizetype>({folded.size(), maxLength_, 32});
    std::uint64_t h = kHashStart;
    for (qsizetype n = 1; n <= last; ++n) {
        h = hashStep(h, folded[n - 1].unicode());
        if (holds(hashEnd(h), folded.left(n))) {
            lengths |= std::uint32_t(1) << (n - 1);
        }
    }
    return lengths;
}

std::uint32_t WordIndex::foldedPrefixRanks(QStringView folded, std::uint32_t* ranks) const {
    std::uint32_t lengths = 0;
    if (slots_.empty()) {
        return lengths;
    }
    const qsizetype last = std::min<qsizetype>({folded.size(), maxLength_, 32});
    std::uint64_t h = kHashStart;
    for (qsizetype n = 1; n <= last; ++n) {
        h = hashStep(h, folded[n - 1].unicode());
        if (const Slot* slot = find(hashEnd(h), folded.left(n))) {
            lengths |= std::uint32_t(1) << (n - 1);
            // Entries of ranks for lengths that are no word are left untouched, so read them only
            // where the bit is set. The array needs room for the longest length tried, at most 32.
            ranks[n - 1] = slot->rank;
        }
    }
    return lengths;
}

bool WordIndex::setRank(QStringView folded, std::uint32_t rank) {
    if (folded.size() > maxLength_ || folded.isEmpty() || slots_.empty()) {
        return false;
    }
    Slot* slot = const_cast<Slot*>(find(hashOf(folded), folded));
    if (slot == nullptr) {
        return false;
    }
    // The first rank stays, and the result is still true, as it reports that the word exists. New
    // ranks for words already ranked need clearRanks() first.
    if (slot->rank == 0) {
        slot->rank = rank;
    }
    return true;
}

bool WordIndex::setRankAscii(QByteArrayView folded, std::uint32_t rank) {
    if (folded.size() > maxLength_ || folded.isEmpty() || slots_.empty()) {
        return false;
    }
    std::uint64_t h = kHashStart;
    for (const char c : folded) {
        h = hashStep(h, char16_t(static_cast<unsigned char>(c)));
    }
    Slot* slot = const_cast<Slot*>(findUnits(hashEnd(h), folded.data(), folded.size()));
    if (slot == nullptr) {
        return false;
    }
    if (slot->rank == 0) {
        slot->rank = rank;
    }
    return true;
}

void WordIndex::clearRanks() {
    for (Slot& slot : slots_) {
        slot.rank = 0;
    }
}

const WordIndex::Slot* WordIndex::find(std::uint64_t h, QStringView folded) const {
    return findUnits(h, folded.utf16(), folded.size());
}

template <typename Unit>
const WordIndex::Slot* WordIndex::findUnits(std::uint64_t h, const Unit* units,
                                            qsizetype length) const {
    const std::uint64_t bit = (h >> 24) & filterMask_;
    // A clear bit proves the word absent; a set one may come from another word, so the tag, length
    // and units still decide. Callers must have ruled out an empty table, since the filter is then
    // empty too.
    if ((filter_[size_t(bit >> 6)] >> (bit & 63) & 1) == 0) {
        return nullptr;
    }
    const std::uint32_t tag = std::uint32_t(h >> 32);
    const size_t mask = slots_.size() - 1;
    for (size_t slot = size_t(h) & mask; slots_[slot].length != 0; slot = (slot + 1) & mask) {
        const Slot& s = slots_[slot];
        if (s.hash == tag && s.length == std::uint32_t(length) &&
            sameUnits(pool_.data() + s.offset, units, length)) {
            return &s;
        }
    }
    return nullptr;
}

}  // namespace zantry

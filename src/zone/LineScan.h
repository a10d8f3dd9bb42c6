#pragma once

#include <cstdint>
#include <cstring>

namespace zantry {

// The first line feed in [p, end), or nullptr. Names and zone lines are short: the first bytes
// are looked at eight at a time here, which is cheaper than a call to memchr for them; a long
// line goes to memchr after those.
inline const char* findLineFeed(const char* p, const char* end) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    constexpr int kWordsFirst = 8;
    for (int i = 0; i < kWordsFirst && end - p >= 8; ++i, p += 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        const std::uint64_t x = w ^ (kOnes * '\n');
        const std::uint64_t zero = (x - kOnes) & ~x & kHigh;
        if (zero != 0) {
            return p + (__builtin_ctzll(zero) >> 3);
        }
    }
    return static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
}

}  // namespace zantry

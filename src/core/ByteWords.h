#pragma once

#include <QtGlobal>

#include <cstdint>
#include <cstring>

namespace zantry::bytewords {

// Eight bytes looked at as one 64-bit word, for the scans that every line of a large list
// passes through.
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

inline std::uint64_t load(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

// The high bit of every byte of an ASCII word that equals `c`, and maybe of some bytes above
// the first such byte: the lowest bit set is exact, and the result is 0 when no byte is `c`.
constexpr std::uint64_t equalBytes(std::uint64_t word, char c) {
    const std::uint64_t x = word ^ (kOnes * quint8(c));
    return (x - kOnes) & ~x & kHighs;
}

}  // namespace zantry::bytewords

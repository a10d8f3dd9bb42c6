#pragma once

#include <cstddef>
#include <span>

namespace zantry {

// RFC 3492 Bootstring with the Punycode parameters, following the RFC's sample implementation
// (32-bit arithmetic, the same status codes and the same overflow checks).
enum class PunycodeStatus : int {
    Success = 0,
    BadInput = 1,
    BigOutput = 2,
    Overflow = 3,
};

// Encodes `input` into `output`, whose size is the capacity; `outputLength` receives the number
// of characters written. With `caseFlags` empty, basic code points are copied as they are and
// digits come out in lower case; otherwise it holds one flag per input code point and every
// letter the flag touches comes out in upper case when it is nonzero, lower case when it is 0.
PunycodeStatus punycodeEncode(std::span<const char32_t> input,
                              std::span<const unsigned char> caseFlags, std::span<char> output,
                              std::size_t& outputLength);

// Decodes `input` (the part after "xn--") into `output`, whose size is the capacity. The text
// before the last '-' is copied as basic code points; a byte at or above 0x80 anywhere is bad
// input. When `caseFlags` is not empty it must be as large as `output` and receives, per
// decoded code point, whether its last input character was an upper-case letter.
PunycodeStatus punycodeDecode(std::span<const char> input, std::span<char32_t> output,
                              std::size_t& outputLength, std::span<unsigned char> caseFlags = {});

}  // namespace zantry

/*
 * Converts between code points and their ASCII form with two loops that mirror each other. Both
 * copy the basic characters first, then walk a state made of a code point n and a position,
 * writing or reading each step as a variable-length number. They agree only because threshold()
 * and adapt() get the same values in the same order on both sides, so a change to one needs its
 * match in the other. Nothing is kept between calls, and outputLength is set only on success.
 */
#include "import/Punycode.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace zantry {

namespace {

using PunyUint = std::uint32_t;

constexpr PunyUint kBase = 36;
constexpr PunyUint kTmin = 1;
constexpr PunyUint kTmax = 26;
constexpr PunyUint kSkew = 38;
constexpr PunyUint kDamp = 700;
constexpr PunyUint kInitialBias = 72;
constexpr PunyUint kInitialN = 0x80;
constexpr char kDelimiter = '-';
constexpr PunyUint kMaxInt = std::numeric_limits<PunyUint>::max();

bool isBasic(PunyUint cp) {
    return cp < 0x80;
}

// Unsigned wrap-around makes each comparison a range test, as in the sample code.
PunyUint decodeDigit(PunyUint cp) {
    // '0' to '9' give 26 to 35 and letters of either case 0 to 25; kBase marks a character that is
    // no digit, which the decoder rejects.
    return cp - 48 < 10 ? cp - 22 : cp - 65 < 26 ? cp - 65 : cp - 97 < 26 ? cp - 97 : kBase;
}

char encodeDigit(PunyUint d, bool upper) {
    // 0 gives 'a' (0 + 22 + 75 = 97) and 26 gives '0' (48). Only values below 26 have an
    // upper-case form.
    return char(d + 22 + 75 * (d < 26) - (upper ? 32 : 0));
}

bool flagged(PunyUint bcp) {
    return bcp - 65 < 26;
}

char encodeBasic(PunyUint bcp, bool upper) {
    // Folds a lower-case letter to upper case, then the next line adds the 32 back if lower case
    // is wanted; other characters pass unchanged.
    bcp -= PunyUint(bcp - 97 < 26) << 5;
    return char(bcp + (PunyUint(!upper && bcp - 65 < 26) << 5));
}

PunyUint adapt(PunyUint delta, PunyUint numPoints, bool firstTime) {
    // The first delta is damped far more than later ones. For delta 745 with 6 points, first time:
    // 745 / 700 = 1, 1 / 6 adds 0, and 36 * 1 / 39 makes the new bias 0.
    delta = firstTime ? delta / kDamp : delta >> 1;
    delta += delta / numPoints;
    PunyUint k = 0;
    for (; delta > ((kBase - kTmin) * kTmax) / 2; k += kBase) {
        delta /= kBase - kTmin;
    }
    return k + (kBase - kTmin + 1) * delta / (delta + kSkew);
}

PunyUint threshold(PunyUint k, PunyUint bias) {
    // Compares before subtracting, as k - bias would wrap for a small k. The result stays within 1
    // to 26, so the divisor kBase - t is never below 10.
    return k <= bias ? kTmin : k >= bias + kTmax ? kTmax : k - bias;
}

}  // namespace

PunycodeStatus punycodeEncode(std::span<const char32_t> input,
                              std::span<const unsigned char> caseFlags, std::span<char> output,
                              std::size_t& outputLength) {
    if (input.size() > kMaxInt || output.size() > kMaxInt) {
        return PunycodeStatus::Overflow;
    }
    const bool withFlags = !caseFlags.empty();
    const PunyUint inputLength = PunyUint(input.size());
    const PunyUint maxOut = PunyUint(output.size());
    PunyUint n = kInitialN;
    PunyUint delta = 0;
    PunyUint out = 0;
    PunyUint bias = kInitialBias;

    for (PunyUint j = 0; j < inputLength; ++j) {
        if (isBasic(input[j])) {
            // Asks for two free places: this character and the delimiter that follows the basic
            // ones.
            if (maxOut - out < 2) {
                return PunycodeStatus::BigOutput;
            }
            output[out++] = withFlags ? encodeBasic(input[j], caseFlags[j] != 0) : char(input[j]);
        }
    }

    // h counts the code points handled so far, b the basic ones.
    PunyUint h = out;
    const PunyUint b = out;
    if (b > 0) {
        output[out++] = kDelimiter;
    }

    while (h < inputLength) {
        PunyUint m = kMaxInt;
        for (PunyUint j = 0; j < inputLength; ++j) {
            if (input[j] >= n && input[j] < m) {
                m = input[j];
            }
        }
        if (m - n > (kMaxInt - delta) / (h + 1)) {
            return PunycodeStatus::Overflow;
        }
        // For "bücher" five code points are done, so moving n from 128 to 252 adds 124 * 6 = 744;
        // passing the 'b' makes it 745, written as "kva".
        delta += (m - n) * (h + 1);
        n = m;

        for (PunyUint j = 0; j < inputLength; ++j) {
            if (input[j] < n) {
                if (++delta == 0) {
                    return PunycodeStatus::Overflow;
                }
            }
            if (input[j] == n) {
                PunyUint q = delta;
                for (PunyUint k = kBase;; k += kBase) {
                    if (out >= maxOut) {
                        return PunycodeStatus::BigOutput;
                    }
                    const PunyUint t = threshold(k, bias);
                    if (q < t) {
                        break;
                    }
                    output[out++] = encodeDigit(t + (q - t) % (kBase - t), false);
                    q = (q - t) / (kBase - t);
                }
                // The loop ends with q below t, so at most 25: this last digit is a letter and can
                // carry the case flag.
                output[out++] = encodeDigit(q, withFlags && caseFlags[j] != 0);
                bias = adapt(delta, h + 1, h == b);
                delta = 0;
                ++h;
            }
        }
        ++delta;
        ++n;
    }
    outputLength = out;
    return PunycodeStatus::Success;
}

PunycodeStatus punycodeDecode(std::span<const char> input, std::span<char32_t> output,
                              std::size_t& outputLength, std::span<unsigned char> caseFlags) {
    if (input.size() > kMaxInt) {
        return PunycodeStatus::Overflow;
    }
    const bool withFlags = !caseFlags.empty();
    const PunyUint inputLength = PunyUint(input.size());
    const PunyUint maxOut = output.size() > kMaxInt ? kMaxInt : PunyUint(output.size());
    auto at = [&](PunyUint j) { return PunyUint(static_cast<unsigned char>(input[j])); };

    PunyUint n = kInitialN;
    PunyUint out = 0;
    PunyUint i = 0;
    PunyUint bias = kInitialBias;

    // b: the number of characters before the last delimiter (0 without one).
    PunyUint b = 0;
    for (PunyUint j = 0; j < inputLength; ++j) {
        if (input[j] == kDelimiter) {
            b = j;
        }
    }
    if (b > maxOut) {
        return PunycodeStatus::BigOutput;
    }
    for (PunyUint j = 0; j < b; ++j) {
        if (withFlags) {
            caseFlags[out] = flagged(at(j));
        }
        if (!isBasic(at(j))) {
            return PunycodeStatus::BadInput;
        }
        output[out++] = at(j);
    }

    for (PunyUint in = b > 0 ? b + 1 : 0; in < inputLength; ++out) {
        // i grows while the variable-length integer is read, which keeps the overflow checks
        // simple; the delta is i - oldi.
        const PunyUint oldi = i;
        PunyUint w = 1;
        for (PunyUint k = kBase;; k += kBase) {
            if (in >= inputLength) {
                return PunycodeStatus::BadInput;
            }
            const PunyUint digit = decodeDigit(at(in++));
            if (digit >= kBase) {
                return PunycodeStatus::BadInput;
            }
            // Tested by division, because digit * w could wrap before a comparison saw it.
            if (digit > (kMaxInt - i) / w) {
                return PunycodeStatus::Overflow;
            }
            i += digit * w;
            const PunyUint t = threshold(k, bias);
            if (digit < t) {
                break;
            }
            if (w > kMaxInt / (kBase - t)) {
                return PunycodeStatus::Overflow;
            }
            w *= kBase - t;
        }
        // oldi is 0 only for the first number, since i is stepped past each inserted code point.
        bias = adapt(i - oldi, out + 1, oldi == 0);

        // i was meant to wrap around from out + 1 to 0, stepping n each time.
        if (i / (out + 1) > kMaxInt - n) {
            return PunycodeStatus::Overflow;
        }
        // With i = 745 and out = 5, n rises by 745 / 6 = 124 to 252, and 745 % 6 = 1 puts the 'ü'
        // behind the 'b'.
        n += i / (out + 1);
        i %= out + 1;

        if (out >= maxOut) {
            return PunycodeStatus::BigOutput;
        }
        if (withFlags) {
            std::memmove(caseFlags.data() + i + 1, caseFlags.data() + i, out - i);
            caseFlags[i] = flagged(at(in - 1));
        }
        std::memmove(output.data() + i + 1, output.data() + i, (out - i) * sizeof(char32_t));
        output[i++] = n;
    }
    outputLength = out;
    return PunycodeStatus::Success;
}

}  // namespace zantry

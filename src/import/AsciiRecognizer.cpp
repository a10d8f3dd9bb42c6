#include "import/AsciiRecognizer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/ByteWords.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zantry {

namespace {

constexpr qsizetype kMaxNameLength = 255;

bool isTokenCut(char c) {
    return c == ',' || c == '\t' || c == ' ';
}

bool isEdgeJunk(char c) {
    return c == '\r' || c == '\n' || c == '.' || c == ' ';
}

bool isRestJunk(char c) {
    return c == '\r' || c == '\n' || c == '\t' || c == ' ' || c == '.';
}

bool isHostChar(char c) {
    return c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
}

char foldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}

template <typename Pred>
QByteArrayView trimmed(QByteArrayView s, Pred trim) {
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && trim(s[b])) {
        ++b;
    }
    while (e > b && trim(s[e - 1])) {
        --e;
    }
    return s.sliced(b, e - b);
}

using bytewords::kHighs;
using bytewords::kOnes;
constexpr auto bytesEqual = bytewords::equalBytes;
constexpr auto loadWord = bytewords::load;

// The first comma, tab or space in p[b, e), or e; eight bytes at a time, as a name is a few
// words long and every line of a drop list passes here.
qsizetype findCut(const char* p, qsizetype b, qsizetype e) {
    qsizetype i = b;
    for (; i + 8 <= e; i += 8) {
        const std::uint64_t w = loadWord(p + i);
        const std::uint64_t m = bytesEqual(w, ',') | bytesEqual(w, '\t') | bytesEqual(w, ' ');
        if (m) {
            return i + std::countr_zero(m) / 8;
        }
    }
    for (; i < e; ++i) {
        if (isTokenCut(p[i])) {
            return i;
        }
    }
    return e;
}

// The bounds of the token that cleanDomainToken keeps: spaces trimmed, cut at the first comma,
// tab or space, line ends, dots and spaces trimmed.
void tokenBounds(QByteArrayView token, qsizetype& b, qsizetype& e) {
    const char* p = token.data();
    b = 0;
    e = token.size();
    while (b < e && p[b] == ' ') {
        ++b;
    }
    while (e > b && p[e - 1] == ' ') {
        --e;
    }
    e = findCut(p, b, e);
    while (b < e && isEdgeJunk(p[b])) {
        ++b;
    }
    while (e > b && isEdgeJunk(p[e - 1])) {
        --e;
    }
}

// What the checks of the recogniser look for in a cleaned character.
enum : quint8 {
    kDot = 1,
    kSlash = 2,
    kControl = 4,
    kSemicolon = 8,
    kHyphen = 16,
    kUpper = 32,
};

constexpr std::array<quint8, 256> makeClasses() {
    std::array<quint8, 256> classes{};
    // Within ASCII the controls are C0 and DEL.
    for (int c = 0; c < 0x20; ++c) {
        classes[size_t(c)] = kControl;
    }
    classes[0x7F] = kControl;
    classes['.'] = kDot;
    classes['/'] = kSlash;
    classes[';'] = kSemicolon;
    classes['-'] = kHyphen;
    for (int c = 'A'; c <= 'Z'; ++c) {
        classes[size_t(c)] = kUpper;
    }
    return classes;
}

constexpr std::array<quint8, 256> kClasses = makeClasses();

// What one pass over a cleaned token found.
struct Scan {
    qsizetype end;  // where the name ends: the first ';' unless the token starts with one
    bool foundSemicolon;
    quint8 seen;  // the classes met before `end`
    bool hasXn;
};

// With allowIdn the cleaning only folds A-Z, so it and the checks share one pass over the
// token's bytes; the pass stops where the name ends.
Scan foldAndScan(QByteArrayView token, qsizetype b, qsizetype e, char* out) {
    const char* p = token.data();
    const bool leadingSemicolon = e > b && p[b] == ';';
    quint8 seen = 0;
    bool hasXn = false;
    qsizetype n = 0;
    qsizetype i = b;
    // Whole words while they hold no ';': A-Z folded by adding 0x20 to the bytes that the
    // two range tests pick, the classes gathered by their masks. Bytes are ASCII, so no sum
    // carries into the next byte.
    bool hyphen = false;
    for (; i + 8 <= e; i += 8) {
        const std::uint64_t w = loadWord(p + i);
        if (bytesEqual(w, ';')) {
            break;
        }
        const std::uint64_t upper =
            (w + kOnes * (0x80 - 'A')) & ~(w + kOnes * (0x80 - 'Z' - 1)) & kHighs;
        const std::uint64_t folded = w + (upper >> 2);
        std::memcpy(out + n, &folded, 8);
        n += 8;
        const std::uint64_t control = ((w - kOnes * 0x20) & ~w & kHighs) | bytesEqual(w, 0x7F);
        seen |= (bytesEqual(w, '.') ? kDot : 0) | (bytesEqual(w, '/') ? kSlash : 0) |
                (control ? kControl : 0);
        hyphen = hyphen || bytesEqual(w, '-');
    }
    // "xn--" may straddle two words; with a hyphen about, the words are looked at again.
    if (hyphen && n >= 4) {
        hasXn = QByteArrayView(out, n).contains("xn--");
    }
    for (; i < e; ++i) {
        char c = p[i];
        const quint8 t = kClasses[size_t(quint8(c))];
        if ((t & kSemicolon) && !leadingSemicolon) {
            break;
        }
        if (t & kUpper) {
            c = char(c + 32);
        }
        out[n++] = c;
        seen |= t;
        hasXn = hasXn || ((t & kHyphen) && n >= 4 && out[n - 2] == '-' && out[n - 3] == 'n' &&
                          out[n - 4] == 'x');
    }
    return {n, leadingSemicolon || i < e, seen, hasXn};
}

// Without allowIdn the cleaning keeps host characters only, and the checks look at its result.
Scan filterAndScan(QByteArrayView token, qsizetype b, qsizetype e, char* out) {
    const char* p = token.data();
    qsizetype n = 0;
    for (qsizetype i = b; i < e; ++i) {
        const char c = foldAscii(p[i]);
        if (isHostChar(c) && (n > 0 || c != '-')) {
            out[n++] = c;
        }
    }
    while (n > 0 && out[n - 1] == '-') {
        --n;
    }
    // Host characters hold no ';', '/' or control, and nothing is left to fold.
    quint8 seen = 0;
    bool hasXn = false;
    for (qsizetype k = 0; k < n; ++k) {
        const quint8 t = kClasses[size_t(quint8(out[k]))];
        seen |= t;
        hasXn = hasXn || ((t & kHyphen) && k >= 3 && out[k - 1] == '-' && out[k - 2] == 'n' &&
                          out[k - 3] == 'x');
    }
    return {n, false, seen, hasXn};
}

// Every step in turn: for the tokens the one pass below leaves alone.
AsciiVerdict recognizeByRule(QByteArrayView token, bool allowWords, bool allowIdn, char* out,
                             qsizetype& length) {
    // The steps and their order are recognizeDomainToken's; see there for why.
    for (;;) {
        qsizetype b = 0;
        qsizetype e = 0;
        tokenBounds(token, b, e);
        if (e - b > kMaxNameLength) {
            return AsciiVerdict::Rejected;
        }
        const Scan scan =
            allowIdn ? foldAndScan(token, b, e, out) : filterAndScan(token, b, e, out);
        qsizetype first = 0;
        qsizetype last = scan.end;
        while (first < last && out[first] == '"') {
            ++first;
        }
        while (last > first && out[last - 1] == '"') {
            --last;
        }
        const bool hasDot = scan.seen & kDot;
        if (!allowWords && !hasDot && scan.foundSemicolon) {
            const QByteArrayView whole = trimmed(token, [](char c) { return c == ' '; });
            const qsizetype at = whole.indexOf(';');
            if (at < 0) {
                return AsciiVerdict::Rejected;
            }
            token = trimmed(whole.sliced(at + 1), isRestJunk);
            if (token.isEmpty()) {
                return AsciiVerdict::Rejected;
            }
            continue;
        }
        if (first == last || (scan.seen & (kSlash | kControl))) {
            return AsciiVerdict::Rejected;
        }
        if (!allowWords && !hasDot) {
            return AsciiVerdict::Rejected;
        }
        if (allowIdn && scan.hasXn) {
            return AsciiVerdict::Unsure;
        }
        if (first > 0) {
            std::memmove(out, out + first, size_t(last - first));
        }
        length = last - first;
        return AsciiVerdict::Accepted;
    }
}

// What one pass over a token found, block by block: where it ends and which bytes it holds.
struct Pass {
    qsizetype size = 0;  // bytes up to the first comma, tab or space (or the token's end)
    // Bytes of the classes the pass looks for, as bit masks or-ed over the blocks.
    unsigned dots = 0;
    // Two hyphens in a row, or one at a block's edge that may start or end such a pair: where
    // an "xn--" may be.
    unsigned hyphenPairs = 0;
    // A ';', '/' or control: the line may split, lose its ends or be refused, which the whole
    // rule settles.
    unsigned rare = 0;
    bool complete = false;  // false when the token is longer than any name could be
};

// The pass reads a token this many bytes at a time: most names fit in one block.
constexpr int kBlock = 32;

// One block of at most kBlock bytes: the bytes before the first cut folded into `out` (which
// may be written up to kBlock bytes), their classes added to `pass`. Returns how many bytes the
// token keeps of the block, `valid` when no cut is in it.
#if defined(__SSE2__)
[[gnu::always_inline]] inline int passBlock(const char* p, int valid, char* out, Pass& pass) {
    unsigned cut = 0;
    unsigned dots = 0;
    unsigned hyphens = 0;
    unsigned rare = 0;
    for (int half = 0; half < 2; ++half) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * half));
        const auto is = [&v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
        const auto bits = [half](__m128i m) {
            return unsigned(_mm_movemask_epi8(m)) << (16 * half);
        };
        cut |= bits(_mm_or_si128(_mm_or_si128(is(','), is('\t')), is(' ')));
        const __m128i upper = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('A' - 1)),
                                            _mm_cmplt_epi8(v, _mm_set1_epi8('Z' + 1)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * half),
                         _mm_add_epi8(v, _mm_and_si128(upper, _mm_set1_epi8(0x20))));
        // Controls are the bytes up to 0x1F, and DEL.
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(0x1F)), v);
        rare |= bits(_mm_or_si128(_mm_or_si128(control, is(0x7F)), _mm_or_si128(is('/'), is(';'))));
        dots |= bits(is('.'));
        hyphens |= bits(is('-'));
    }
    const auto below = [](int k) { return k >= 32 ? ~0u : (1u << k) - 1; };
    cut &= below(valid);
    const int keep = cut ? std::countr_zero(cut) : valid;
    const unsigned kept = below(keep);
    pass.dots |= dots & kept;
    hyphens &= kept;
    pass.hyphenPairs |= hyphens & ((hyphens >> 1) | 0x80000001u);
    pass.rare |= rare & kept;
    return keep;
}
#else
[[gnu::always_inline]] inline int passBlock(const char* p, int valid, char* out, Pass& pass) {
    int i = 0;
    for (; i < valid && !isTokenCut(p[i]); ++i) {
        const char c = p[i];
        out[i] = foldAscii(c);
        const quint8 t = kClasses[size_t(quint8(c))];
        pass.dots |= (t & kDot) ? 1u : 0u;
        pass.hyphenPairs |= (t & kHyphen) ? 1u : 0u;
        pass.rare |= (t & (kSlash | kControl | kSemicolon)) ? 1u : 0u;
    }
    return i;
}
#endif

// The token from `b` to its first cut, folded into `out`, a block at a time: straight from the
// token while a whole block may be read there, else from a copy of its last bytes.
[[gnu::always_inline]] inline Pass passToken(const char* p, qsizetype b, qsizetype e,
                                             qsizetype readableEnd, char* out) {
    Pass pass;
    qsizetype n = 0;
    while (b + n < e) {
        if (n > kMaxNameLength) {
            return pass;  // no cut within a name's length: the whole rule decides
        }
        const int valid = int(std::min<qsizetype>(kBlock, e - b - n));
        int keep = 0;
        if (readableEnd - (b + n) >= kBlock) {
            keep = passBlock(p + b + n, valid, out + n, pass);
        } else {
            char block[kBlock] = {};
            std::memcpy(block, p + b + n, size_t(valid));
            keep = passBlock(block, valid, out + n, pass);
        }
        n += keep;
        if (keep < valid) {
            break;
        }
    }
    pass.size = n;
    pass.complete = n <= kMaxNameLength;
    return pass;
}

// "xn--" anywhere in the token, A-Z folded.
bool hasXnPrefix(const char* p, qsizetype n) {
    for (qsizetype i = 2; i + 1 < n; ++i) {
        if (p[i] == '-' && p[i + 1] == '-' && foldAscii(p[i - 1]) == 'n' &&
            foldAscii(p[i - 2]) == 'x') {
            return true;
        }
    }
    return false;
}

}  // namespace

qsizetype firstNonAscii(QByteArrayView bytes) {
    const char* p = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time, or-ed together four steps at a time: a whole chunk of a drop
    // list is looked at in one go.
    for (; i + 64 <= n; i += 64) {
        const auto at = [p, i](int k) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 16 * k));
        };
        const __m128i any = _mm_or_si128(_mm_or_si128(at(0), at(1)), _mm_or_si128(at(2), at(3)));
        if (_mm_movemask_epi8(any) != 0) {
            break;
        }
    }
#endif
    // Eight bytes at a time: any high bit set means a byte beyond ASCII.
    for (; i + 8 <= n; i += 8) {
        if (bytewords::load(p + i) & kHighs) {
            break;
        }
    }
    for (; i < n; ++i) {
        if (quint8(p[i]) >= 0x80) {
            return i;
        }
    }
    return n;
}

AsciiVerdict recognizeAsciiToken(QByteArrayView token, bool allowWords, bool allowIdn, char* out,
                                 qsizetype& length, qsizetype slack) {
    // One pass finds the token's end, folds it into `out` and notes the bytes the steps look
    // for. What it cannot settle alone goes through the steps one by one: a ';' (which may
    // split the line), a control (a CR or LF, which the edges lose; any other refuses the
    // name), a '/', a token longer than a name.
    const char* p = token.data();
    const qsizetype size = token.size();
    qsizetype b = 0;
    while (b < size && p[b] == ' ') {
        ++b;
    }
    while (b < size && p[b] == '.') {
        ++b;
    }
    const Pass pass = passToken(p, b, size, size + slack, out);
    if (!pass.complete || pass.rare) {
        return recognizeByRule(token, allowWords, allowIdn, out, length);
    }
    // The checks read the token itself, not `out`: '.', '"' and '-' are the same folded, and a
    // byte read back from the block just stored there waits for the store.
    const char* src = p + b;
    qsizetype n = pass.size;
    bool dotTrimmed = false;
    while (n > 0 && src[n - 1] == '.') {
        --n;
        dotTrimmed = true;
    }
    if (!allowIdn) {
        // Host characters only, hyphens at both ends dropped.
        qsizetype m = 0;
        for (qsizetype k = 0; k < n; ++k) {
            const char c = foldAscii(src[k]);
            if (isHostChar(c) && (m > 0 || c != '-')) {
                out[m++] = c;
            }
        }
        while (m > 0 && out[m - 1] == '-') {
            --m;
        }
        if (m == 0 || (!allowWords && !QByteArrayView(out, m).contains('.'))) {
            return AsciiVerdict::Rejected;
        }
        length = m;
        return AsciiVerdict::Accepted;
    }
    qsizetype first = 0;
    qsizetype last = n;
    while (first < last && src[first] == '"') {
        ++first;
    }
    while (last > first && src[last - 1] == '"') {
        --last;
    }
    if (first == last) {
        return AsciiVerdict::Rejected;
    }
    const bool hasDot = pass.dots && (!dotTrimmed || QByteArrayView(src, n).contains('.'));
    if (!allowWords && !hasDot) {
        return AsciiVerdict::Rejected;
    }
    if (pass.hyphenPairs && hasXnPrefix(src, n)) {
        return AsciiVerdict::Unsure;
    }
    if (first > 0) {
        for (qsizetype k = first; k < last; ++k) {
            out[k - first] = foldAscii(src[k]);
        }
    }
    length = last - first;
    return AsciiVerdict::Accepted;
}

}  // namespace zantry

#pragma once

#include <QByteArrayView>

namespace zantry {

// What the byte form of the recogniser made of a token.
enum class AsciiVerdict {
    Accepted,
    Rejected,
    // Not for the byte form (a byte beyond ASCII, or an "xn--" label to decode): the token
    // goes to recognizeDomainToken instead.
    Unsure,
};

// recognizeDomainToken over the bytes of an ASCII token, which read as UTF-16 units are the
// same characters: the same steps in the same order, without decoding, copying to a string or
// allocating. An accepted name (at most 255 bytes) is written to `out`, which has room for 256,
// and its length to `length`; `out` may be written beyond the name.
//
// `slack` is how many bytes after the token may be read (they are not looked at): with 32 the
// token is read in whole blocks straight from where it lies.
AsciiVerdict recognizeAsciiToken(QByteArrayView token, bool allowWords, bool allowIdn, char* out,
                                 qsizetype& length, qsizetype slack = 0);

// Where the first byte of `bytes` beyond ASCII is, or the size when there is none.
qsizetype firstNonAscii(QByteArrayView bytes);
// True when no byte of `bytes` is beyond ASCII.
inline bool isAscii(QByteArrayView bytes) {
    return firstNonAscii(bytes) == bytes.size();
}

}  // namespace zantry

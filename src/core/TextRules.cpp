/*
 * Implements ASCII-only folding, splitting, trimming and conversion to and from Windows-1252. The
 * copying variants rest on the cheaper ones: lowerAscii folds its copy in place, and trimBoth
 * copies the result of trimmedView. Both conversions open an ICU converter for the call and fall
 * back to Latin-1 when it can't be opened or fails.
 */
#include "core/TextRules.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <memory>

namespace zantry::text {

QString lowerAscii(QStringView s) {
    QString out = s.toString();
    lowerAsciiInPlace(out);
    return out;
}

bool lowerAsciiInPlace(QString& s) {
    // Scan first so that strings with nothing to fold are not detached.
    const char16_t* begin = reinterpret_cast<const char16_t*>(s.constData());
    const qsizetype n = s.size();
    qsizetype first = 0;
    while (first < n && !(begin[first] >= u'A' && begin[first] <= u'Z')) {
        ++first;
    }
    if (first == n) {
        return false;
    }
    // data() detaches a shared string, which may move the text, so the loop below works through
    // `p` and no longer through `begin`.
    char16_t* p = reinterpret_cast<char16_t*>(s.data());
    for (qsizetype i = first; i < n; ++i) {
        p[i] = foldAscii(p[i]);
    }
    return true;
}

// Length decides only when the common part is equal: "ab" sorts before "ABC", but "B" sorts after
// "abc".
int compareFoldAscii(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t* pa = a.utf16();
    const char16_t* pb = b.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = foldAscii(pa[i]);
        const char16_t cb = foldAscii(pb[i]);
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

bool containsIgnoreCase(QStringView haystack, QStringView needle) {
    // An empty needle is found in every haystack, so searching for empty text hits the first entry
    // tried.
    return haystack.contains(needle, Qt::CaseInsensitive);
}

QStringList splitAtSeparators(QStringView s, QStringView separators) {
    QStringList out;
    // The sets are a few characters; a plain scan beats a general search per character, and
    // word lists of a hundred thousand lines go through here.
    const auto isSeparator = [separators](char16_t c) {
        for (const QChar x : separators) {
            if (x.unicode() == c) {
                return true;
            }
        }
        return false;
    };
    const char16_t* chars = s.utf16();
    qsizetype start = -1;
    // Runs one step past the end so that the last piece is closed like the others; the end test
    // comes first, so chars[size] isn't read. With "a,,b" and a comma, "a" is added at i = 1,
    // nothing at 2, and "b" at 4.
    for (qsizetype i = 0; i <= s.size(); ++i) {
        const bool sep = i == s.size() || isSeparator(chars[i]);
        if (sep) {
            if (start >= 0) {
                out.append(s.sliced(start, i - start).toString());
                start = -1;
            }
        } else if (start < 0) {
            start = i;
        }
    }
    return out;
}

QString trimLeft(QStringView s, QStringView set) {
    qsizetype b = 0;
    while (b < s.size() && set.contains(s[b])) {
        ++b;
    }
    return s.sliced(b).toString();
}

QString trimRight(QStringView s, QStringView set) {
    qsizetype e = s.size();
    while (e > 0 && set.contains(s[e - 1])) {
        --e;
    }
    return s.first(e).toString();
}

QString trimBoth(QStringView s, QStringView set) {
    return trimmedView(s, set).toString();
}

// The result points into the text behind `s` and is valid only as long as that text lives.
QStringView trimmedView(QStringView s, QStringView set) {
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && set.contains(s[b])) {
        ++b;
    }
    // Stopping at `b` keeps the length from going negative: a string made up wholly of `set`
    // characters gives an empty view.
    while (e > b && set.contains(s[e - 1])) {
        --e;
    }
    return s.sliced(b, e - b);
}

namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};

// Returns null when ICU can't supply the converter, so callers must test the result. Each call
// gets its own converter, which keeps conversion state from being shared between threads.
std::unique_ptr<UConverter, ConverterCloser> openAnsi() {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, ConverterCloser> conv(ucnv_open("windows-1252", &status));
    if (U_FAILURE(status)) {
        conv.reset();
    }
    return conv;
}

}  // namespace

QString decodeAnsi(QByteArrayView bytes) {
    if (bytes.isEmpty()) {
        return {};
    }
    // Windows-1252 keeps ASCII as it is, and most stored text is ASCII: no converter needed.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return quint8(c) < 0x80; })) {
        return QString::fromLatin1(bytes);
    }
    auto conv = openAnsi();
    if (!conv) {
        // Latin-1 differs from Windows-1252 only in bytes 0x80 to 0x9F, so accented letters such
        // as 0xE9 still come out right.
        return QString::fromLatin1(bytes);
    }
    // Windows-1252 maps each byte to one UTF-16 unit and keeps no state between bytes, so the
    // text can be converted in pieces that fit ICU's 32-bit lengths.
    constexpr qsizetype kPiece = qsizetype(1) << 30;
    QString out(bytes.size(), Qt::Uninitialized);
    qsizetype written = 0;
    for (qsizetype at = 0; at < bytes.size(); at += kPiece) {
        const qsizetype len = std::min(kPiece, bytes.size() - at);
        UErrorCode status = U_ZERO_ERROR;
        const int32_t n = ucnv_toUChars(conv.get(), reinterpret_cast<UChar*>(out.data() + written),
                                        int32_t(len), bytes.data() + at, int32_t(len), &status);
        // The output can fill its room exactly, leaving none for a terminator. ICU reports that as
        // a warning, which must not count as a failure.
        if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) {
            // Decodes the whole input again, so that one result never mixes the two conversions.
            return QString::fromLatin1(bytes);
        }
        written += n;
    }
    out.truncate(written);
    return out;
}

QByteArray encodeAnsi(QStringView s) {
    if (s.isEmpty()) {
        return {};
    }
    auto conv = openAnsi();
    if (!conv) {
        return s.toLatin1();
    }
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setSubstChars(conv.get(), "?", 1, &status);
    // ICU functions do nothing when handed a failed status, so an error in setting the substitute
    // must not carry over into the conversion.
    status = U_ZERO_ERROR;
    // A surrogate pair becomes one '?', so the UTF-16 length bounds the output.
    QByteArray out(s.size(), Qt::Uninitialized);
    const int32_t n =
        ucnv_fromUChars(conv.get(), out.data(), int32_t(out.size()),
                        reinterpret_cast<const UChar*>(s.utf16()), int32_t(s.size()), &status);
    if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) {
        return s.toLatin1();
    }
    // Substituted surrogate pairs leave the buffer partly unused: a letter followed by an emoji is
    // three UTF-16 units but two bytes.
    out.truncate(n);
    return out;
}

}  // namespace zantry::text

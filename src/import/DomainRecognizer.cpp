#include "import/DomainRecognizer.h"

#include <QByteArray>

#include <array>
#include <string>

#include "core/DomainList.h"
#include "core/TextRules.h"
#include "import/Punycode.h"

namespace zantry {

namespace {

// Names of 256 characters or more are never domain names.
constexpr qsizetype kMaxNameLength = 255;
// What LabelToAscii hands to the encoder: at most this many UTF-16 code units in, this many
// characters out.
constexpr qsizetype kMaxAsciiLabelUnits = 256;
constexpr std::size_t kAsciiLabelCapacity = 512;

bool isHostChar(char16_t c) {
    return c == u'-' || c == u'.' || (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z');
}

bool isTokenCut(char16_t c) {
    return c == u',' || c == u'\t' || c == u' ';
}

bool isEdgeJunk(char16_t c) {
    return c == u'\r' || c == u'\n' || c == u'.' || c == u' ';
}

bool isRestJunk(char16_t c) {
    return c == u'\r' || c == u'\n' || c == u'\t' || c == u' ' || c == u'.';
}

template <typename Pred>
QStringView trimmed(QStringView s, Pred trim) {
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && trim(s[b].unicode())) {
        ++b;
    }
    while (e > b && trim(s[e - 1].unicode())) {
        --e;
    }
    return s.sliced(b, e - b);
}

// Appends the host characters of `src` to `dst` (A-Z folded first when `fold`), with the
// hyphens at both ends of the kept text trimmed; returns the number of code units written.
qsizetype keepHostChars(QStringView src, char16_t* dst, bool fold) {
    qsizetype n = 0;
    for (const QChar qc : src) {
        const char16_t c = fold ? text::foldAscii(qc.unicode()) : qc.unicode();
        if (isHostChar(c) && (n > 0 || c != u'-')) {
            dst[n++] = c;
        }
    }
    while (n > 0 && dst[n - 1] == u'-') {
        --n;
    }
    return n;
}

char16_t* writableUnits(QString& s) {
    return reinterpret_cast<char16_t*>(s.data());
}

// "xn--" anywhere, A-Z folded.
bool containsXnPrefix(QStringView s) {
    for (qsizetype i = 0; i + 4 <= s.size(); ++i) {
        if (text::foldAscii(s[i].unicode()) == u'x' &&
            text::foldAscii(s[i + 1].unicode()) == u'n' && s[i + 2] == u'-' && s[i + 3] == u'-') {
            return true;
        }
    }
    return false;
}

bool startsWithXnPrefix(QStringView label) {
    return label.size() >= 4 && containsXnPrefix(label.first(4));
}

// C0 and C1 controls and DEL: never part of a name, whatever a file or a decoder hands us.
bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool appendLabelToUnicode(QStringView label, QString& out) {
    // Only an ACE label ("xn--" and something after it) is decoded; "taxn--free" is a plain
    // label that happens to hold the letters.
    if (!startsWithXnPrefix(label) || label.size() == 4) {
        out.append(label);
        return false;
    }
    // The label goes through the ANSI code page, so characters it lacks read as '?' and the
    // ones it has above 0x7F make the decoder report bad input. ASCII is the same in both.
    thread_local std::string bytes;
    bytes.resize(size_t(label.size()));
    bool ascii = true;
    for (qsizetype i = 0; i < label.size(); ++i) {
        const char16_t c = label[i].unicode();
        ascii = ascii && c < 0x80;
        bytes[size_t(i)] = char(c);
    }
    if (!ascii) {
        const QByteArray ansi = text::encodeAnsi(label);
        bytes.assign(ansi.constData(), size_t(ansi.size()));
    }
    const std::span<const char> encoded = std::span<const char>(bytes).subspan(4);
    // Each decoded code point consumes at least one input character.
    thread_local std::u32string decoded;
    decoded.resize(encoded.size());
    std::size_t length = 0;
    bool ok = punycodeDecode(encoded, decoded, length) == PunycodeStatus::Success && length > 0;
    // A valid ACE label decodes to something an encoder would have produced it from: at least
    // one character beyond ASCII, none beyond U+10FFFF, no control characters.
    bool beyondAscii = false;
    for (std::size_t i = 0; ok && i < length; ++i) {
        ok = decoded[i] <= 0x10FFFF && !isControl(decoded[i]);
        beyondAscii = beyondAscii || decoded[i] >= 0x80;
    }
    if (!ok || !beyondAscii) {
        // A label that does not decode is kept as it stands rather than vanishing from the name.
        out.append(label);
        return true;
    }
    out.reserve(out.size() + qsizetype(length) * 2);
    for (std::size_t i = 0; i < length; ++i) {
        // Beyond the BMP a code point becomes a surrogate pair: cut to 16 bits it would turn
        // into another character. A surrogate value stays one unit, so a name whose pair was
        // encoded unit by unit still comes back as that pair.
        const char32_t cp = decoded[i];
        if (cp > 0xFFFF) {
            out.append(QChar(QChar::highSurrogate(cp)));
            out.append(QChar(QChar::lowSurrogate(cp)));
        } else {
            out.append(QChar(char16_t(cp)));
        }
    }
    return true;
}

bool appendLabelToAscii(QStringView label, QString& out) {
    bool nonAscii = false;
    for (const QChar c : label) {
        nonAscii = nonAscii || c.unicode() >= 0x80;
    }
    // Too long for the encoder's buffers: left unconverted.
    if (!nonAscii || label.size() > kMaxAsciiLabelUnits) {
        out.append(label);
        return nonAscii;
    }
    // Surrogate pairs go in as one code point, as every other IDN encoder has them; a lone
    // surrogate goes in as its own value.
    std::array<char32_t, kMaxAsciiLabelUnits> points;
    std::size_t count = 0;
    for (qsizetype i = 0; i < label.size(); ++i) {
        const char16_t c = label[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < label.size() &&
            QChar::isLowSurrogate(label[i + 1].unicode())) {
            points[count++] = QChar::surrogateToUcs4(c, label[++i].unicode());
        } else {
            points[count++] = c;
        }
    }
    // All flags 0: letters come out in lower case.
    static constexpr std::array<unsigned char, kMaxAsciiLabelUnits> kLowerCase{};
    std::array<char, kAsciiLabelCapacity> encoded;
    std::size_t length = 0;
    if (punycodeEncode(std::span(points).first(count), std::span(kLowerCase).first(count), encoded,
                       length) != PunycodeStatus::Success) {
        // Kept as it stands rather than dropped from the name.
        out.append(label);
        return true;
    }
    out.append(u"xn--");
    out.append(QLatin1StringView(encoded.data(), qsizetype(length)));
    return true;
}

// Converts each non-empty label into `out` (emptied first, its capacity kept), dots between.
template <typename LabelFn>
bool convertLabels(QStringView name, QString& out, LabelFn convertLabel) {
    out.truncate(0);
    bool converted = false;
    qsizetype start = 0;
    while (start <= name.size()) {
        qsizetype dot = name.indexOf(u'.', start);
        if (dot < 0) {
            dot = name.size();
        }
        if (dot > start) {
            converted = convertLabel(name.sliced(start, dot - start), out) || converted;
            out.append(u'.');
        }
        start = dot + 1;
    }
    qsizetype lead = 0;
    while (lead < out.size() && out[lead] == u'.') {
        ++lead;
    }
    out.remove(0, lead);
    qsizetype end = out.size();
    while (end > 0 && out[end - 1] == u'.') {
        --end;
    }
    out.truncate(end);
    return converted;
}

}  // namespace

bool cleanDomainToken(QStringView token, bool allowIdn, QString& scratch) {
    // Only A-Z change when lower-cased and none of the characters trimmed or cut at is a
    // letter, so the bounds are found first and the folding is done while copying.
    const char16_t* p = token.utf16();
    qsizetype b = 0;
    qsizetype e = token.size();
    while (b < e && p[b] == u' ') {
        ++b;
    }
    while (e > b && p[e - 1] == u' ') {
        --e;
    }
    for (qsizetype i = b; i < e; ++i) {
        if (isTokenCut(p[i])) {
            e = i;
            break;
        }
    }
    while (b < e && isEdgeJunk(p[b])) {
        ++b;
    }
    while (e > b && isEdgeJunk(p[e - 1])) {
        --e;
    }
    if (e - b > kMaxNameLength) {
        return false;
    }
    scratch.resize(e - b);
    char16_t* dst = writableUnits(scratch);
    if (allowIdn) {
        for (qsizetype i = b; i < e; ++i) {
            *dst++ = text::foldAscii(p[i]);
        }
    } else {
        scratch.truncate(keepHostChars(token.sliced(b, e - b), dst, true));
    }
    return true;
}

bool decodeIdnLabels(QStringView name, QString& out) {
    if (!containsXnPrefix(name)) {
        return false;
    }
    convertLabels(name, out, appendLabelToUnicode);
    return true;
}

bool importDomainToken(QStringView token, DomainList& list, bool allowWords, bool allowIdn) {
    QStringView name;
    if (!recognizeDomainToken(token, allowWords, allowIdn, name)) {
        return false;
    }
    list.append(name);
    return true;
}

bool recognizeDomainToken(QStringView token, bool allowWords, bool allowIdn, QStringView& name) {
    thread_local QString cleaned;
    thread_local QString decoded;
    // Without allowIdn the cleaning has already deleted ';', '/' and quotes before they are
    // looked for below: such lines get no semicolon split and no path rejection. That is the
    // program's established behaviour and stays. The stored TLD list is not consulted here.
    //
    // A "digits;rest" line goes round again with the rest; a loop, because one line may hold
    // any number of such groups.
    for (;;) {
        if (!cleanDomainToken(token, allowIdn, cleaned)) {
            return false;
        }
        const char16_t* p = QStringView(cleaned).utf16();
        const qsizetype n = cleaned.size();
        // The name ends at the first ';', unless the token starts with one: that counts as
        // found but cuts nothing. One pass over the name finds what the checks below need;
        // the quotes trimmed afterwards are none of the characters looked for.
        const bool leadingSemicolon = n > 0 && p[0] == u';';
        bool hasDot = false;
        bool hasSlash = false;
        bool hasXn = false;
        bool hasControl = false;
        qsizetype e = 0;
        for (; e < n; ++e) {
            const char16_t c = p[e];
            if (c == u';' && !leadingSemicolon) {
                break;
            }
            hasDot = hasDot || c == u'.';
            hasSlash = hasSlash || c == u'/';
            hasControl = hasControl || isControl(c);
            hasXn = hasXn || (c == u'-' && e >= 3 && p[e - 1] == u'-' && p[e - 2] == u'n' &&
                              p[e - 3] == u'x');
        }
        const bool foundSemicolon = leadingSemicolon || e < n;
        qsizetype b = 0;
        while (b < e && p[b] == u'"') {
            ++b;
        }
        while (e > b && p[e - 1] == u'"') {
            --e;
        }
        if (!allowWords && !hasDot && foundSemicolon) {
            const QStringView whole = trimmed(token, [](char16_t c) { return c == u' '; });
            const qsizetype at = whole.indexOf(u';');
            if (at < 0) {
                return false;
            }
            token = trimmed(whole.sliced(at + 1), isRestJunk);
            if (token.isEmpty()) {
                return false;
            }
            continue;
        }
        // NUL bytes, CRs and the like come from binary files or a wrong encoding, not names.
        if (b == e || hasSlash || hasControl) {
            return false;
        }
        if (!allowWords && !hasDot) {
            return false;
        }
        name = QStringView(p + b, e - b);
        if (allowIdn && hasXn) {
            convertLabels(name, decoded, appendLabelToUnicode);
            name = decoded;
        }
        return true;
    }
}

QString removeNonHostChars(QStringView token) {
    QString out(token.size(), Qt::Uninitialized);
    out.truncate(keepHostChars(token, writableUnits(out), false));
    return out;
}

bool domainToUnicode(QStringView name, QString& out) {
    return convertLabels(name, out, appendLabelToUnicode);
}

bool domainToAscii(QStringView name, QString& out) {
    return convertLabels(name, out, appendLabelToAscii);
}

bool labelToUnicode(QStringView label, QString& out) {
    out.truncate(0);
    return appendLabelToUnicode(label, out);
}

bool labelToAscii(QStringView label, QString& out) {
    out.truncate(0);
    return appendLabelToAscii(label, out);
}

}  // namespace zantry

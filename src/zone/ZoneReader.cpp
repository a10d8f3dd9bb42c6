/*
 * Turns the text of a zone file, fed in pieces of any size, into the names delegated by NS records
 * exactly one label below the zone's apex, which go to a sink. feed() cuts the bytes into lines
 * and carries an unfinished one to the next call, so finish() has to follow the last piece.
 * takeLine() tries three readers from cheapest to fullest: sameRecordAgain(), fastLine(), then its
 * own byte-by-byte tokenizer, which alone follows parentheses, quotes, escapes and comments. The
 * last two end in interpret(), which tracks the origin, the apex and the previous owner;
 * giveOwner() then decides whether that owner reaches the sink. The previous owner outlives its
 * line because later records may leave the owner blank or repeat it.
 */
#include "zone/ZoneReader.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace zantry {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Folds ASCII only and ignores the locale: 'N' (78) becomes 'n' (110), while bytes above 127 pass
// unchanged.
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A TTL: seconds, or the w/d/h/m/s units that BIND writes ("1h30m").
bool isTtl(std::string_view t) {
    // The leading digit is what tells a TTL from a type: "DS" and "MD" consist of unit letters
    // only and would otherwise pass as TTLs.
    if (t.empty() || !isDigit(t[0])) {
        return false;
    }
    for (char c : t) {
        const char l = lower(c);
        if (!isDigit(c) && l != 's' && l != 'm' && l != 'h' && l != 'd' && l != 'w') {
            return false;
        }
    }
    return true;
}

bool isClass(std::string_view t) {
    for (std::string_view c : {"IN", "CS", "CH", "HS", "ANY", "NONE"}) {
        if (equalsIgnoringCase(t, c)) {
            return true;
        }
    }
    // The generic form needs at least one digit after the word: "CLASS1" is a class, a bare
    // "CLASS" is not.
    if (t.size() > 5 && equalsIgnoringCase(t.substr(0, 5), "CLASS")) {
        for (char c : t.substr(5)) {
            if (!isDigit(c)) {
                return false;
            }
        }
        return true;
    }
    return false;
}

// The record types of the IANA registry, the common ones of a TLD's zone first.
constexpr std::string_view kTypes[] = {
    "NS",       "DS",         "A",       "AAAA",       "RRSIG",  "NSEC3",  "NSEC",  "SOA",
    "DNSKEY",   "NSEC3PARAM", "CNAME",   "MX",         "TXT",    "PTR",    "SRV",   "CAA",
    "MD",       "MF",         "MB",      "MG",         "MR",     "NULL",   "WKS",   "HINFO",
    "MINFO",    "RP",         "AFSDB",   "X25",        "ISDN",   "RT",     "NSAP",  "NSAP-PTR",
    "SIG",      "KEY",        "PX",      "GPOS",       "LOC",    "NXT",    "EID",   "NIMLOC",
    "ATMA",     "NAPTR",      "KX",      "CERT",       "A6",     "DNAME",  "SINK",  "APL",
    "SSHFP",    "IPSECKEY",   "DHCID",   "TLSA",       "SMIMEA", "HIP",    "NINFO", "RKEY",
    "TALINK",   "CDS",        "CDNSKEY", "OPENPGPKEY", "CSYNC",  "ZONEMD", "SVCB",  "HTTPS",
    "SPF",      "UINFO",      "UID",     "GID",        "UNSPEC", "NID",    "L32",   "L64",
    "LP",       "EUI48",      "EUI64",   "TKEY",       "TSIG",   "URI",    "AVC",   "DOA",
    "AMTRELAY", "TA",         "DLV",
};

bool isTypeToken(std::string_view t) {
    for (std::string_view type : kTypes) {
        if (type.size() == t.size() && equalsIgnoringCase(t, type)) {
            return true;
        }
    }
    // Types without a name of their own in the table come as "TYPE" and digits, as in "TYPE65534";
    // a bare "TYPE" is refused.
    if (t.size() > 4 && equalsIgnoringCase(t.substr(0, 4), "TYPE")) {
        for (char c : t.substr(4)) {
            if (!isDigit(c)) {
                return false;
            }
        }
        return true;
    }
    return false;
}

// Characters a registrable label is made of, once lower-cased.
bool isNameByte(char c) {
    return (c >= 'a' && c <= 'z') || isDigit(c) || c == '-' || c == '_';
}

// Where the type is among a record's tokens after its owner: up to one TTL and one class come
// first, in either order. -1 when there is none.
int typeIndex(const std::string_view* tokens, int count, int first) {
    // The published form's own order, a TTL of digits and the class IN, told at a glance.
    if (count >= first + 3) {
        // For "example. 86400 IN NS ns1." with first = 1, the TTL is token 1, the class token 2,
        // and the answer is 3 without trying the class list. Once TTL and class match here, the
        // third token must be the type, so a failure is final.
        const std::string_view ttlToken = tokens[first];
        const std::string_view classToken = tokens[first + 1];
        if (classToken.size() == 2 && lower(classToken[0]) == 'i' && lower(classToken[1]) == 'n' &&
            !ttlToken.empty() && std::all_of(ttlToken.begin(), ttlToken.end(), isDigit)) {
            return isTypeToken(tokens[first + 2]) ? first + 2 : -1;
        }
    }
    // Each of the two may be taken once. A second TTL or class ends the loop and is then tested as
    // a type, which gives -1.
    bool ttl = false;
    bool cls = false;
    int i = first;
    while (i < count) {
        if (!ttl && isTtl(tokens[i])) {
            ttl = true;
        } else if (!cls && isClass(tokens[i])) {
            cls = true;
        } else {
            break;
        }
        ++i;
    }
    return (i < count && isTypeToken(tokens[i])) ? i : -1;
}

// Whether every label of a name is made of name bytes (an origin may hold any byte).
bool allNameBytes(std::string_view name) {
    for (char c : name) {
        if (c != '.' && !isNameByte(c)) {
            return false;
        }
    }
    return true;
}

bool oneLabelBelow(std::string_view name, std::string_view apex) {
    // An empty apex is the root, below which a name of one label has no dot at all.
    if (apex.empty()) {
        return !name.empty() && name.find('.') == std::string_view::npos;
    }
    if (name.size() <= apex.size() + 1 || name.substr(name.size() - apex.size()) != apex) {
        return false;
    }
    // The byte before the suffix must be a dot. With apex "com", "example.com" leaves the label
    // "example" and passes; "telecom" leaves "tel" with 'e' where the dot should be, and
    // "a.example.com" leaves a label with a dot in it, so both fail.
    const std::string_view label = name.substr(0, name.size() - apex.size() - 1);
    return name[label.size()] == '.' && label.find('.') == std::string_view::npos;
}

// A byte that only the full reader handles: ( ) " \ ;.
bool isSpecial(char c) {
    return c == '(' || c == ')' || c == '"' || c == '\\' || c == ';';
}

// The first line feed in [p, end), or nullptr, and in `special` whether a byte that only the
// full reader handles comes before it: one pass over the bytes for both.
const char* scanLine(const char* p, const char* end, bool& special) {
    special = false;
#ifdef __SSE2__
    const __m128i feed = _mm_set1_epi8('\n');
    const __m128i open = _mm_set1_epi8('(');
    const __m128i close = _mm_set1_epi8(')');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i escape = _mm_set1_epi8('\\');
    const __m128i comment = _mm_set1_epi8(';');
    // Only whole groups of 16 bytes are loaded, so nothing past `end` is read; the plain loop
    // below takes the remaining bytes, or all of them without SSE2.
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned lf = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, feed)));
        const unsigned hit = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, open), _mm_cmpeq_epi8(v, close)),
                         _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, escape))),
            _mm_cmpeq_epi8(v, comment))));
        if (lf != 0) {
            // lf & -lf keeps the lowest set bit, and subtracting 1 gives a mask of the positions
            // before it. With lf = 10100 in binary that is 100, then 011, so only bytes 0 and 1
            // count. A special byte after the line feed belongs to the next line and must not mark
            // this one.
            if ((hit & ((lf & (0u - lf)) - 1)) != 0) {
                special = true;
            }
            return p + __builtin_ctz(lf);
        }
        if (hit != 0) {
            special = true;
        }
        p += 16;
    }
#endif
    for (; p < end; ++p) {
        if (*p == '\n') {
            return p;
        }
        if (isSpecial(*p)) {
            special = true;
        }
    }
    // `special` holds here too, but only for the bytes scanned, not for the rest of the line still
    // to come.
    return nullptr;
}

#ifdef __SSE2__
// A bit for each tab or space among the first `n` bytes (16 to 64) of `p`.
std::uint64_t blankBits(const char* p, std::size_t n) {
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i space = _mm_set1_epi8(' ');
    auto at = [&](std::size_t k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
        const unsigned m = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, tab), _mm_cmpeq_epi8(v, space))));
        return std::uint64_t(m) << k;
    };
    std::uint64_t bits = 0;
    std::size_t k = 0;
    for (; k + 16 <= n; k += 16) {
        bits |= at(k);
    }
    // For n = 40 the loop covers bytes 0 to 31 and this load covers 24 to 39. The overlap sets the
    // same bits twice, which OR leaves alone, and no byte past n is read. It relies on n being at
    // least 16, or n - 16 would wrap around.
    if (k < n) {
        bits |= at(n - 16);  // the last bytes, as the 16 that end with them
    }
    return bits;
}
#endif

std::string normalOrigin(const QString& origin) {
    std::string o = origin.trimmed().toStdString();
    for (char& c : o) {
        c = lower(c);
    }
    // Names are kept without the final dot, so "Example.COM." becomes "example.com" and the root
    // "." becomes an empty string.
    while (!o.empty() && o.back() == '.') {
        o.pop_back();
    }
    return o;
}

}  // namespace

ZoneReader::ZoneReader(NameSink sink, const QString& origin) : sink_(std::move(sink)) {
    // A blank origin leaves the apex unset, to be found in the file by interpret(). The root "."
    // is not blank: it sets an apex that is an empty string.
    if (!origin.trimmed().isEmpty()) {
        apex_ = normalOrigin(origin);
    }
}

QString ZoneReader::includeNotFollowedText(qint64 line) {
    return QCoreApplication::translate("ZoneReader",
                                       "Line %1: $INCLUDE is not followed; the included file "
                                       "is not read.")
        .arg(line);
}

// Stops the reading with an error. The sink's refusal sets stopped_ alone, so after that feed()
// returns false while finish() still returns true.
void ZoneReader::fail(const QString& text) {
    error_ = text;
    stopped_ = true;
}

bool ZoneReader::feed(QByteArrayView bytes) {
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p < end && !stopped_) {
        bool special = false;
        const char* lf = scanLine(p, end, special);
        const char* stop = lf ? lf : end;
        // A line begun in an earlier call goes on here. Once it outgrows kMaxLine its text is
        // dropped and only overlong_ remembers it, so the memory held stays bounded until its line
        // feed comes.
        if (!carry_.empty() || overlong_) {
            if (!overlong_ && carry_.size() + (stop - p) <= static_cast<std::size_t>(kMaxLine)) {
                carry_.append(p, stop - p);
            } else {
                overlong_ = true;
                carry_.clear();
            }
            if (lf) {
                if (overlong_) {
                    // takeLine() counts the lines it gets; an overlong line does not reach it and
                    // has to be counted here, or later line numbers would be too low.
                    ++line_;
                    skip();
                    overlong_ = false;
                } else {
                    // scanLine() saw only the last piece of this line, so its answer says nothing
                    // about the bytes carried over. Unknown makes fastLine() check the whole line.
                    takeLine(carry_, Specials::Unknown);
                    carry_.clear();
                }
            }
        } else if (lf) {
            if (lf - p <= kMaxLine) {
                takeLine(std::string_view(p, lf - p), special ? Specials::Some : Specials::None);
            } else {
                ++line_;
                skip();
            }
        } else if (stop - p <= kMaxLine) {
            carry_.assign(p, stop - p);
        } else {
            // No text is stored: the part in hand is already over the limit, and the flag alone
            // makes the next call go on discarding up to the line feed.
            overlong_ = true;
        }
        p = lf ? lf + 1 : end;
    }
    return !stopped_;
}

bool ZoneReader::finish() {
    if (!stopped_) {
        // The last line may lack its line feed and is still in carry_, or was overlong; it is
        // handled as if the line feed had come.
        if (overlong_) {
            ++line_;
            skip();
        } else if (!carry_.empty()) {
            takeLine(carry_, Specials::Unknown);
        }
        carry_.clear();
        overlong_ = false;
        if (depth_ > 0 && !stopped_) {
            // A parenthesis never closed: the record it opened never ended.
            skip();
            depth_ = 0;
            tokenCount_ = 0;
        }
    }
    return error_.isEmpty();
}

// Reads a record that stands on one line without special bytes, copying no tokens. False means
// nothing was done and takeLine() must read the line; true means the line is dealt with, even if
// interpret() skipped it.
bool ZoneReader::fastLine(std::string_view line, Specials specials) {
    if (line.empty() || isBlank(line[0]) || line[0] == '$' || specials == Specials::Some) {
        return false;
    }
    if (specials == Specials::Unknown && std::any_of(line.begin(), line.end(), isSpecial)) {
        return false;
    }
    // The owner, up to one TTL and one class, and the type: the rest is the record's data, of
    // no use here.
    constexpr int kFastTokens = 4;
    std::string_view tokens[kFastTokens];
    int count = 0;
    std::size_t i = 0;
    const std::size_t n = line.size();
    // Mostly the owner of the line before, again.
    const std::size_t known = previousOwnerTokenValid_ ? previousOwnerToken_.size() : 0;
    // The blank after the match matters: with "example." known, a line starting "example.net."
    // shares those 8 bytes but has another owner.
    if (known > 0 && n > known && isBlank(line[known]) &&
        std::memcmp(line.data(), previousOwnerToken_.data(), known) == 0) {
        tokens[count++] = line.substr(0, known);
        i = known;
    }
#ifdef __SSE2__
    // The first 64 bytes at once: a bit for each blank, then the tokens are the runs of the
    // other bytes. Tokens that go past them are read byte by byte below.
    if (n >= 16 && i < 64) {
        const std::size_t covered = std::min<std::size_t>(n, 64);
        const std::uint64_t blank = blankBits(line.data(), covered);
        // Shifting a 64-bit value by 64 is undefined, so a full window gets its mask of ones
        // directly.
        const std::uint64_t inside =
            covered == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << covered) - 1;
        const std::uint64_t other = ~blank & inside;
        while (count < kFastTokens) {
            // In "example. 86400 IN NS ns1." the blanks are bits 8, 14, 17 and 20. The first token
            // runs from 0 to 8; masking off the bits below 8 puts the next start at 9 and its end
            // at 14, and so on until the type ends at 20.
            const std::uint64_t from = other & (~std::uint64_t(0) << i);
            if (from == 0) {
                i = covered;  // blanks up to there
                break;
            }
            const std::size_t start = static_cast<std::size_t>(__builtin_ctzll(from));
            const std::uint64_t after = blank & (~std::uint64_t(0) << start);
            // With no blank after it in the window, the token's end is unknown. Going back to its
            // start lets the byte loop read it whole instead of cutting it at byte 64.
            if (after == 0) {
                i = start;  // a token that may go on past the covered bytes
                break;
            }
            const std::size_t end = static_cast<std::size_t>(__builtin_ctzll(after));
            tokens[count++] = line.substr(start, end - start);
            i = end;
        }
    }
#endif
    while (i < n && count < kFastTokens) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < n && !isBlank(line[i])) {
            ++i;
        }
        tokens[count++] = line.substr(start, i - start);
    }
    const qint64 recordsBefore = records_;
    // interpret() can return before it looks for a type, so an index left from an earlier line
    // must not remain.
    lastType_ = -1;
    interpret(tokens, count, false);
    // A record in the published order (its owner read well, since it counted): the lines
    // after it that begin the same up to the type are the same record again.
    if (count == kFastTokens && lastType_ == 3 && records_ == recordsBefore + 1 && !stopped_ &&
        i < n) {
        const std::string_view type = tokens[3];
        samePrefix_.assign(line.data(), std::size_t(type.data() + type.size() - line.data()) + 1);
        samePrefixNs_ = type.size() == 2 && lower(type[0]) == 'n' && lower(type[1]) == 's';
    }
    return true;
}

// A line that begins as the last record read by fastLine did, up to its type and the blank
// after it: the same owner, TTL, class and type, so the same outcome but for its data.
bool ZoneReader::sameRecordAgain(std::string_view line) {
    // The comparison is byte for byte, so a change of case or spacing goes back to the other
    // readers. giveOwner() needs a known apex, and has one: an NS prefix is stored only after
    // interpret() got past that check without stopping.
    const std::size_t k = samePrefix_.size();
    if (k == 0 || line.size() <= k || std::memcmp(line.data(), samePrefix_.data(), k) != 0) {
        return false;
    }
    ++records_;
    if (samePrefixNs_) {
        giveOwner();
    }
    return true;
}

// The published form's owner: fully qualified, in lower case, of name bytes only. False for
// anything else, which absoluteName reads.
bool ZoneReader::fastOwner(std::string_view token) {
    const std::size_t n = token.size();
    // 256 bytes with the final dot make the 255 that absoluteName() also allows. The root "." is
    // too short for this path and is left to absoluteName().
    if (n < 2 || n > 256 || token[n - 1] != '.' || token[0] == '.') {
        return false;
    }
    char previous = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const char c = token[i];
        if (c == '.') {
            if (previous == '.') {
                return false;
            }
        } else if (!isNameByte(c)) {
            return false;
        }
        previous = c;
    }
    // The loop stops before the final dot, so an empty last label, as in "a..", shows only here.
    if (previous == '.') {
        return false;
    }
    // Written only once the whole token has passed, so a false return leaves previousOwner_
    // untouched.
    previousOwner_.assign(token.data(), n - 1);
    return true;
}

void ZoneReader::takeLine(std::string_view line, Specials specials) {
    ++line_;
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    // Must come before samePrefix_ is cleared, and only outside parentheses, where a line starts a
    // record. Specials::None is required because a quote or parenthesis in the data could carry on
    // to further lines.
    if (depth_ == 0 && specials == Specials::None && sameRecordAgain(line)) {
        return;
    }
    // Any other line may change the owner or the origin, so the stored prefix no longer vouches
    // for the same outcome; fastLine() sets a new one if it can.
    samePrefix_.clear();
    if (depth_ == 0 && fastLine(line, specials)) {
        return;
    }
    // Inside parentheses the tokens, the bad mark and the blank owner of the record's first line
    // are kept, since this line continues that record.
    if (depth_ == 0) {
        tokenCount_ = 0;
        recordBad_ = false;
        recordBlankOwner_ = !line.empty() && isBlank(line[0]);
    }
    std::string* token = nullptr;
    auto startToken = [&] {
        // Tokens past kKeptTokens are counted but not stored: `token` stays null and put() drops
        // their bytes.
        token = tokenCount_ < kKeptTokens ? &tokens_[tokenCount_] : nullptr;
        if (token) {
            token->clear();
        }
        ++tokenCount_;
    };
    auto put = [&](char c) {
        if (token) {
            // An oversized token spoils the whole record instead of being cut short, as a
            // shortened owner would be a different name.
            if (token->size() >= kMaxToken) {
                recordBad_ = true;
            } else {
                token->push_back(c);
            }
        }
    };
    bool inToken = false;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        const char c = line[i];
        if (c == ';') {
            break;
        }
        if (isBlank(c)) {
            inToken = false;
            ++i;
        } else if (c == '(') {
            ++depth_;
            inToken = false;
            ++i;
        } else if (c == ')') {
            if (depth_ == 0) {
                recordBad_ = true;
            } else {
                --depth_;
            }
            inToken = false;
            ++i;
        } else if (c == '"') {
            // A quoted string is one token; it ends at its closing quote or the line's end.
            startToken();
            ++i;
            while (i < n && line[i] != '"') {
                // An escaped byte is taken along with its backslash, so \" does not close the
                // string. Semicolons and parentheses within the quotes are plain text.
                if (line[i] == '\\' && i + 1 < n) {
                    put(line[i]);
                    ++i;
                }
                put(line[i]);
                ++i;
            }
            ++i;
            inToken = false;
        } else {
            if (!inToken) {
                startToken();
                inToken = true;
            }
            // The byte after a backslash loses its special meaning, so "a\;b" is one token. Both
            // bytes are kept because absoluteName() does the decoding.
            if (c == '\\' && i + 1 < n) {
                put(c);
                ++i;
            }
            put(line[i]);
            ++i;
        }
    }
    // While a parenthesis is open the record goes on with the next line; its tokens wait in
    // tokens_.
    if (depth_ == 0) {
        endRecord();
    }
}

void ZoneReader::endRecord() {
    // A blank or comment line has no tokens and is no record. A lone ")" has none either, but is
    // marked bad and so is skipped as an error.
    if (tokenCount_ == 0) {
        if (recordBad_) {
            skip();
        }
        return;
    }
    if (recordBad_) {
        skip();
        return;
    }
    std::string_view views[kKeptTokens];
    // tokenCount_ also counts the tokens that were not stored, so it can exceed the array. The
    // views point into tokens_ and hold only until the next record overwrites it.
    const int count = std::min(tokenCount_, kKeptTokens);
    for (int i = 0; i < count; ++i) {
        views[i] = tokens_[i];
    }
    interpret(views, count, recordBlankOwner_);
    tokenCount_ = 0;
}

// Makes a token a full lower-case name without the final dot, adding the origin if the token is
// relative. False means it is malformed, too long, or relative with no origin known. `usable`
// false means a valid name with bytes unfit for the output; such an owner still counts as the
// previous owner.
bool ZoneReader::absoluteName(std::string_view token, std::string& out, bool& usable) const {
    out.clear();
    usable = true;
    if (token == "@") {
        if (!origin_) {
            return false;
        }
        out = *origin_;
        usable = allNameBytes(out);
        return true;
    }
    bool absolute = false;
    const std::size_t n = token.size();
    std::size_t i = 0;
    while (i < n) {
        char c = token[i];
        if (c == '.') {
            if (i + 1 == n) {
                absolute = true;
                break;
            }
            if (i == 0 || token[i - 1] == '.') {
                return false;  // an empty label
            }
            out.push_back('.');
            ++i;
            continue;
        }
        if (c == '\\') {
            // Three digits give a byte in decimal: "\065" is 0 + 60 + 5 = 65, 'A', which is then
            // folded to 'a'. Values above 255 make the name malformed.
            if (i + 3 < n && isDigit(token[i + 1]) && isDigit(token[i + 2]) &&
                isDigit(token[i + 3])) {
                const int v =
                    (token[i + 1] - '0') * 100 + (token[i + 2] - '0') * 10 + (token[i + 3] - '0');
                if (v > 255) {
                    return false;
                }
                c = static_cast<char>(v);
                i += 4;
            } else if (i + 1 < n) {
                c = token[i + 1];
                i += 2;
            } else {
                return false;
            }
            if (c == '.') {
                // A dot inside a label has no place in a list of names.
                usable = false;
                c = '\x01';
            }
        } else {
            ++i;
        }
        c = lower(c);
        if (!isNameByte(c)) {
            usable = false;
        }
        out.push_back(c);
        if (out.size() > 255) {
            return false;
        }
    }
    if (!absolute) {
        if (!origin_) {
            return false;
        }
        // Under the root origin nothing is appended; a dot would leave an empty last label.
        if (!origin_->empty()) {
            out.push_back('.');
            out += *origin_;
            usable = usable && allNameBytes(*origin_);
        }
    }
    return out.size() <= 255;
}

void ZoneReader::interpret(const std::string_view* tokens, int count, bool blankOwner) {
    if (stopped_) {
        return;
    }
    if (!blankOwner && tokens[0][0] == '$') {
        const std::string_view d = tokens[0];
        if (equalsIgnoringCase(d, "$ORIGIN")) {
            // A relative origin is completed with the current one: "co" after "$ORIGIN uk." gives
            // "co.uk". The local string keeps origin_ intact while absoluteName() still reads it,
            // and when it fails.
            std::string name;
            bool usable = false;
            if (count < 2 || !absoluteName(tokens[1], name, usable)) {
                skip();
                return;
            }
            origin_ = name;
            // The same relative token now means another name, so it must be resolved anew. The
            // resolved previousOwner_ stays valid for records with a blank owner.
            previousOwnerTokenValid_ = false;
            if (!firstOrigin_) {
                firstOrigin_ = origin_;
            }
        } else if (equalsIgnoringCase(d, "$INCLUDE")) {
            // Only the first $INCLUDE is remembered.
            if (includeLine_ == 0) {
                includeLine_ = line_;
            }
        } else if (!equalsIgnoringCase(d, "$TTL")) {
            skip();
        }
        return;
    }
    const int type = typeIndex(tokens, count, blankOwner ? 0 : 1);
    lastType_ = type;
    if (type < 0) {
        skip();
        return;
    }
    if (blankOwner) {
        if (!havePreviousOwner_) {
            skip();
            return;
        }
    } else if (!(previousOwnerTokenValid_ && tokens[0] == previousOwnerToken_)) {
        bool usable = true;
        previousOwnerGiven_ = false;
        if (!fastOwner(tokens[0]) && !absoluteName(tokens[0], previousOwner_, usable)) {
            // absoluteName() may have left part of a name in previousOwner_. Forgetting it makes
            // following records with a blank owner be skipped too, not credited to a broken name.
            havePreviousOwner_ = false;
            previousOwnerTokenValid_ = false;
            skip();
            return;
        }
        previousOwnerUsable_ = usable;
        havePreviousOwner_ = true;
        previousOwnerToken_.assign(tokens[0]);
        previousOwnerTokenValid_ = true;
    }
    ++records_;
    const std::string_view t = tokens[type];
    if (t.size() == 3 && equalsIgnoringCase(t, "SOA")) {
        // The first SOA owner sets the apex unless the constructor or an earlier NS record did;
        // later ones change nothing.
        if (!apex_) {
            apex_ = previousOwner_;
        }
        return;
    }
    if (t.size() != 2 || lower(t[0]) != 'n' || lower(t[1]) != 's') {
        return;
    }
    if (!apex_) {
        // Without an SOA the first $ORIGIN serves as apex, not the current one, since later
        // $ORIGIN lines may name places further down. With neither, no owner can be judged to be
        // one label below, so reading stops.
        if (!firstOrigin_) {
            fail(QCoreApplication::translate(
                     "ZoneReader",
                     "The zone file does not name its origin: line %1 has an NS record before "
                     "any $ORIGIN line or SOA record.")
                     .arg(line_));
            return;
        }
        apex_ = firstOrigin_;
    }
    giveOwner();
}

// For an NS record of the previous owner, once the apex is known: its name, when it is one
// label below the apex (once per run of its records when repeats are dropped).
void ZoneReader::giveOwner() {
    // The flag is set only when a name goes to the sink and cleared when the owner token changes,
    // so an owner that returns after another one is given again.
    if (repeatsDropped_ && previousOwnerGiven_) {
        return;
    }
    if (previousOwnerUsable_ && oneLabelBelow(previousOwner_, *apex_)) {
        previousOwnerGiven_ = true;
        if (!sink_(previousOwner_)) {
            stopped_ = true;
        }
    }
}

// Judges by the first line that has any tokens; blank and comment lines before it count towards
// the limit of 100.
bool looksLikeZone(QByteArrayView head) {
    std::string_view text(head.data(), head.size());
    int lines = 0;
    while (!text.empty() && lines < 100) {
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
        if (lf == std::string_view::npos && !text.empty()) {
            break;
        }
        ++lines;
        const std::size_t semi = line.find(';');
        const bool blankOwner = !line.empty() && isBlank(line[0]);
        line = line.substr(0, semi);
        std::string_view tokens[6];
        int count = 0;
        std::size_t i = 0;
        while (i < line.size() && count < 6) {
            // Lines are not stripped of a carriage return here, so it counts as a blank; otherwise
            // it would stick to the last token.
            while (i < line.size() && (isBlank(line[i]) || line[i] == '\r')) {
                ++i;
            }
            const std::size_t start = i;
            while (i < line.size() && !isBlank(line[i]) && line[i] != '\r') {
                ++i;
            }
            if (i > start) {
                tokens[count++] = line.substr(start, i - start);
            }
        }
        if (count == 0) {
            continue;
        }
        if (!blankOwner &&
            (equalsIgnoringCase(tokens[0], "$ORIGIN") || equalsIgnoringCase(tokens[0], "$TTL"))) {
            return true;
        }
        const int first = blankOwner ? 0 : 1;
        const int type = typeIndex(tokens, count, first);
        if (type < 0) {
            return false;
        }
        const std::string_view t = tokens[type];
        // A type alone is weak evidence: in "call a doctor" the second word reads as type A. So a
        // TTL or class must come before it, unless it is SOA or NS.
        return type > first || equalsIgnoringCase(t, "SOA") || equalsIgnoringCase(t, "NS");
    }
    return false;
}

}  // namespace zantry

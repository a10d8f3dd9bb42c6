/*
 * Turns one entry into its misspelled forms. The entry is cut at its first dot, generate() walks
 * the label and hands each variant to emit() in up to three pieces, and emit() joins them with the
 * suffix in a reused buffer and passes a view of it to the sink. The suffix and sink are members
 * set for the length of one generate() call, so emit() works only inside it and a sink must not
 * call back into the same Misspeller.
 */
#include "misspell/Misspeller.h"

#include <cstring>

#include "core/TextRules.h"

namespace zantry {

namespace {

// The keys around each letter of a QWERTY keyboard, a to z; each text starts with the letter
// itself, which is not a replacement.
constexpr const char16_t* kKeyboardNeighbours[26] = {
    u"aszqw",   u"bvngh",   u"cxvdf",   u"dsferxc", u"ewrsd34", u"fdgrtcv", u"gfhtyvb",
    u"hgjyubn", u"iuojk89", u"jhkuinm", u"kjliom",  u"lkop",    u"mnjk",    u"nbmhj",
    u"oip90kl", u"po0l",    u"qw12a",   u"ret45df", u"sadwezx", u"try56fg", u"uyi78hj",
    u"vcbfg",   u"wqe23as", u"xzcsd",   u"ytu67gh", u"zxas",
};

constexpr QStringView kVowels = u"aeiou";

// Characters that read as others at a glance. The Cyrillic ones make internationalised names,
// kept in Unicode form as the lists hold them.
struct Lookalike {
    // Must be lower case, because the matching folds the label but not this text.
    QStringView from;
    QStringView to;
};
// Each row works in one direction, so a pair that should work both ways needs two rows. A label
// position can match several rows and gives one variant for each: an "l" gives both "1" and "i".
constexpr Lookalike kLookalikes[] = {
    {u"rn", u"m"},     {u"m", u"rn"},     {u"vv", u"w"},     {u"w", u"vv"},     {u"cl", u"d"},
    {u"d", u"cl"},     {u"l", u"1"},      {u"1", u"l"},      {u"i", u"l"},      {u"l", u"i"},
    {u"o", u"0"},      {u"0", u"o"},      {u"a", u"\u0430"}, {u"c", u"\u0441"}, {u"e", u"\u0435"},
    {u"o", u"\u043e"}, {u"p", u"\u0440"}, {u"x", u"\u0445"}, {u"y", u"\u0443"},
};

constexpr QStringView kAddedChars = u"abcdefghijklmnopqrstuvwxyz0123456789";

bool isAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isUpperAscii(char16_t c) {
    return c >= u'A' && c <= u'Z';
}

char16_t toUpperAscii(char16_t c) {
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

// Upper case is left out on purpose: host names ignore case, so the bit flips would otherwise
// yield mere case changes.
bool isHostChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-';
}

// Folds the text but not the prefix, so "RN" matches "rn" while a prefix in capitals would match
// nothing.
bool startsWithFolded(QStringView text, QStringView prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (qsizetype k = 0; k < prefix.size(); ++k) {
        if (text::foldAscii(text[k].unicode()) != prefix[k].unicode()) {
            return false;
        }
    }
    return true;
}

// Copies each text, since the view it gets points into a buffer that the next variant overwrites.
class ListSink : public VariantSink {
public:
    void take(QStringView text) override { list.append(text.toString()); }
    QStringList list;
};

}  // namespace

std::optional<EntryParts> entryParts(QStringView entry) {
    const qsizetype dot = entry.indexOf(u'.');
    // Covers both a missing dot (-1) and a leading one (0).
    if (dot <= 0) {
        return std::nullopt;
    }
    // The suffix keeps its dot, so "shop.co.uk" splits into "shop" and ".co.uk" and the parts can
    // be joined again without a separator.
    return EntryParts{entry.first(dot), entry.sliced(dot)};
}

void Misspeller::emit(QStringView a, QStringView b, QStringView c) {
    // The resize may move the buffer, so the pieces must not be views into it.
    buffer_.resize(a.size() + b.size() + c.size() + suffix_.size());
    char16_t* out = reinterpret_cast<char16_t*>(buffer_.data());
    for (const QStringView part : {a, b, c, suffix_}) {
        // An empty view may hold a null pointer, which memcpy must not be given even for a length
        // of zero.
        if (!part.isEmpty()) {
            std::memcpy(out, part.utf16(), size_t(part.size()) * sizeof(char16_t));
            out += part.size();
        }
    }
    sink_->take(buffer_);
}

void Misspeller::generate(QStringView w, QStringView suffix, VariantSink& sink) {
    suffix_ = suffix;
    sink_ = &sink;
    const qsizetype n = w.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = w[i];
        if (!ch.isLetter() && !ch.isDigit()) {
            continue;
        }
        const char16_t c = ch.unicode();
        const QStringView before = w.first(i);
        const QStringView after = w.sliced(i + 1);
        // A label of one character is left alone, as dropping it would leave an entry that starts
        // with the dot.
        if (kinds_.missing && n > 1) {
            emit(before, after);
        }
        if (kinds_.swapped && i + 1 < n) {
            const char16_t pair[2] = {w[i + 1].unicode(), c};
            emit(before, QStringView(pair, 2), w.sliced(i + 2));
        }
        if (kinds_.duplicate) {
            emit(w.first(i + 1), QStringView(&c, 1), after);
        }
        if (kinds_.qwerty && isAsciiLetter(c)) {
            // The letter check keeps the index within 0 to 25.
            const QStringView keys(kKeyboardNeighbours[text::foldAscii(c) - u'a']);
            for (qsizetype k = 1; k < keys.size(); ++k) {
                const char16_t key =
                    isUpperAscii(c) ? toUpperAscii(keys[k].unicode()) : keys[k].unicode();
                emit(before, QStringView(&key, 1), after);
            }
        }
        if (kinds_.vowelSwap && kVowels.contains(QChar(text::foldAscii(c)))) {
            for (const QChar v : kVowels) {
                const char16_t other = isUpperAscii(c) ? toUpperAscii(v.unicode()) : v.unicode();
                if (other != c) {
                    emit(before, QStringView(&other, 1), after);
                }
            }
        }
        if (kinds_.bitFlip && c < 0x80) {
            // Seven bits keep the result in ASCII. For "a" (0x61) the flips that pass the test
            // below are "c", "e", "i" and "q"; the other three give a backquote, "A" and "!".
            for (int bit = 0; bit < 7; ++bit) {
                const char16_t flipped = char16_t(c ^ (1 << bit));
                // A hyphen may not begin or end a label, and a flip that only changes the case
                // names the same host.
                const bool hyphenPlace = flipped != u'-' || (i > 0 && i + 1 < n);
                if (isHostChar(flipped) && hyphenPlace && flipped != text::foldAscii(c)) {
                    emit(before, QStringView(&flipped, 1), after);
                }
            }
        }
        if (kinds_.lookalike) {
            for (const Lookalike& l : kLookalikes) {
                // The replaced part can be longer than one character: in "barn" at i = 2, "rn"
                // becomes "m" and the rest is taken from position 4, giving "bam". The prefix test
                // has already made sure that this many characters are there.
                if (startsWithFolded(w.sliced(i), l.from)) {
                    emit(before, l.to, w.sliced(i + l.from.size()));
                }
            }
        }
        // Position i holds a letter or digit and i + 1 is still inside the label, so the new
        // hyphen neither ends the label nor stands beside another one: "shop" gives "s-hop",
        // "sh-op" and "sho-p".
        if (kinds_.hyphen && i + 1 < n && w[i + 1] != u'-') {
            emit(w.first(i + 1), u"-", after);
        }
    }
    if (kinds_.addition && n > 0) {
        for (const QChar added : kAddedChars) {
            emit(w, QStringView(&added, 1));
        }
    }
    // The sink belongs to the caller and need not outlive this call, so the pointer is dropped.
    sink_ = nullptr;
}

bool Misspeller::misspellEntry(QStringView entry, VariantSink& sink) {
    const std::optional<EntryParts> parts = entryParts(entry);
    if (!parts) {
        return false;
    }
    sink.take(entry);
    generate(parts->label, parts->suffix, sink);
    return true;
}

QStringList Misspeller::variants(QStringView label) {
    ListSink sink;
    generate(label, {}, sink);
    return sink.list;
}

}  // namespace zantry

/*
 * Compiles filter settings into a form that tests names quickly, and builds the list of the
 * entries that pass. compile() splits the texts once and picks a mode per word position; accepts()
 * and acceptsAscii() run the cheap tests on the raw name before wordsMatch() tries the tokens.
 * filterEntries() tests with accepts() and applies the post-filter while copying. Both accept
 * methods must change together, or one name could get two answers.
 */
#include "filter/FilterEngine.h"

#include <QChar>

#include <algorithm>
#include <cstring>
#include <memory>

#include "app/Progress.h"
#include "core/DomainList.h"
#include "core/OutputTexts.h"
#include "core/TextRules.h"
#include "filter/PostFilter.h"
#include "import/DomainRecognizer.h"

namespace zantry {

namespace {

QString withoutSpaces(QStringView text) {
    QString out = text.toString();
    out.remove(u' ');
    return out;
}

// Folded names up to this length need no allocation.
constexpr qsizetype kStackName = 256;

}  // namespace

void removeWordSpaces(FilterSettings& v) {
    for (QString* text : {&v.wordAtStart, &v.wordAnywhere, &v.wordAtEnd, &v.ignoreAtStart,
                          &v.ignoreAnywhere, &v.ignoreAtEnd}) {
        text->remove(u' ');
    }
}

// Spaces go before the split, so a space does not separate words although it is among the
// separators: "big deal, shop" gives "bigdeal" and "shop".
QStringList filterWordTokens(QStringView text) {
    return text::splitAtSeparators(withoutSpaces(text), kFilterListSeparators);
}

// Here spaces do separate, so "com net" is two tokens. Dots at the ends go because wordsMatch()
// compares with the text behind the first dot: ".co.uk" becomes "co.uk".
QStringList filterTldTokens(QStringView text) {
    QStringList tokens = text::splitAtSeparators(text, kFilterListSeparators);
    for (QString& t : tokens) {
        t = text::trimBoth(t, u".");
    }
    return tokens;
}

CompiledFilter CompiledFilter::compile(const FilterSettings& v, bool excludeTldLength) {
    using Kind = TokenMatcher::Kind;
    CompiledFilter f;
    f.minLength_ = v.minLength;
    f.maxLength_ = v.maxLength;
    f.excludeTldLength_ = excludeTldLength;
    f.idnMode_ = v.idnMode;
    f.repeatedCheck_ = v.repeatedCharCheck != 0;
    // One bit for each of the 65536 UTF-16 units, 64 to a word: "a" is 97 = 64 + 33, so it sets
    // bit 33 of word 1. unwanted() reads with the same shift and mask.
    f.unwanted_.assign(65536 / 64, 0);
    for (QChar c : v.unwantedCharacters) {
        f.unwanted_[c.unicode() >> 6] |= uint64_t(1) << (c.unicode() & 63);
        f.hasUnwanted_ = true;
    }
    f.tlds_ = TokenMatcher(filterTldTokens(v.wantedTlds), Kind::Prefix);

    // A wanted list, when not empty, hides its ignore list.
    auto choose = [](const QStringList& want, const QStringList& refuse, QStringList& chosen) {
        if (!want.isEmpty()) {
            chosen = want;
            return WordMode::Want;
        }
        chosen = refuse;
        return refuse.isEmpty() ? WordMode::Off : WordMode::Refuse;
    };
    auto splitByDot = [](const QStringList& tokens, Kind kind, TokenMatcher& dotted,
                         TokenMatcher& plain) {
        QStringList withDot;
        QStringList without;
        for (const QString& t : tokens) {
            (t.contains(u'.') ? withDot : without).append(t);
        }
        dotted = TokenMatcher(withDot, kind);
        plain = TokenMatcher(without, kind);
    };
    const bool exact = v.exactMatch != 0;
    QStringList chosen;
    if (v.useWordAtStart && !exact) {
        f.startMode_ =
            choose(filterWordTokens(v.wordAtStart), filterWordTokens(v.ignoreAtStart), chosen);
        f.start_ = TokenMatcher(chosen, Kind::Prefix);
    }
    // Exact match takes its words from the "anywhere" texts without asking for useWordAnywhere. It
    // can fill the matchers that the words at end also use, because the start and end blocks are
    // skipped when it is set.
    if (exact) {
        f.exactMode_ =
            choose(filterWordTokens(v.wordAnywhere), filterWordTokens(v.ignoreAnywhere), chosen);
        splitByDot(chosen, Kind::Whole, f.dotted_, f.plain_);
    } else if (v.useWordAnywhere) {
        f.anywhereMode_ =
            choose(filterWordTokens(v.wordAnywhere), filterWordTokens(v.ignoreAnywhere), chosen);
        f.anywhere_ = TokenMatcher(chosen, Kind::Anywhere);
    }
    if (v.useWordAtEnd && !exact) {
        f.endMode_ = choose(filterWordTokens(v.wordAtEnd), filterWordTokens(v.ignoreAtEnd), chosen);
        splitByDot(chosen, Kind::Suffix, f.dotted_, f.plain_);
    }
    // Without a TLD or word test accepts() returns before it folds the name, so a new test on
    // folded text has to be added to this condition.
    f.needsFolding_ = !f.tlds_.isEmpty() || f.startMode_ != WordMode::Off ||
                      f.anywhereMode_ != WordMode::Off || f.exactMode_ != WordMode::Off ||
                      f.endMode_ != WordMode::Off;
    return f;
}

// True when the ASCII form differs from the entry in more than case. An ASCII entry without empty
// labels returns false early, even with an "xn--" label in it.
bool CompiledFilter::isIdn(QStringView entry) const {
    const char16_t* p = entry.utf16();
    const qsizetype n = entry.size();
    // ASCII labels convert to themselves, so only a wide character or an empty label (which
    // the conversion drops) can make the two forms differ.
    bool mayDiffer = n > 0 && (p[0] == u'.' || p[n - 1] == u'.');
    for (qsizetype i = 0; i < n && !mayDiffer; ++i) {
        mayDiffer = p[i] >= 0x80 || (p[i] == u'.' && i + 1 < n && p[i + 1] == u'.');
    }
    if (!mayDiffer) {
        return false;
    }
    QString ascii;
    domainToAscii(entry, ascii);
    return ascii.compare(entry, Qt::CaseInsensitive) != 0;
}

bool CompiledFilter::accepts(QStringView entry) const {
    const char16_t* p = entry.utf16();
    const qsizetype n = entry.size();
    // Names are short: a plain loop beats a call into the library's vectorised search.
    qsizetype dot = 0;
    while (dot < n && p[dot] != u'.') {
        ++dot;
    }
    const qsizetype nameSize = dot;
    if (dot == n) {
        dot = -1;
    }

    // For "shop.example.com" nameSize is 4 and n is 16, so a maximum of 10 passes with
    // excludeTldLength_ and fails without it. Both limits are inclusive; an entry without a dot
    // measures the same either way.
    const qsizetype measured = excludeTldLength_ ? nameSize : n;
    if (measured < minLength_ || measured > maxLength_) {
        return false;
    }
    if (idnMode_ == FilterSettings::ExtractOnlyIdns || idnMode_ == FilterSettings::ExcludeIdns) {
        if (isIdn(entry) != (idnMode_ == FilterSettings::ExtractOnlyIdns)) {
            return false;
        }
    }
    // Just the first label is looked at: with digits unwanted, "shop1.com" fails and
    // "shop.web1.com" passes.
    if (hasUnwanted_) {
        for (qsizetype i = 0; i < nameSize; ++i) {
            if (unwanted(p[i])) {
                return false;
            }
        }
    }
    if (repeatedCheck_) {
        for (qsizetype i = 1; i < nameSize; ++i) {
            if (p[i] == p[i - 1]) {
                return false;
            }
        }
    }
    if (!needsFolding_) {
        return true;
    }

    char16_t stackBuffer[kStackName];
    std::unique_ptr<char16_t[]> heapBuffer;
    char16_t* f = stackBuffer;
    if (n > kStackName) {
        heapBuffer = std::make_unique<char16_t[]>(size_t(n));
        f = heapBuffer.get();
    }
    // The dot index and nameSize were measured on the unfolded entry and are used on the folded
    // copy, so foldCase() has to write one unit for each unit read; the buffer is sized for that
    // too.
    foldCase(entry, f);

    return wordsMatch<char16_t>(f, n, dot, nameSize);
}

bool CompiledFilter::acceptsAscii(QByteArrayView entry) const {
    const char* p = entry.data();
    const qsizetype n = entry.size();
    const char* dotAt = static_cast<const char*>(std::memchr(p, '.', size_t(n)));
    const qsizetype nameSize = dotAt ? dotAt - p : n;
    const qsizetype dot = dotAt ? nameSize : -1;

    const qsizetype measured = excludeTldLength_ ? nameSize : n;
    if (measured < minLength_ || measured > maxLength_) {
        return false;
    }
    if (idnMode_ == FilterSettings::ExtractOnlyIdns || idnMode_ == FilterSettings::ExcludeIdns) {
        // Only an empty label can make an ASCII name's converted form differ; such names take
        // the general road.
        if (n > 0 && (p[0] == '.' || p[n - 1] == '.' || entry.indexOf("..") >= 0)) {
            return accepts(QString::fromLatin1(entry));
        }
        // An ASCII name without an empty label is no IDN, so it fails when only IDNs are wanted
        // and goes on to the next tests when they are excluded.
        if (idnMode_ == FilterSettings::ExtractOnlyIdns) {
            return false;
        }
    }
    if (hasUnwanted_) {
        for (qsizetype i = 0; i < nameSize; ++i) {
            if (unwanted(char16_t(uchar(p[i])))) {
                return false;
            }
        }
    }
    if (repeatedCheck_) {
        for (qsizetype i = 1; i < nameSize; ++i) {
            if (p[i] == p[i - 1]) {
                return false;
            }
        }
    }
    return !needsFolding_ || wordsMatch<char>(p, n, dot, nameSize);
}

namespace {

bool tokenMatch(const TokenMatcher& m, const char16_t* folded, qsizetype size) {
    return m.matches(folded, size);
}

bool tokenMatch(const TokenMatcher& m, const char* ascii, qsizetype size) {
    return m.matchesAscii(ascii, size);
}

}  // namespace

template <typename Unit>
bool CompiledFilter::wordsMatch(const Unit* f, qsizetype n, qsizetype dot,
                                qsizetype nameSize) const {
    // TLD tokens are compared with the start of everything after the first dot, which is
    // "example.com" in "shop.example.com". Once a TLD list is set, an entry without a dot fails.
    if (!tlds_.isEmpty() && (dot < 0 || !tokenMatch(tlds_, f + dot + 1, n - dot - 1))) {
        return false;
    }
    // The hit must equal the mode: Want fails without a hit, Refuse fails with one. The tests
    // below work the same way.
    if (startMode_ != WordMode::Off && tokenMatch(start_, f, n) != (startMode_ == WordMode::Want)) {
        return false;
    }
    if (anywhereMode_ != WordMode::Off &&
        tokenMatch(anywhere_, f, n) != (anywhereMode_ == WordMode::Want)) {
        return false;
    }
    const WordMode byDot = exactMode_ != WordMode::Off ? exactMode_ : endMode_;
    if (byDot != WordMode::Off) {
        const bool hit = tokenMatch(dotted_, f, n) || tokenMatch(plain_, f, nameSize);
        if (hit != (byDot == WordMode::Want)) {
            return false;
        }
    }
    return true;
}

DomainList filterEntries(const DomainList& input, const CompiledFilter& filter,
                         const PostFilterOptions& post, Progress& progress, ReportRhythm rhythm,
                         bool* cancelled) {
    const qsizetype n = input.count();
    ReportClock clock(rhythm);
    if (cancelled) {
        *cancelled = false;
    }
    // Decide first and copy afterwards, so that the output is allocated once at its final size
    // instead of growing through ten million appends.
    std::vector<bool> accepted(size_t(n), false);
    qsizetype end = n;
    qsizetype count = 0;
    qsizetype chars = 0;
    EntryBuffer buffer;
    for (qsizetype k = 0; k < n; ++k) {
        if (clock.due(k)) {
            // Reached only with n above 0, so the division is defined. The product is taken in 64
            // bits because 30,000,000 × 100 no longer fits in 32.
            progress.setProgress(int(qint64(k) * 100 / n));
            if (progress.takeCancel()) {
                if (cancelled) {
                    *cancelled = true;
                }
                // Entry k has not been tested yet, so the copy loop stops before it and still
                // returns what was accepted earlier.
                end = k;
                break;
            }
        }
        const QStringView entry = input.at(k, buffer);
        if (filter.accepts(entry)) {
            accepted[size_t(k)] = true;
            ++count;
            chars += entry.size();
        }
    }

    DomainList output;
    const bool rewrite = post.anyOn();
    const qsizetype added = (post.useAddWordAtStart ? post.addWordAtStart.size() : 0) +
                            (post.useAddWordAtEnd ? post.addWordAtEnd.size() : 0);
    output.reserve(count, chars + count * added);
    QString rewritten;
    for (qsizetype k = 0; k < end; ++k) {
        if (!accepted[size_t(k)]) {
            continue;
        }
        if (rewrite) {
            post.apply(input.at(k, buffer), rewritten);
            output.append(rewritten);
        } else {
            output.appendFrom(input, k);
        }
    }
    return output;
}

QString filterOutcomeMessage(qsizetype inputCount, qsizetype outputCount,
                             const PostFilterOptions& post) {
    // Tested first, so an empty input (0 and 0) is reported as empty output and not as two equal
    // lists.
    if (outputCount == 0) {
        return QString::fromUtf16(kOutputIsEmpty);
    }
    // filterEntries() drops entries but adds none, so after a full run equal counts mean that
    // nothing was refused. With a post-filter on, the names may have changed, and no message is
    // given.
    if (outputCount == inputCount && !post.anyOn()) {
        return translated(kInputOutputSame);
    }
    return {};
}

}  // namespace zantry

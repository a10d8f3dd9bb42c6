/*
 * Finds the cheapest reading of a name by dynamic programming over ranked dictionary words. The
 * constructor prepares the phrase tokens and the joined words; splitDomainName lower-cases and
 * cuts the name, and splitToken tries a whole word, then a split phrase, then cheapestSplit. The
 * search buffers are members reused between calls, so one object cannot serve two threads at once.
 */
#include "words/RankedSplitter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "core/TextRules.h"
#include "words/Dictionary.h"
#include "words/WordSplitter.h"

namespace zantry {

namespace {

// The inflections and the commonest derivational endings of English words.
constexpr QStringView kEndings[] = {u"s",   u"es",  u"ed",   u"er",   u"ers",  u"ing",  u"ly",
                                    u"al",  u"ial", u"ence", u"ance", u"ness", u"ment", u"ity",
                                    u"ist", u"ism", u"ive",  u"ous",  u"ic",   u"ish"};
// A word shorter than this takes no ending: "as", "is" and the like are words of their own.
constexpr int kShortestStem = 3;

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

RankedSplitter::RankedSplitter(const Dictionary& dictionary, const RankedCosts& costs)
    : dictionary_(dictionary), costs_(costs) {
    // Stays index for index with splitKeys(): splitToken finds a phrase's tokens by the position
    // of its key.
    for (const QString& phrase : dictionary.splitPhrases()) {
        phraseTokens_.push_back(text::splitAtSeparators(phrase, u" "));
    }
    // A capital after a small letter starts a word; the pieces must be words, or the name
    // would be marked as not split into words.
    for (const QString& entry : dictionary.words()) {
        // "NewYorkCity" gives "new" and "york" in the loop and "city" after it; "USA" gives none,
        // as no capital there follows a small letter.
        QStringList parts;
        qsizetype start = 0;
        for (qsizetype i = 1; i < entry.size(); ++i) {
            if (entry[i] >= u'A' && entry[i] <= u'Z' && entry[i - 1] >= u'a' &&
                entry[i - 1] <= u'z') {
                parts.append(text::lowerAscii(QStringView(entry).mid(start, i - start)));
                start = i;
            }
        }
        if (parts.isEmpty()) {
            continue;
        }
        parts.append(text::lowerAscii(QStringView(entry).mid(start)));
        if (std::all_of(parts.cbegin(), parts.cend(),
                        [&](const QString& part) { return dictionary.isFoldedWord(part); })) {
            joinedWords_.insert(text::lowerAscii(entry), parts);
        }
    }
}

void RankedSplitter::append(QStringView piece, QStringList& out) const {
    QString text = piece.toString();
    if (!joinedWords_.isEmpty()) {
        if (const auto it = joinedWords_.constFind(text); it != joinedWords_.cend()) {
            out += *it;
            return;
        }
    }
    out.append(std::move(text));
}

QStringList RankedSplitter::splitDomainName(QStringView name) {
    const QString lowered = text::lowerAscii(name).trimmed();
    QStringList pieces;
    for (const QString& token : text::splitAtSeparators(lowered, u"- ")) {
        if (isDigitRun(token) || token.size() > kLongestSearchedToken) {
            pieces.append(token);
        } else {
            splitToken(token, pieces);
        }
    }
    return pieces;
}

void RankedSplitter::splitToken(QStringView token, QStringList& out) {
    if (token.isEmpty()) {
        return;
    }
    // Comes before the phrases, so a word that happens to contain a phrase key stays whole.
    if (dictionary_.isFoldedWord(token)) {
        append(token, out);
        return;
    }
    const QStringList& keys = dictionary_.splitKeys();
    for (qsizetype k = 0; k < keys.size(); ++k) {
        // The first key in list order that occurs wins, even if another occurs further left. An
        // empty key would match at 0 and leave the whole token on the right, recursing without
        // end.
        const qsizetype at = keys.at(k).isEmpty() ? -1 : token.indexOf(keys.at(k));
        if (at < 0) {
            continue;
        }
        splitToken(token.left(at), out);
        out += phraseTokens_[size_t(k)];
        splitToken(token.mid(at + keys.at(k).size()), out);
        return;
    }
    cheapestSplit(token, out);
}

void RankedSplitter::cheapestSplit(QStringView word, QStringList& out) {
    const qsizetype n = word.size();
    constexpr double kNone = std::numeric_limits<double>::infinity();
    best_.assign(size_t(n + 1), kNone);
    from_.assign(size_t(n + 1), -1);
    best_[0] = 0;
    const auto relax = [&](qsizetype a, qsizetype b, double cost) {
        // Strictly less, so on a tie the reading found first stays.
        if (best_[size_t(a)] + cost < best_[size_t(b)]) {
            best_[size_t(b)] = best_[size_t(a)] + cost;
            from_[size_t(b)] = int(a);
        }
    };
    std::uint32_t ranks[32];
    for (qsizetype a = 0; a < n; ++a) {
        if (best_[size_t(a)] == kNone) {
            continue;
        }
        const QStringView rest = word.mid(a);
        const std::uint32_t lengths = dictionary_.foldedPrefixRanks(rest, ranks);
        for (std::uint32_t bits = lengths; bits != 0; bits &= bits - 1) {
            // Bit L-1 stands for a word of length L: bits 2 and 4 give lengths 3 and 5, shortest
            // first.
            const int length = std::countr_zero(bits) + 1;
            // With the default costs, rank 1 costs 6.0, rank 1000 about 12.9 and an unranked word
            // about 17.9.
            const double cost = costs_.word + std::log(double(ranks[length - 1]));
            relax(a, a + length, cost);
            if (costs_.ending < 0 || length < kShortestStem || length >= rest.size()) {
                continue;
            }
            const QStringView after = rest.mid(length);
            for (const QStringView ending : kEndings) {
                // Can pass 32, which the mask has no bit for; the test below checks that before
                // shifting, as so wide a shift is undefined.
                const qsizetype derived = length + ending.size();
                // A derived form that is a word has its own rank. The first letter is compared
                // alone first: most endings differ there.
                if (ending.front() == after.front() && after.startsWith(ending) &&
                    (derived > 32 || (lengths >> (derived - 1) & 1) == 0)) {
                    // With "detail" at rank 3000, "detailer" costs about 14.0 + 6.0 = 20.0; "er"
                    // as an unknown stretch would make it 34.0.
                    relax(a, a + derived, cost + costs_.ending);
                }
            }
        }
        if (isDigit(word[a])) {
            qsizetype b = a;
            while (b < n && isDigit(word[b])) {
                ++b;
            }
            // The cost is the same for any length, and no unknown stretch may start at a digit.
            relax(a, b, costs_.digitRun);
            continue;
        }
        // Stops before the next digit. By default one or two letters cost 20 and three cost 25;
        // cutting a stretch in two pays the fixed part twice.
        for (qsizetype b = a + 1; b <= n && !isDigit(word[b - 1]); ++b) {
            relax(a, b,
                  costs_.unknown + costs_.unknownLetter * double(b - a) +
                      (b - a == 1 ? costs_.loneLetter : 0.0));
        }
    }
    ends_.clear();
    // The walk always gets back to 0: a reached letter reaches the next position, and a reached
    // digit the end of its run, so n has a predecessor.
    for (qsizetype b = n; b > 0; b = from_[size_t(b)]) {
        ends_.push_back(int(b));
    }
    for (auto it = ends_.rbegin(); it != ends_.rend(); ++it) {
        const int a = from_[size_t(*it)];
        append(word.mid(a, *it - a), out);
    }
}

}  // namespace zantry

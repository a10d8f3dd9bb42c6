#include "words/RankedSplitter.h"

#include <bit>
#include <cmath>
#include <limits>

#include "core/TextRules.h"
#include "words/Dictionary.h"
#include "words/WordSplitter.h"

namespace zantry {

namespace {

// Costs are in units of log rank. A piece costs something beyond its rank, so that of two
// readings of words of one tier, the one with fewer words wins.
constexpr double kWordCost = 6.0;
constexpr double kDigitRunCost = 6.0;
// A stretch that is no word: dear enough that any reading of common words beats it, cheaper
// per letter than a run of rare short words.
constexpr double kUnknownCost = 10.0;
constexpr double kUnknownLetterCost = 5.0;

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

RankedSplitter::RankedSplitter(const Dictionary& dictionary) : dictionary_(dictionary) {
    for (const QString& phrase : dictionary.splitPhrases()) {
        phraseTokens_.push_back(text::splitAtSeparators(phrase, u" "));
    }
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
    if (dictionary_.isFoldedWord(token)) {
        out.append(token.toString());
        return;
    }
    const QStringList& keys = dictionary_.splitKeys();
    for (qsizetype k = 0; k < keys.size(); ++k) {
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
        for (std::uint32_t lengths = dictionary_.foldedPrefixRanks(rest, ranks); lengths != 0;
             lengths &= lengths - 1) {
            const int length = std::countr_zero(lengths) + 1;
            relax(a, a + length, kWordCost + std::log(double(ranks[length - 1])));
        }
        if (isDigit(word[a])) {
            qsizetype b = a;
            while (b < n && isDigit(word[b])) {
                ++b;
            }
            relax(a, b, kDigitRunCost);
            continue;
        }
        for (qsizetype b = a + 1; b <= n && !isDigit(word[b - 1]); ++b) {
            relax(a, b, kUnknownCost + kUnknownLetterCost * double(b - a));
        }
    }
    const qsizetype first = out.size();
    for (qsizetype b = n; b > 0; b = from_[size_t(b)]) {
        out.insert(first, word.mid(from_[size_t(b)], b - from_[size_t(b)]).toString());
    }
}

}  // namespace zantry

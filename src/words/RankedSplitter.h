#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace zantry {

class Dictionary;

// Splits a domain name into the words of the cheapest reading: each word costs more the rarer
// it is (the log of its rank), a stretch that is no word costs more the longer it is, and the
// split with the lowest total wins (Viterbi over the positions of each token). Names are
// lower-cased and cut at hyphens and spaces, digit runs stay whole, a token that is a word
// stays one piece and split phrases apply first, as in the documented splitter; unlike it, a
// part that is no word may stand between words that are, so that one unknown brand or name
// does not leave the whole name unsplit.
class RankedSplitter {
public:
    // Tokens longer than this come back whole.
    static constexpr qsizetype kLongestSearchedToken = 253;

    explicit RankedSplitter(const Dictionary& dictionary);

    QStringList splitDomainName(QStringView name);
    // The pieces of one lower-cased token, appended to `out`.
    void splitToken(QStringView token, QStringList& out);

private:
    void cheapestSplit(QStringView word, QStringList& out);

    const Dictionary& dictionary_;
    std::vector<QStringList> phraseTokens_;
    // Per position of the word being split: the cost of the cheapest reading of what comes
    // before it, and where its last piece starts.
    std::vector<double> best_;
    std::vector<int> from_;
};

}  // namespace zantry

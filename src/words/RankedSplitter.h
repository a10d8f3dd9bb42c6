#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace zantry {

class Dictionary;

// What each piece of a reading costs, in units of the log of a word's rank.
struct RankedCosts {
    // A word costs this beyond the log of its rank, so that of two readings of words of one
    // tier, the one with fewer words wins.
    double word = 6.0;
    double digitRun = 6.0;
    // A stretch that is no word costs `unknown` plus `unknownLetter` per letter, and a lone
    // letter that is no word `loneLetter` more.
    double unknown = 10.0;
    double unknownLetter = 5.0;
    double loneLetter = 5.0;
    // A word followed by one of the common English endings that make a new word of it
    // ("detail" + "er", "maria" + "s") is read as one piece, costing the word and this more;
    // negative: not at all.
    double ending = 6.0;
};

// Splits a domain name into the words of the cheapest reading: each word costs more the rarer
// it is (the log of its rank), a stretch that is no word costs more the longer it is, and the
// split with the lowest total wins (Viterbi over the positions of each token). Names are
// lower-cased and cut at hyphens and spaces, digit runs stay whole, a token that is a word
// stays one piece and split phrases apply first, as in the documented splitter; unlike it, a
// part that is no word may stand between words that are, so that one unknown brand or name
// does not leave the whole name unsplit, and a place written as one word with a capital at each
// of its words ("NewYorkCity") is read as those words when each is a word of its own.
class RankedSplitter {
public:
    // Tokens longer than this come back whole.
    static constexpr qsizetype kLongestSearchedToken = 253;

    explicit RankedSplitter(const Dictionary& dictionary, const RankedCosts& costs = {});

    QStringList splitDomainName(QStringView name);
    // The pieces of one lower-cased token, appended to `out`.
    void splitToken(QStringView token, QStringList& out);

private:
    void cheapestSplit(QStringView word, QStringList& out);
    // Appends a piece, or the words of a place written as one.
    void append(QStringView piece, QStringList& out) const;

    const Dictionary& dictionary_;
    RankedCosts costs_;
    std::vector<QStringList> phraseTokens_;
    // The folded places written as one word, with their words.
    QHash<QString, QStringList> joinedWords_;
    // Per position of the word being split: the cost of the cheapest reading of what comes
    // before it, and where its last piece starts.
    std::vector<double> best_;
    std::vector<int> from_;
    // The ends of the pieces of the cheapest reading, from the last back.
    std::vector<int> ends_;
};

}  // namespace zantry

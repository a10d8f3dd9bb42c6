#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace zantry {

class Dictionary;

// Splits a domain name (without its TLD) into dictionary words: split phrases first, digit runs
// kept whole, the shortest first (or last) word that lets the rest split, one pass from each
// side with the fewer pieces winning, then merging of pieces that form a longer word and a
// re-split around one-letter words.
//
// The search is the plain recursive one, but each sub-range of a token is split once per
// token: its pieces depend only on its text, so they are remembered, which keeps a 253-letter
// label from taking exponential time. The dictionary must not change while a splitter exists.
class WordSplitter {
public:
    // Tokens longer than this come back whole, as digit runs do.
    static constexpr qsizetype kLongestSearchedToken = 253;

    explicit WordSplitter(const Dictionary& dictionary);

    // The pieces of a name: lower-cased substrings, digit runs and phrase tokens.
    QStringList splitDomainName(QStringView name);
    // One token in one direction.
    QStringList split(QStringView word, bool leftToRight);
    // One merge pass: the leftmost, longest run of pieces that forms a word becomes one piece.
    bool mergePass(QStringList& pieces) const;
    // The re-split of the tail around the first one-letter word, then merging.
    qsizetype fixSingleLetters(QStringList& pieces);

private:
    // One string being split in one direction, with the pieces of its sub-ranges remembered.
    struct Context {
        QString base;
        QString lower;
        bool leftToRight = true;
        bool anyKey = false;
    };

    void begin(QStringView text, bool leftToRight);
    QStringList splitRange(qsizetype a, qsizetype b);
    QStringList computeSplit(qsizetype a, qsizetype b);
    void searchSplit(qsizetype a, qsizetype b, qsizetype minFirst, bool fromBase, QStringList& out);
    bool isWordAt(qsizetype a, qsizetype b) const;
    int* memoSlot(qsizetype a, qsizetype b);

    const Dictionary& dictionary_;
    std::vector<QStringList> phraseTokens_;
    qsizetype maxWordLength_;
    Context ctx_;
    // Small strings use a flat table of result numbers stamped with the context's generation;
    // longer ones a hash.
    static constexpr qsizetype kFlatLimit = 96;
    std::vector<std::uint32_t> stamps_;
    std::vector<int> flat_;
    QHash<quint64, int> wide_;
    std::uint32_t generation_ = 0;
    std::vector<QStringList> results_;
    QString scratch_;
};

// Piece helpers shared with the split command.
bool isDigitRun(QStringView s);
bool isSingleLetter(QStringView piece);

}  // namespace zantry

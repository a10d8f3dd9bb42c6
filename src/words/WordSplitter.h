#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <string>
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
    // Merge passes until one finds nothing.
    void mergeAll(QStringList& pieces) const;
    // The re-split of the tail around the first one-letter word, then merging.
    // `settled`: no run of two or more of the pieces forms a word, as a searched token's pieces.
    qsizetype fixSingleLetters(QStringList& pieces, bool settled = false);

private:
    // mergeAll for pieces that are settled except piece k.
    void mergeAround(QStringList& pieces, qsizetype k) const;
    // One string being split in one direction, with the pieces of its sub-ranges remembered.
    struct Context {
        QString base;
        QString lower;
        bool leftToRight = true;
        bool anyKey = false;
    };

    void begin(QStringView text, bool leftToRight);
    // `settled` tells whether the pieces are merged as far as they go: no run of two or more
    // of them forms a word.
    QStringList splitRange(qsizetype a, qsizetype b, bool* settled = nullptr);
    QStringList computeSplit(qsizetype a, qsizetype b, bool& settled);
    // `fresh`, when given, receives the index of the one piece added beside settled pieces, or
    // stays -1 when the pieces are not known to be settled.
    void searchSplit(qsizetype a, qsizetype b, qsizetype minFirst, bool fromBase, QStringList& out,
                     qsizetype* fresh = nullptr);
    bool isWordAt(qsizetype a, qsizetype b) const;
    int* memoSlot(qsizetype a, qsizetype b);
    // A merge pass over the pieces from `from` on; the index of the merged run, or -1.
    qsizetype mergeFrom(QStringList& pieces, qsizetype from) const;
    static void dropBlankPieces(QStringList& pieces);
    // Joins pieces [from, to) into joined_, with each one's end in joinEnds_ after a leading 0;
    // true when the join holds no letter A-Z.
    bool joinPieces(const QStringList& pieces, qsizetype from, qsizetype to) const;
    // The lengths at which a prefix of text free of A-Z is a word, as a mask.
    std::uint32_t prefixWords(QStringView text) const;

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
    struct Result {
        QStringList pieces;
        bool settled = false;
    };
    std::vector<Result> results_;
    // Whether the pieces the last split() returned are settled.
    bool lastSettled_ = false;
    // Scratch of the merge passes, kept to spare an allocation per run.
    mutable std::u16string joined_;
    // For tokens of at least kLengthTableFrom units: bit L-1 of entry a is set when the L units
    // from a are a word. Empty when not in use.
    static constexpr qsizetype kLengthTableFrom = 40;
    QString tableText_;
    std::vector<std::uint32_t> wordLengths_;
    mutable std::vector<qsizetype> joinEnds_;
};

// Piece helpers shared with the split command.
bool isDigitRun(QStringView s);
bool isSingleLetter(QStringView piece);

}  // namespace zantry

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

private:
    // `length` units of text_ from `offset`.
    struct Piece {
        std::int32_t offset = 0;
        std::int32_t length = 0;
    };
    // The pieces of a sub-range are a chain of cells in the order the search fixes them: from
    // the first piece on when splitting left to right, from the last piece back when splitting
    // right to left. A search step puts the piece it fixes in front of the chain of the rest,
    // which stays shared with the rest's own result, so a 253-letter label costs no copying of
    // its sub-ranges' pieces; they are copied out once, when the split ends.
    struct Cell {
        Piece piece;
        std::int32_t next = -1;
    };
    struct Result {
        std::int32_t head = -1;
        std::int32_t count = 0;
        // The cells from the head that may still form a word with a neighbour; no run of the
        // other pieces does. 0: merged as far as the pieces go.
        std::int32_t unsettled = 0;
    };
    // One string being split in one direction, with the pieces of its sub-ranges remembered.
    struct Context {
        QString base;
        QString lower;
        bool leftToRight = true;
        bool anyKey = false;
    };

    void begin(QStringView text, bool leftToRight);
    Result splitRange(qsizetype a, qsizetype b);
    Result computeSplit(qsizetype a, qsizetype b);
    // Pieces of `fromBase` come from the text as given rather than lower-cased.
    Result searchSplit(qsizetype a, qsizetype b, qsizetype minFirst, bool fromBase);
    // The pieces of the range before a phrase key, the phrase's tokens, those after the key.
    Result withPhrase(const Result& left, qsizetype phrase, const Result& right);
    bool isWordAt(qsizetype a, qsizetype b) const;
    int* memoSlot(qsizetype a, qsizetype b);

    Piece rangePiece(qsizetype a, qsizetype b, bool fromBase = false) const;
    Piece addText(QStringView s);
    QStringView textOf(Piece p) const;
    std::int32_t prepend(Piece p, std::int32_t next);
    Result single(Piece p);
    Result pair(Piece first, Piece second);
    QStringList piecesOf(const Result& result) const;
    bool hasSingleLetter(const Result& result) const;

    // Merge passes over a result until one finds nothing; only runs through its unsettled
    // cells are tried.
    void settle(Result& result);
    // settle() for one unsettled cell when the table of word ends covers the runs through it;
    // false when it does not, and the result is left as it was.
    bool settleHead(Result& result);
    // Merge passes over pieces in text order, of which only runs that take in one of the pieces
    // [lo, hi) can form a word; true when the list changed.
    bool mergeTouching(std::vector<Piece>& pieces, qsizetype lo, qsizetype hi);
    // Merge passes over a whole list of pieces.
    void mergeAll(QStringList& pieces);
    // The re-split of the tail around the first one-letter word, then merging.
    // `settled`: no run of two or more of the pieces forms a word, as a searched token's pieces.
    qsizetype fixSingleLetters(QStringList& pieces, bool settled);
    // Joins the pieces into joined_, with each one's end in joinEnds_ after a leading 0; true
    // when the join holds no letter A-Z.
    bool joinPieces(const std::vector<Piece>& pieces);

    const Dictionary& dictionary_;
    std::vector<QStringList> phraseTokens_;
    qsizetype maxWordLength_;
    Context ctx_;
    // The lower-cased text, then the text as given when it differs, then phrase tokens and
    // merged pieces that are not already a stretch of it.
    std::u16string text_;
    qsizetype lowerSize_ = 0;
    qsizetype baseAt_ = 0;
    std::vector<Cell> cells_;
    // Small strings use a flat table of result numbers stamped with the context's generation;
    // longer ones a hash.
    static constexpr qsizetype kFlatLimit = 96;
    std::vector<std::uint32_t> stamps_;
    std::vector<int> flat_;
    QHash<quint64, int> wide_;
    std::uint32_t generation_ = 0;
    std::vector<Result> results_;
    // Whether the pieces the last split() returned are settled.
    bool lastSettled_ = false;
    // Scratch, kept to spare allocations per step.
    std::vector<Piece> window_;
    std::u16string joined_;
    std::vector<qsizetype> joinEnds_;
    // For tokens of at least kLengthTableFrom units: bit L-1 of entry a is set when the L units
    // from a are a word. Empty when not in use.
    static constexpr qsizetype kLengthTableFrom = 40;
    QString tableText_;
    std::vector<std::uint32_t> wordLengths_;
};

// Piece helpers shared with the split command.
bool isDigitRun(QStringView s);
bool isSingleLetter(QStringView piece);

}  // namespace zantry

#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <utility>
#include <vector>

#include "words/WordIndex.h"

namespace zantry {

// How a loader applies each entry it accepts.
enum class ListKind : int {
    Words = 0,
    Acronyms = 1,
    SplitPhrases = 2,
};

// The word lists carried with the program, by their ids.
enum class BuiltInList : int {
    Tech = 137,
    Places = 138,
    Names = 139,
    Acronyms = 141,
    Brands = 143,
    SplitPhrases = 145,
    Main = 147,
    // Not a source of its own: how common each word of the built-in lists is, for the ranked
    // splitter.
    Ranks = 151,
};

// The resource that holds a built-in list.
QString builtInListPath(BuiltInList list);

// The dictionary store the word splitter consults: the merged word list, the acronyms, and the
// custom split phrases with their keys (the phrase without spaces). The word and acronym lists
// stay sorted under the dictionary comparison (A-Z folded, code unit by code unit) and hold no
// two equal entries; the first spelling loaded wins.
class Dictionary {
public:
    void clear();

    // Each returns the size of the word list afterwards; a file that cannot be opened adds
    // nothing and returns 0.
    qsizetype loadBuiltInList(BuiltInList list, ListKind kind);
    qsizetype loadListFile(const QString& path, ListKind kind);
    void addFromText(QStringView text, ListKind kind);
    void removeFromText(QStringView text, ListKind kind);

    // The rank (1 the commonest) that the entries the next loads add are given, unless a word
    // has one already; 0 leaves them unranked.
    void setSourceRank(std::uint32_t rank) { sourceRank_ = rank; }
    // Ranks words of the lists loaded so far from the built-in table, after the ranks given so
    // far and before those given later; the table is read when a rank is first asked for.
    void loadBuiltInRanks();

    bool isWord(QStringView s) const;
    bool isAcronym(QStringView s) const;
    // isWord for text already free of the letters A-Z, as the splitter's lower-cased names are.
    bool isFoldedWord(QStringView folded) const {
        ensureIndex();
        return index_.containsFolded(folded);
    }
    // WordIndex::foldedPrefixLengths over the word list.
    std::uint32_t foldedPrefixLengths(QStringView folded) const {
        ensureIndex();
        return index_.foldedPrefixLengths(folded);
    }
    // foldedPrefixLengths with each word's rank in ranks[L-1]; kUnranked for words without one.
    std::uint32_t foldedPrefixRanks(QStringView folded, std::uint32_t* ranks) const;
    static constexpr std::uint32_t kUnranked = 150000;
    // The longest word: longer text is never a word.
    qsizetype maxWordLength() const {
        ensureIndex();
        return index_.maxLength();
    }

    const QStringList& words() const { return words_; }
    const QStringList& acronyms() const { return acronyms_; }
    const QStringList& splitKeys() const { return splitKeys_; }
    const QStringList& splitPhrases() const { return splitPhrases_; }

    // Binary-search insert into a sorted list: the index of an equal entry (left as it is), or
    // the bitwise complement of the index where the new one went.
    static qsizetype sortedInsert(QStringList& list, const QString& s);
    // Removes the entry equal to `s`, if any; returns whether one was removed.
    static bool sortedRemove(QStringList& list, QStringView s);
    // The entry as every loader takes it: cut before the first '#', trimmed; empty = skipped.
    static QString cleanEntry(QStringView raw);
    // The same, as a view into `raw`.
    static QStringView cleanedEntry(QStringView raw);

private:
    // Adds cleaned entries in their load order; `ascending` when they are known to be sorted
    // and free of duplicates already.
    void addEntries(QStringList entries, ListKind kind, bool ascending = false);
    void removeEntry(const QString& entry, ListKind kind);
    void ensureIndex() const;
    // ensureIndex, and every rank given so far on the index's entries.
    void ensureRanks() const;
    void applyBuiltInRanks() const;

    QStringList words_;
    QStringList acronyms_;
    QStringList splitKeys_;
    QStringList splitPhrases_;
    // Folded words with their ranks, in load order: the first rank given to a word holds.
    std::vector<std::pair<QString, std::uint32_t>> ranks_;
    // Where among ranks_ the built-in table goes; -1: nowhere.
    qsizetype builtInRanksAt_ = -1;
    std::uint32_t sourceRank_ = 0;
    mutable WordIndex index_;
    mutable bool indexStale_ = true;
    mutable bool ranksStale_ = true;
};

}  // namespace zantry

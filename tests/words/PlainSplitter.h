/*
 * Cuts a name into dictionary words by reading it once from the left and once from the right and
 * keeping the better of the two results. The methods split and searchSplit call each other: split
 * deals with whole words, phrases and digits at one edge, while searchSplit tries the cuts one by
 * one and hands the remainder back to split. Neighbouring pieces that form a word are then joined,
 * and the chosen reading gets a last repair of one-letter pieces. Nothing is remembered between
 * calls, so the same remainder may be split many times.
 */
#pragma once

#include <QStringList>

#include "core/TextRules.h"
#include "words/Dictionary.h"

namespace zantry::testing {

// The splitter written down step by step as the algorithm reads, with no memory and no
// shortcuts: the reference the fast WordSplitter must agree with piece for piece.
class PlainSplitter {
public:
    explicit PlainSplitter(const Dictionary& d) : d_(d) {}

    QStringList splitDomainName(const QString& name) const {
        const QString word = text::lowerAscii(name).trimmed();
        const QStringList tokens = text::splitAtSeparators(word, u"- ");
        QStringList left;
        QStringList right;
        for (const QString& t : tokens) {
            if (allDigits(t)) {
                left.append(t);
            } else {
                left += split(t, true);
            }
        }
        for (const QString& t : tokens) {
            if (allDigits(t)) {
                right.append(t);
            } else {
                right += split(t, false);
            }
        }
        const qsizetype l = left.size();
        const qsizetype r = right.size();
        QStringList chosen = left;
        // A single piece means nothing was cut, so it loses to a reading with several. Otherwise
        // fewer pieces win and a tie keeps the left reading. With the words dollar, dollars, sand
        // and and, "dollarsand" gives dollar|sand from the left and dollars|and from the right: 2
        // against 2, so dollar|sand stays.
        if (l == 1) {
            if (r > 1) {
                chosen = right;
            }
        } else if (r > 1 && r < l) {
            chosen = right;
        }
        fixSingleLetters(chosen);
        return chosen;
    }

    // The order of the tests matters: a whole word is returned uncut even if it contains a phrase,
    // and phrases are tried before digits at the edge.
    QStringList split(const QString& input, bool leftToRight) const {
        const QString word = text::lowerAscii(input);
        if (d_.isWord(word)) {
            return {word};
        }
        const QStringList& keys = d_.splitKeys();
        // Keys and phrases run in parallel: the phrase at index k supplies the pieces for key k.
        // The order of the list decides, not the position in the word, and the text on either side
        // of the key is split on its own.
        for (qsizetype k = 0; k < keys.size(); ++k) {
            const qsizetype at = word.indexOf(keys[k]);
            if (at >= 0) {
                QStringList out = split(word.left(at), leftToRight);
                out += text::splitAtSeparators(d_.splitPhrases()[k], u" ");
                out += split(word.mid(at + keys[k].size()), leftToRight);
                return out;
            }
        }
        const qsizetype n = word.size();
        if (leftToRight) {
            qsizetype j = 0;
            while (j < n && word[j].isDigit() && word[j] <= u'9') {
                ++j;
            }
            if (j > 0 && j < n) {
                const QString digits = word.left(j);
                const QString rest = word.mid(j);
                const QStringList pieces = split(rest, true);
                if (pieces.size() > 1) {
                    return QStringList{digits} + pieces;
                }
                // One piece back from split can mean a known word or a failure. "24dogs" becomes
                // 24|dogs if dogs is a word, but "24qqq" stays whole.
                if (d_.isWord(rest)) {
                    return {digits, rest};
                }
                return {word};
            }
        } else {
            qsizetype j = 0;
            while (j < n && word[n - 1 - j].isDigit() && word[n - 1 - j] <= u'9') {
                ++j;
            }
            if (j > 0 && j < n) {
                const QString digits = word.right(j);
                const QString head = word.left(n - j);
                const QStringList pieces = split(head, false);
                if (pieces.size() > 1) {
                    return pieces + QStringList{digits};
                }
                if (d_.isWord(head)) {
                    return {head, digits};
                }
                return {word};
            }
        }
        QStringList out;
        searchSplit(word, 1, leftToRight, out);
        while (mergePass(out)) {
        }
        return out;
    }

    // Appends the first cut that works, growing the word at the starting edge from minFirst
    // characters. If none works, the whole text is appended as one piece.
    void searchSplit(const QString& word, qsizetype minFirst, bool leftToRight,
                     QStringList& out) const {
        const qsizetype n = word.size();
        if (n < minFirst) {
            out.append(word);
            return;
        }
        for (qsizetype i = minFirst; i <= n; ++i) {
            if (leftToRight) {
                const QString left = word.left(i);
                const QString right = word.mid(i);
                if (d_.isWord(left)) {
                    if (d_.isWord(right) || allDigits(right)) {
                        out << left << right;
                        return;
                    }
                    const QStringList pieces = split(right, true);
                    // A remainder that stays in one piece counts as a failure, so the search goes
                    // on with a longer left word.
                    if (pieces.size() > 1) {
                        out << left;
                        out += pieces;
                        return;
                    }
                }
            } else {
                const QString tail = word.right(i);
                const QString head = word.left(n - i);
                if (d_.isWord(tail)) {
                    if (d_.isWord(head) || allDigits(head)) {
                        out << head << tail;
                        return;
                    }
                    const QStringList pieces = split(head, false);
                    if (pieces.size() > 1) {
                        out += pieces;
                        out << tail;
                        return;
                    }
                }
            }
        }
        out.append(word);
    }

    // Makes at most one merge, so callers repeat it until it returns false: a merged piece may
    // join again with its neighbours. The longest run from the leftmost start is tried first:
    // kit|chen|sink tests "kitchensink", then "kitchen", and ends as kitchen|sink.
    bool mergePass(QStringList& pieces) const {
        for (qsizetype i = pieces.size() - 1; i >= 0; --i) {
            if (pieces[i].trimmed().isEmpty()) {
                pieces.removeAt(i);
            }
        }
        for (qsizetype j = 0; j < pieces.size(); ++j) {
            for (qsizetype e = pieces.size(); e >= j + 2; --e) {
                const QString joined = pieces.mid(j, e - j).join(QString());
                if (d_.isWord(joined)) {
                    pieces[j] = joined;
                    pieces.remove(j + 1, e - j - 1);
                    return true;
                }
            }
        }
        return false;
    }

    // With more than three pieces, re-splits the tail from the first one-letter piece, then from
    // one piece further left each time, until no one-letter piece remains.
    qsizetype fixSingleLetters(QStringList& pieces) const {
        const qsizetype n = pieces.size();
        qsizetype first = -1;
        for (qsizetype i = 0; i < n; ++i) {
            if (singleLetter(pieces[i])) {
                first = i;
                break;
            }
        }
        if (first >= 0 && n > 3) {
            qsizetype w = first;
            QStringList t;
            qsizetype lastStart = -1;
            for (;;) {
                if (t.size() > 1 && !anySingleLetter(t)) {
                    break;
                }
                t.clear();
                // Asking for a first piece longer than the present one rules out the same cut.
                searchSplit(pieces.mid(w).join(QString()), pieces[w].size() + 1, true, t);
                lastStart = w;
                --w;
                if (w < 0) {
                    break;
                }
            }
            // The attempt from piece 0 leaves the loop untested, so the result is checked again
            // here. On failure the old pieces stay.
            if (lastStart >= 0 && !anySingleLetter(t) && t.size() != 1) {
                pieces = pieces.mid(0, lastStart) + t;
            }
        }
        while (mergePass(pieces)) {
        }
        return pieces.size();
    }

private:
    // Empty text is not a number, so an empty remainder is no valid cut.
    static bool allDigits(const QString& s) {
        if (s.isEmpty()) {
            return false;
        }
        for (const QChar c : s) {
            if (c < u'0' || c > u'9') {
                return false;
            }
        }
        return true;
    }
    static bool singleLetter(const QString& p) {
        return p.size() == 1 && !(p[0] >= u'0' && p[0] <= u'9');
    }
    static bool anySingleLetter(const QStringList& pieces) {
        for (const QString& p : pieces) {
            if (singleLetter(p)) {
                return true;
            }
        }
        return false;
    }

    // Held by reference: the dictionary must outlive the splitter.
    const Dictionary& d_;
};

}  // namespace zantry::testing

#include "words/WordSplitter.h"

#include <algorithm>

#include "core/TextRules.h"
#include "words/Dictionary.h"

namespace zantry {

bool isDigitRun(QStringView s) {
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

bool isSingleLetter(QStringView piece) {
    return piece.size() == 1 && !(piece[0] >= u'0' && piece[0] <= u'9');
}

namespace {

bool hasSingleLetter(const QStringList& pieces) {
    for (const QString& p : pieces) {
        if (isSingleLetter(p)) {
            return true;
        }
    }
    return false;
}

}  // namespace

WordSplitter::WordSplitter(const Dictionary& dictionary)
    : dictionary_(dictionary), maxWordLength_(dictionary.maxWordLength()) {
    for (const QString& phrase : dictionary.splitPhrases()) {
        phraseTokens_.push_back(text::splitAtSeparators(phrase, u" "));
    }
    stamps_.assign(size_t((kFlatLimit + 1) * (kFlatLimit + 1)), 0);
    flat_.assign(stamps_.size(), -1);
}

void WordSplitter::begin(QStringView text, bool leftToRight) {
    ctx_.base = text.toString();
    const bool hasCapital =
        std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'A' && c <= u'Z'; });
    ctx_.lower = hasCapital ? text::lowerAscii(text) : ctx_.base;
    ctx_.leftToRight = leftToRight;
    // A key that is not in the whole string is in none of its parts.
    ctx_.anyKey = false;
    for (const QString& key : dictionary_.splitKeys()) {
        if (ctx_.lower.contains(key)) {
            ctx_.anyKey = true;
            break;
        }
    }
    // A long token is searched by both directions and looks up each of its substrings up to
    // the longest word, so the words starting at each place are found once, with one running
    // hash per place.
    if (ctx_.lower.size() < kLengthTableFrom || maxWordLength_ > 32) {
        wordLengths_.clear();
        tableText_.clear();
    } else if (ctx_.lower != tableText_) {
        tableText_ = ctx_.lower;
        wordLengths_.resize(size_t(tableText_.size()));
        for (qsizetype a = 0; a < tableText_.size(); ++a) {
            wordLengths_[size_t(a)] =
                dictionary_.foldedPrefixLengths(QStringView(tableText_).mid(a));
        }
    }
    results_.clear();
    wide_.clear();
    if (++generation_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0);
        generation_ = 1;
    }
}

int* WordSplitter::memoSlot(qsizetype a, qsizetype b) {
    if (ctx_.lower.size() <= kFlatLimit) {
        const size_t k = size_t(a * (kFlatLimit + 1) + b);
        if (stamps_[k] != generation_) {
            stamps_[k] = generation_;
            flat_[k] = -1;
        }
        return &flat_[k];
    }
    const quint64 key = quint64(a) << 32 | quint64(b);
    auto it = wide_.find(key);
    if (it == wide_.end()) {
        it = wide_.insert(key, -1);
    }
    return &it.value();
}

bool WordSplitter::isWordAt(qsizetype a, qsizetype b) const {
    if (!wordLengths_.empty()) {
        const qsizetype n = b - a;
        return n >= 1 && n <= 32 && (wordLengths_[size_t(a)] >> (n - 1) & 1) != 0;
    }
    return b - a <= maxWordLength_ &&
           dictionary_.isFoldedWord(QStringView(ctx_.lower).mid(a, b - a));
}

QStringList WordSplitter::splitRange(qsizetype a, qsizetype b, bool* settled) {
    if (const int known = *memoSlot(a, b); known >= 0) {
        const Result& result = results_[size_t(known)];
        if (settled) {
            *settled = result.settled;
        }
        return result.pieces;
    }
    bool computedSettled = false;
    QStringList pieces = computeSplit(a, b, computedSettled);
    if (settled) {
        *settled = computedSettled;
    }
    results_.push_back({pieces, computedSettled});
    // The recursion may have moved the hash's storage, so the slot is looked up again.
    *memoSlot(a, b) = int(results_.size() - 1);
    return pieces;
}

QStringList WordSplitter::computeSplit(qsizetype a, qsizetype b, bool& settled) {
    const QStringView word = QStringView(ctx_.lower).mid(a, b - a);
    const qsizetype n = word.size();
    settled = false;
    if (isWordAt(a, b)) {
        settled = true;
        return {word.toString()};
    }
    if (ctx_.anyKey) {
        const QStringList& keys = dictionary_.splitKeys();
        for (qsizetype k = 0; k < keys.size(); ++k) {
            const qsizetype at = word.indexOf(keys.at(k));
            if (at < 0) {
                continue;
            }
            QStringList out = splitRange(a, a + at);
            out += phraseTokens_[size_t(k)];
            out += splitRange(a + at + keys.at(k).size(), b);
            return out;
        }
    }
    if (ctx_.leftToRight) {
        qsizetype j = 0;
        while (j < n && word[j] >= u'0' && word[j] <= u'9') {
            ++j;
        }
        if (j > 0 && j < n) {
            const QStringList rest = splitRange(a + j, b);
            if (rest.size() > 1) {
                return QStringList{word.left(j).toString()} + rest;
            }
            if (isWordAt(a + j, b)) {
                return {word.left(j).toString(), word.mid(j).toString()};
            }
            return {word.toString()};
        }
    } else {
        qsizetype j = 0;
        while (j < n && word[n - 1 - j] >= u'0' && word[n - 1 - j] <= u'9') {
            ++j;
        }
        if (j > 0 && j < n) {
            QStringList head = splitRange(a, b - j);
            if (head.size() > 1) {
                head.append(word.right(j).toString());
                return head;
            }
            if (isWordAt(a, b - j)) {
                return {word.left(n - j).toString(), word.right(j).toString()};
            }
            return {word.toString()};
        }
    }
    QStringList out;
    qsizetype fresh = -1;
    searchSplit(a, b, 1, false, out, &fresh);
    if (fresh >= 0) {
        mergeAround(out, fresh);
    } else {
        mergeAll(out);
    }
    settled = true;
    return out;
}

void WordSplitter::searchSplit(qsizetype a, qsizetype b, qsizetype minFirst, bool fromBase,
                               QStringList& out, qsizetype* fresh) {
    const QString& source = fromBase ? ctx_.base : ctx_.lower;
    const qsizetype n = b - a;
    const auto piece = [&](qsizetype from, qsizetype to) { return source.mid(from, to - from); };
    if (n < minFirst) {
        out.append(piece(a, b));
        return;
    }
    // Only a word can be the fixed piece, so lengths beyond the longest word are not tried.
    const qsizetype last = std::min(n, maxWordLength_);
    for (qsizetype i = minFirst; i <= last; ++i) {
        if (ctx_.leftToRight) {
            const qsizetype cut = a + i;
            if (!isWordAt(a, cut)) {
                continue;
            }
            if (isWordAt(cut, b) || isDigitRun(QStringView(ctx_.lower).mid(cut, b - cut))) {
                out.append(piece(a, cut));
                out.append(piece(cut, b));
                return;
            }
            bool settled = false;
            const QStringList rest = splitRange(cut, b, &settled);
            if (rest.size() > 1) {
                out.append(piece(a, cut));
                out += rest;
                if (fresh && settled) {
                    *fresh = 0;
                }
                return;
            }
        } else {
            const qsizetype cut = b - i;
            if (!isWordAt(cut, b)) {
                continue;
            }
            if (isWordAt(a, cut) || isDigitRun(QStringView(ctx_.lower).mid(a, cut - a))) {
                out.append(piece(a, cut));
                out.append(piece(cut, b));
                return;
            }
            bool settled = false;
            const QStringList head = splitRange(a, cut, &settled);
            if (head.size() > 1) {
                out += head;
                out.append(piece(cut, b));
                if (fresh && settled) {
                    *fresh = out.size() - 1;
                }
                return;
            }
        }
    }
    out.append(piece(a, b));
}

QStringList WordSplitter::split(QStringView word, bool leftToRight) {
    begin(word, leftToRight);
    return splitRange(0, ctx_.lower.size(), &lastSettled_);
}

void WordSplitter::dropBlankPieces(QStringList& pieces) {
    for (qsizetype i = pieces.size() - 1; i >= 0; --i) {
        const QString& p = pieces.at(i);
        if (std::all_of(p.cbegin(), p.cend(), [](QChar c) { return c.isSpace(); })) {
            pieces.removeAt(i);
        }
    }
}

bool WordSplitter::mergePass(QStringList& pieces) const {
    dropBlankPieces(pieces);
    return mergeFrom(pieces, 0) >= 0;
}

bool WordSplitter::joinPieces(const QStringList& pieces, qsizetype from, qsizetype to) const {
    joined_.clear();
    joinEnds_.assign(1, 0);
    bool folded = true;
    for (qsizetype i = from; i < to; ++i) {
        const QString& piece = pieces.at(i);
        for (const QChar c : piece) {
            folded = folded && !(c >= u'A' && c <= u'Z');
        }
        joined_.append(reinterpret_cast<const char16_t*>(piece.utf16()), size_t(piece.size()));
        joinEnds_.push_back(qsizetype(joined_.size()));
    }
    return folded;
}

std::uint32_t WordSplitter::prefixWords(QStringView text) const {
    return dictionary_.foldedPrefixLengths(text);
}

qsizetype WordSplitter::mergeFrom(QStringList& pieces, qsizetype from) const {
    const qsizetype count = pieces.size();
    for (qsizetype j = from; j < count; ++j) {
        // Runs longer than the longest word cannot be one, so the longest run tried is the
        // last that fits; the order of the tries is the algorithm's.
        qsizetype end = j;
        qsizetype length = 0;
        while (end < count && length + pieces.at(end).size() <= maxWordLength_) {
            length += pieces.at(end).size();
            ++end;
        }
        if (end < j + 2) {
            continue;
        }
        // Every run from j is a prefix of the join from j: without capitals, one running hash
        // finds the words among them all.
        const bool folded = joinPieces(pieces, j, end);
        const bool byMask = folded && maxWordLength_ <= 32 && end - j > 2;
        const std::uint32_t words =
            byMask ? prefixWords(QStringView(joined_.data(), qsizetype(joined_.size()))) : 0;
        for (qsizetype e = end; e >= j + 2; --e) {
            const QStringView run(joined_.data(), joinEnds_[size_t(e - j)]);
            if (byMask ? (words >> (run.size() - 1) & 1) != 0 : dictionary_.isWord(run)) {
                pieces[j] = run.toString();
                pieces.remove(j + 1, e - j - 1);
                return j;
            }
        }
    }
    return -1;
}

void WordSplitter::mergeAround(QStringList& pieces, qsizetype k) const {
    const QString& added = pieces.at(k);
    if (std::all_of(added.cbegin(), added.cend(), [](QChar c) { return c.isSpace(); })) {
        mergeAll(pieces);
        return;
    }
    // Runs without piece k are runs of a settled list and so no word; a pass from the start
    // would try the runs through k in this order, and after a merge nothing more can merge.
    const qsizetype count = pieces.size();
    qsizetype first = k;
    qsizetype length = added.size();
    while (first > 0 && length + pieces.at(first - 1).size() <= maxWordLength_) {
        --first;
        length += pieces.at(first).size();
    }
    qsizetype last = k + 1;
    length = added.size();
    while (last < count && length + pieces.at(last).size() <= maxWordLength_) {
        length += pieces.at(last).size();
        ++last;
    }
    // Every run through k lies within pieces first..last-1: they are joined once, and each run
    // is a view of the join.
    const bool folded = joinPieces(pieces, first, last);
    const auto at = [&](qsizetype piece) { return joinEnds_[size_t(piece - first)]; };
    // The longest run from j ends no earlier than the one from j - 1.
    qsizetype end = first;
    for (qsizetype j = first; j <= k; ++j) {
        end = std::max(end, j);
        while (end < last && at(end + 1) - at(j) <= maxWordLength_) {
            ++end;
        }
        const qsizetype lowestEnd = std::max(j + 2, k + 1);
        const bool byMask = folded && maxWordLength_ <= 32 && end - lowestEnd > 1;
        const std::uint32_t words =
            byMask ? prefixWords(QStringView(joined_.data() + at(j), at(end) - at(j))) : 0;
        for (qsizetype e = end; e >= lowestEnd; --e) {
            const QStringView run(joined_.data() + at(j), at(e) - at(j));
            const bool word = byMask   ? (words >> (run.size() - 1) & 1) != 0
                              : folded ? dictionary_.isFoldedWord(run)
                                       : dictionary_.isWord(run);
            if (word) {
                pieces[j] = run.toString();
                pieces.remove(j + 1, e - j - 1);
                return;
            }
        }
    }
}

void WordSplitter::mergeAll(QStringList& pieces) const {
    dropBlankPieces(pieces);
    // A pass that merged the run at piece j had tried and refused every run starting before j,
    // and every longer run at j; the merge leaves the texts of those runs as they were, so the
    // next pass can begin after j and still find what a pass from the start would.
    qsizetype j = 0;
    while (j < pieces.size()) {
        const qsizetype merged = mergeFrom(pieces, j);
        if (merged < 0) {
            return;
        }
        j = merged + 1;
    }
}

qsizetype WordSplitter::fixSingleLetters(QStringList& pieces, bool settled) {
    const qsizetype n = pieces.size();
    qsizetype w = -1;
    for (qsizetype i = 0; i < n; ++i) {
        if (isSingleLetter(pieces.at(i))) {
            w = i;
            break;
        }
    }
    if (w >= 0 && n > 3) {
        QStringList tail;
        qsizetype lastStart = -1;
        for (;;) {
            if (tail.size() > 1 && !hasSingleLetter(tail)) {
                break;
            }
            QString window;
            for (qsizetype k = w; k < n; ++k) {
                window += pieces.at(k);
            }
            begin(window, true);
            tail.clear();
            searchSplit(0, window.size(), pieces.at(w).size() + 1, true, tail);
            lastStart = w;
            if (--w < 0) {
                break;
            }
        }
        if (lastStart >= 0 && !hasSingleLetter(tail) && tail.size() != 1) {
            pieces.remove(lastStart, n - lastStart);
            pieces += tail;
            settled = false;
        }
    }
    // Settled pieces left as they were have nothing to merge.
    if (!settled) {
        mergeAll(pieces);
    }
    return pieces.size();
}

QStringList WordSplitter::splitDomainName(QStringView name) {
    const QString lowered = text::lowerAscii(name).trimmed();
    const QStringList tokens = text::splitAtSeparators(lowered, u"- ");
    QStringList ltr;
    QStringList rtl;
    // One searched token's pieces may be settled; pieces of several tokens may merge across them.
    bool ltrSettled = false;
    bool rtlSettled = false;
    for (const QString& token : tokens) {
        // No domain name is longer; a longer token is a line of something else, and searching
        // it would recurse once per character.
        if (isDigitRun(token) || token.size() > kLongestSearchedToken) {
            ltr.append(token);
            rtl.append(token);
        } else {
            ltr += split(token, true);
            ltrSettled = tokens.size() == 1 && lastSettled_;
            rtl += split(token, false);
            rtlSettled = tokens.size() == 1 && lastSettled_;
        }
    }
    const qsizetype l = ltr.size();
    const qsizetype r = rtl.size();
    const bool right = (l == 1 && r > 1) || (l != 1 && r > 1 && r < l);
    QStringList chosen = right ? rtl : ltr;
    fixSingleLetters(chosen, right ? rtlSettled : ltrSettled);
    return chosen;
}

}  // namespace zantry

/*
 * Splits a run-together name into dictionary words by searching from both ends and keeping one of
 * the two results. splitDomainName drives it: split calls begin to set up the text and the memo,
 * splitRange and computeSplit recurse over sub-ranges, and fixSingleLetters and mergeAll tidy the
 * chosen pieces. Pieces are offsets into text_, linked through cells_ into chains that start at
 * the end searched first and may share tails. The leading unsettled cells of a result may still
 * merge with their neighbours. begin discards the previous search, so its pieces must be copied
 * out first.
 */
#include "words/WordSplitter.h"

#include <algorithm>

#include "core/TextRules.h"
#include "words/Dictionary.h"

namespace zantry {

// Empty text is not a digit run, so searchSplit does not accept an empty remainder as a finished
// split.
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

// A lone symbol counts as well: only 0-9 are excluded.
bool isSingleLetter(QStringView piece) {
    return piece.size() == 1 && !(piece[0] >= u'0' && piece[0] <= u'9');
}

namespace {

// Empty text is blank too, which lets mergeTouching drop the piece that an empty range yields.
bool isBlank(QStringView s) {
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.isSpace(); });
}

}  // namespace

WordSplitter::WordSplitter(const Dictionary& dictionary)
    : dictionary_(dictionary), maxWordLength_(dictionary.maxWordLength()) {
    // withPhrase fetches these tokens by an index into splitKeys, so both dictionary lists must
    // run in the same order.
    for (const QString& phrase : dictionary.splitPhrases()) {
        phraseTokens_.push_back(text::splitAtSeparators(phrase, u" "));
    }
    stamps_.assign(size_t((kFlatLimit + 1) * (kFlatLimit + 1)), 0);
    flat_.assign(stamps_.size(), -1);
}

// Sets up everything the range methods share, so it must run before a search. text_ gets the
// lower-cased text at offset 0 and, only if there was a capital, the original at baseAt_;
// otherwise one copy serves both.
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
        // The remembered text is cleared with the table; otherwise a later call with that text
        // could take the empty table for a filled one.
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
    text_.assign(reinterpret_cast<const char16_t*>(ctx_.lower.utf16()), size_t(ctx_.lower.size()));
    lowerSize_ = ctx_.lower.size();
    baseAt_ = 0;
    if (hasCapital) {
        baseAt_ = qsizetype(text_.size());
        text_.append(reinterpret_cast<const char16_t*>(ctx_.base.utf16()),
                     size_t(ctx_.base.size()));
    }
    cells_.clear();
    results_.clear();
    wide_.clear();
    // Raising the generation voids all of flat_ without touching it. When the counter wraps to 0,
    // old stamps could match again, so they are wiped and counting restarts at 1.
    if (++generation_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0);
        generation_ = 1;
    }
}

// The slot holds an index into results_, or -1 while the range is unsolved. Texts up to kFlatLimit
// use the flat table, longer ones the hash.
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

// The test for n >= 1 must precede the table read, because an empty range can start at the end of
// the text, one past the last entry. Bit n - 1 stands for length n, so a word of 4 units sets bit
// 3.
bool WordSplitter::isWordAt(qsizetype a, qsizetype b) const {
    if (!wordLengths_.empty()) {
        const qsizetype n = b - a;
        return n >= 1 && n <= 32 && (wordLengths_[size_t(a)] >> (n - 1) & 1) != 0;
    }
    return b - a <= maxWordLength_ &&
           dictionary_.isFoldedWord(QStringView(ctx_.lower).mid(a, b - a));
}

WordSplitter::Piece WordSplitter::rangePiece(qsizetype a, qsizetype b, bool fromBase) const {
    return {std::int32_t((fromBase ? baseAt_ : 0) + a), std::int32_t(b - a)};
}

// Appending may move the storage of text_, so views taken from textOf before this call must not be
// used after it; offsets stay valid.
WordSplitter::Piece WordSplitter::addText(QStringView s) {
    const Piece piece{std::int32_t(text_.size()), std::int32_t(s.size())};
    text_.append(reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size()));
    return piece;
}

QStringView WordSplitter::textOf(Piece p) const {
    return QStringView(text_.data() + p.offset, p.length);
}

// Cells are not altered once added, which is what lets several results share one tail.
std::int32_t WordSplitter::prepend(Piece p, std::int32_t next) {
    cells_.push_back({p, next});
    return std::int32_t(cells_.size() - 1);
}

// One piece that is still open to merging. Callers take a count of 1 as "no split" and ask
// isWordAt separately whether the range is a whole word.
WordSplitter::Result WordSplitter::single(Piece p) {
    return {prepend(p, -1), 1, 1};
}

// For "red" and "car" the chain starts at "red" left to right and at "car" right to left.
WordSplitter::Result WordSplitter::pair(Piece first, Piece second) {
    const std::int32_t head = ctx_.leftToRight ? prepend(first, prepend(second, -1))
                                               : prepend(second, prepend(first, -1));
    return {head, 2, 2};
}

bool WordSplitter::hasSingleLetter(const Result& result) const {
    for (std::int32_t c = result.head; c >= 0; c = cells_[size_t(c)].next) {
        if (isSingleLetter(textOf(cells_[size_t(c)].piece))) {
            return true;
        }
    }
    return false;
}

QStringList WordSplitter::piecesOf(const Result& result) const {
    QStringList out;
    out.reserve(result.count);
    for (std::int32_t c = result.head; c >= 0; c = cells_[size_t(c)].next) {
        out.append(textOf(cells_[size_t(c)].piece).toString());
    }
    if (!ctx_.leftToRight) {
        std::reverse(out.begin(), out.end());
    }
    return out;
}

// Within one search a range's result depends only on its position, so failures are remembered as
// well as splits, and overlapping tries in searchSplit do not repeat the same recursion. The
// result is returned by value because results_ can grow and move.
WordSplitter::Result WordSplitter::splitRange(qsizetype a, qsizetype b) {
    if (const int known = *memoSlot(a, b); known >= 0) {
        return results_[size_t(known)];
    }
    const Result result = computeSplit(a, b);
    results_.push_back(result);
    // The recursion may have moved the hash's storage, so the slot is looked up again.
    *memoSlot(a, b) = int(results_.size() - 1);
    return result;
}

// The order of cases matters: a whole word, then a split key, then digits at the end searched
// first, then the general search. Only the general search is settled here; the key and digit cases
// pass their unsettled cells up to the caller.
WordSplitter::Result WordSplitter::computeSplit(qsizetype a, qsizetype b) {
    const QStringView word = QStringView(ctx_.lower).mid(a, b - a);
    const qsizetype n = word.size();
    if (isWordAt(a, b)) {
        return {prepend(rangePiece(a, b), -1), 1, 0};
    }
    if (ctx_.anyKey) {
        const QStringList& keys = dictionary_.splitKeys();
        // Keys are tried in list order, not by position, and the first one present decides. It is
        // cut out of the text and its phrase tokens take its place.
        for (qsizetype k = 0; k < keys.size(); ++k) {
            const qsizetype at = word.indexOf(keys.at(k));
            if (at < 0) {
                continue;
            }
            const Result left = splitRange(a, a + at);
            const Result right = splitRange(a + at + keys.at(k).size(), b);
            return withPhrase(left, k, right);
        }
    }
    // In "24hours" the digits come off and "hours" is a word, so the pair is "24", "hours". If the
    // remainder neither splits nor is a word, the whole range stays one piece, digits included. An
    // all-digit range fails j < n and goes on to the search.
    if (ctx_.leftToRight) {
        qsizetype j = 0;
        while (j < n && word[j] >= u'0' && word[j] <= u'9') {
            ++j;
        }
        if (j > 0 && j < n) {
            const Result rest = splitRange(a + j, b);
            if (rest.count > 1) {
                return {prepend(rangePiece(a, a + j), rest.head), rest.count + 1,
                        rest.unsettled + 1};
            }
            if (isWordAt(a + j, b)) {
                return pair(rangePiece(a, a + j), rangePiece(a + j, b));
            }
            return single(rangePiece(a, b));
        }
    } else {
        qsizetype j = 0;
        while (j < n && word[n - 1 - j] >= u'0' && word[n - 1 - j] <= u'9') {
            ++j;
        }
        if (j > 0 && j < n) {
            const Result head = splitRange(a, b - j);
            if (head.count > 1) {
                return {prepend(rangePiece(b - j, b), head.head), head.count + 1,
                        head.unsettled + 1};
            }
            if (isWordAt(a, b - j)) {
                return pair(rangePiece(a, b - j), rangePiece(b - j, b));
            }
            return single(rangePiece(a, b));
        }
    }
    Result out = searchSplit(a, b, 1, false);
    settle(out);
    return out;
}

WordSplitter::Result WordSplitter::withPhrase(const Result& left, qsizetype phrase,
                                              const Result& right) {
    // The side that comes first in the chain is copied, the tokens go between, and the other
    // side's chain is shared.
    const Result& near = ctx_.leftToRight ? left : right;
    const Result& far = ctx_.leftToRight ? right : left;
    const QStringList& tokens = phraseTokens_[size_t(phrase)];
    window_.clear();
    for (std::int32_t c = near.head; c >= 0; c = cells_[size_t(c)].next) {
        window_.push_back(cells_[size_t(c)].piece);
    }
    for (qsizetype t = 0; t < tokens.size(); ++t) {
        // Tokens go in chain order: right to left, "new york" is added as "york", "new".
        window_.push_back(addText(tokens.at(ctx_.leftToRight ? t : tokens.size() - 1 - t)));
    }
    std::int32_t head = far.head;
    for (auto it = window_.rbegin(); it != window_.rend(); ++it) {
        head = prepend(*it, head);
    }
    // The copied cells all count as unsettled, since they now stand beside tokens they were never
    // tried with. A near side of 2, 2 tokens and a settled far side of 3 give a count of 7 with 4
    // unsettled.
    const std::int32_t count = std::int32_t(window_.size()) + far.count;
    return {head, count, std::int32_t(window_.size()) + far.unsettled};
}

// Fixes a word at the end searched first, shortest first, and stops at the first length whose
// remainder is a word, a digit run or splits in turn. Later lengths are not compared, so a start
// that is too short is left to the merge passes. minFirst lets fixSingleLetters demand a longer
// first piece. fromBase keeps the original capitals in pieces cut here, while those from
// splitRange are lower-cased.
WordSplitter::Result WordSplitter::searchSplit(qsizetype a, qsizetype b, qsizetype minFirst,
                                               bool fromBase) {
    const qsizetype n = b - a;
    if (n < minFirst) {
        return single(rangePiece(a, b, fromBase));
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
                return pair(rangePiece(a, cut, fromBase), rangePiece(cut, b, fromBase));
            }
            const Result rest = splitRange(cut, b);
            if (rest.count > 1) {
                return {prepend(rangePiece(a, cut, fromBase), rest.head), rest.count + 1,
                        rest.unsettled + 1};
            }
        } else {
            const qsizetype cut = b - i;
            if (!isWordAt(cut, b)) {
                continue;
            }
            if (isWordAt(a, cut) || isDigitRun(QStringView(ctx_.lower).mid(a, cut - a))) {
                return pair(rangePiece(a, cut, fromBase), rangePiece(cut, b, fromBase));
            }
            const Result head = splitRange(a, cut);
            if (head.count > 1) {
                return {prepend(rangePiece(cut, b, fromBase), head.head), head.count + 1,
                        head.unsettled + 1};
            }
        }
    }
    return single(rangePiece(a, b, fromBase));
}

// Each call overwrites lastSettled_, so splitDomainName reads it before searching the other way.
QStringList WordSplitter::split(QStringView word, bool leftToRight) {
    begin(word, leftToRight);
    const Result result = splitRange(0, ctx_.lower.size());
    lastSettled_ = result.unsettled == 0;
    return piecesOf(result);
}

// Tries the merges that involve the unsettled front of the chain, then marks the result settled.
// For an empty range the blank piece is dropped, leaving head -1 and count 0, which callers read
// as not split.
void WordSplitter::settle(Result& result) {
    if (result.unsettled == 0 || (result.unsettled == 1 && settleHead(result))) {
        return;
    }
    // A run that forms a word is no longer than the longest word, so past the unsettled cells
    // only the settled ones within that reach can take part.
    window_.clear();
    std::int32_t c = result.head;
    for (std::int32_t k = 0; k < result.unsettled && c >= 0; ++k) {
        window_.push_back(cells_[size_t(c)].piece);
        c = cells_[size_t(c)].next;
    }
    const qsizetype unsettled = qsizetype(window_.size());
    qsizetype reach = 0;
    while (c >= 0 && reach + cells_[size_t(c)].piece.length <= maxWordLength_) {
        reach += cells_[size_t(c)].piece.length;
        window_.push_back(cells_[size_t(c)].piece);
        c = cells_[size_t(c)].next;
    }
    const qsizetype taken = qsizetype(window_.size());
    // Merging needs reading order, so a right-to-left window is turned round and its unsettled
    // cells land at the back: with 5 taken and 2 unsettled, [lo, hi) is [3, 5).
    qsizetype lo = 0;
    qsizetype hi = unsettled;
    if (!ctx_.leftToRight) {
        std::reverse(window_.begin(), window_.end());
        lo = taken - unsettled;
        hi = taken;
    }
    result.unsettled = 0;
    if (!mergeTouching(window_, lo, hi)) {
        return;
    }
    // The rebuilt cells are hung on c, the first cell beyond the window, so the rest of the chain
    // stays shared.
    std::int32_t head = c;
    if (ctx_.leftToRight) {
        for (auto it = window_.rbegin(); it != window_.rend(); ++it) {
            head = prepend(*it, head);
        }
    } else {
        for (const Piece& piece : window_) {
            head = prepend(piece, head);
        }
    }
    result.head = head;
    result.count -= std::int32_t(taken - qsizetype(window_.size()));
}

// A shortcut for a single unsettled head when the word table exists. False leaves the result
// untouched and sends settle down the general path; true means it is settled, whether or not
// anything merged.
bool WordSplitter::settleHead(Result& result) {
    const Cell& head = cells_[size_t(result.head)];
    const Piece piece = head.piece;
    if (wordLengths_.empty() || piece.offset + piece.length > lowerSize_ ||
        isBlank(textOf(piece))) {
        return false;
    }
    // The runs through the head are stretches of the text that end (left to right: start) where
    // the head does, longest first; the table of word ends tells each in one step.
    std::int32_t c = head.next;
    std::int32_t taken = 0;
    std::int32_t best = -1;
    std::int32_t bestTaken = 0;
    Piece run = piece;
    Piece bestRun;
    if (ctx_.leftToRight) {
        const std::uint32_t words = wordLengths_[size_t(piece.offset)];
        // If no bit above the head's own length is set, no longer word starts here and nothing can
        // merge. The length is tested first because shifting a 32-bit value by 32 or more is
        // undefined.
        if (piece.length >= 32 || words >> piece.length == 0) {
            result.unsettled = 0;
            return true;
        }
        for (; c >= 0; c = cells_[size_t(c)].next) {
            const Piece next = cells_[size_t(c)].piece;
            if (run.length + next.length > maxWordLength_) {
                break;
            }
            if (next.offset != run.offset + run.length || next.offset + next.length > lowerSize_) {
                return false;
            }
            run.length += next.length;
            ++taken;
            // Runs only grow, so the last hit is the longest. For "car", "pet", "s" with "carpet"
            // and "carpets" as words, bestTaken ends at 2 and the count falls from 3 to 1.
            if ((words >> (run.length - 1) & 1) != 0) {
                best = c;
                bestTaken = taken;
                bestRun = run;
            }
        }
    } else {
        const std::int32_t end = piece.offset + piece.length;
        for (; c >= 0; c = cells_[size_t(c)].next) {
            const Piece before = cells_[size_t(c)].piece;
            if (run.length + before.length > maxWordLength_) {
                break;
            }
            if (before.offset + before.length != run.offset) {
                return false;
            }
            run = {before.offset, end - before.offset};
            ++taken;
            // Here the start moves with each step, so one mask cannot answer for all the runs as
            // it does left to right.
            if (isWordAt(run.offset, end)) {
                best = c;
                bestTaken = taken;
                bestRun = run;
            }
        }
    }
    if (best >= 0) {
        result.head = prepend(bestRun, cells_[size_t(best)].next);
        result.count -= bestTaken;
    }
    result.unsettled = 0;
    return true;
}

// Entry i of joinEnds_ is where piece i starts, and the last entry is the total: "new", "york"
// give 0, 3, 7. The result tells whether the text is free of A-Z and so fit for the folded
// look-ups.
bool WordSplitter::joinPieces(const std::vector<Piece>& pieces) {
    joined_.clear();
    joinEnds_.assign(1, 0);
    bool folded = true;
    for (const Piece& piece : pieces) {
        const QStringView s = textOf(piece);
        for (const QChar c : s) {
            folded = folded && !(c >= u'A' && c <= u'Z');
        }
        joined_.append(reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size()));
        joinEnds_.push_back(qsizetype(joined_.size()));
    }
    return folded;
}

// Joins neighbours whose combined text is a word, trying the longest run first at each start, and
// tells whether the pieces changed. They must be in reading order, and [lo, hi) marks those not
// yet tried with their neighbours.
bool WordSplitter::mergeTouching(std::vector<Piece>& pieces, qsizetype lo, qsizetype hi) {
    bool changed = false;
    // Blank pieces go first, as in every merge pass; settled pieces hold none.
    for (qsizetype i = qsizetype(pieces.size()) - 1; i >= 0; --i) {
        if (isBlank(textOf(pieces[size_t(i)]))) {
            pieces.erase(pieces.begin() + i);
            // Erasing a piece in front of a bound moves that bound down by one.
            lo -= i < lo ? 1 : 0;
            hi -= i < hi ? 1 : 0;
            changed = true;
        }
    }
    const bool folded = joinPieces(pieces);
    // Pieces that follow each other in the lower-cased text are looked up in the table of word
    // ends, without a hash.
    bool inTable = !wordLengths_.empty();
    for (size_t i = 0; inTable && i < pieces.size(); ++i) {
        inTable = pieces[i].offset + pieces[i].length <= lowerSize_ &&
                  (i == 0 || pieces[i - 1].offset + pieces[i - 1].length == pieces[i].offset);
    }
    const auto at = [&](qsizetype piece) { return joinEnds_[size_t(piece)]; };
    // A pass that merged the run at piece j had tried and refused every run starting before j,
    // and every longer run at j; the merge leaves the texts of those runs as they were, so the
    // next pass can begin after j and still find what a pass from the start would. Runs that
    // take in no piece of [lo, hi) are runs of settled pieces, and none of those is a word.
    qsizetype j = 0;
    qsizetype end = 0;
    while (j < hi) {
        const qsizetype count = qsizetype(pieces.size());
        end = std::max(end, j);
        while (end < count && at(end + 1) - at(j) <= maxWordLength_) {
            ++end;
        }
        // A run needs at least two pieces and must take in piece lo. With lo = 3 and j = 0, ends
        // below 4 would cover settled pieces only.
        const qsizetype lowestEnd = std::max(j + 2, lo + 1);
        if (end < lowestEnd) {
            ++j;
            continue;
        }
        const QStringView from(joined_.data() + at(j), at(end) - at(j));
        // One mask answers for all the ends, so it is fetched only when there is more than one to
        // try.
        const bool byMask = !inTable && folded && maxWordLength_ <= 32 && end - lowestEnd > 0;
        const std::uint32_t words = byMask ? dictionary_.foldedPrefixLengths(from) : 0;
        qsizetype e = end;
        for (; e >= lowestEnd; --e) {
            const qsizetype length = at(e) - at(j);
            const bool word =
                inTable  ? isWordAt(pieces[size_t(j)].offset, pieces[size_t(j)].offset + length)
                : byMask ? (words >> (length - 1) & 1) != 0
                : folded ? dictionary_.isFoldedWord(from.left(length))
                         : dictionary_.isWord(from.left(length));
            if (word) {
                break;
            }
        }
        if (e < lowestEnd) {
            ++j;
            continue;
        }
        // The merged piece is a stretch of text_ when its pieces follow each other there.
        bool adjacent = true;
        for (qsizetype i = j + 1; adjacent && i < e; ++i) {
            adjacent = pieces[size_t(i - 1)].offset + pieces[size_t(i - 1)].length ==
                       pieces[size_t(i)].offset;
        }
        const qsizetype length = at(e) - at(j);
        pieces[size_t(j)] = adjacent ? Piece{pieces[size_t(j)].offset, std::int32_t(length)}
                                     : addText(QStringView(joined_.data() + at(j), length));
        pieces.erase(pieces.begin() + j + 1, pieces.begin() + e);
        // joined_ keeps its text; only the boundaries inside the merged run go.
        joinEnds_.erase(joinEnds_.begin() + j + 1, joinEnds_.begin() + e);
        // The run's e - j pieces are now one: with j = 1, e = 4 and hi = 5, hi becomes 3. If the
        // run reached past hi, the merged piece is the last in the range.
        hi = e <= hi ? hi - (e - j - 1) : j + 1;
        lo = std::min(lo, j);
        changed = true;
        ++j;
        end = j;
    }
    return changed;
}

// Setting lowerSize_ to 0 puts every non-empty piece outside the lower-cased text, so
// mergeTouching does not consult a word table that describes another text. Replacing text_ also
// makes the chains of the last search unreadable.
void WordSplitter::mergeAll(QStringList& pieces) {
    text_.clear();
    lowerSize_ = 0;
    window_.clear();
    for (const QString& piece : pieces) {
        window_.push_back(addText(piece));
    }
    if (mergeTouching(window_, 0, qsizetype(window_.size()))) {
        pieces.clear();
        for (const Piece& piece : window_) {
            pieces.append(textOf(piece).toString());
        }
    }
}

// Re-splits the tail of a row of more than three pieces, starting at its first single letter. From
// "my", "fun", "s", "kitten" the window "skitten" can give "skit", "ten", and the row becomes
// "my", "fun", "skit", "ten". The search runs left to right whichever direction produced the
// pieces.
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
        // Every window is a stretch at the end of the joined pieces, and the pieces of a
        // sub-range depend only on its text: all windows share one context and what it
        // remembers, instead of searching each window afresh.
        QString joined;
        for (const QString& piece : pieces) {
            joined += piece;
        }
        begin(joined, true);
        qsizetype start = 0;
        for (qsizetype k = 0; k < w; ++k) {
            start += pieces.at(k).size();
        }
        Result tail;
        bool tailHasSingle = false;
        qsizetype lastStart = -1;
        for (;;) {
            if (tail.count > 1 && !tailHasSingle) {
                break;
            }
            // Asking for one unit more than piece w holds keeps the search from returning that
            // piece as its first again. After a failed try the window widens by one piece to the
            // left.
            tail = searchSplit(start, joined.size(), pieces.at(w).size() + 1, true);
            tailHasSingle = hasSingleLetter(tail);
            lastStart = w;
            if (--w < 0) {
                break;
            }
            start -= pieces.at(w).size();
        }
        if (lastStart >= 0 && !tailHasSingle && tail.count != 1) {
            const QStringList replacement = piecesOf(tail);
            pieces.remove(lastStart, n - lastStart);
            pieces += replacement;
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
    // Fewer pieces win, but one piece means no split and loses to several. Left and right counts
    // of 1 and 2 or of 3 and 2 choose right; 2 and 2 or 3 and 1 choose left.
    const bool right = (l == 1 && r > 1) || (l != 1 && r > 1 && r < l);
    QStringList chosen = right ? rtl : ltr;
    fixSingleLetters(chosen, right ? rtlSettled : ltrSettled);
    return chosen;
}

}  // namespace zantry

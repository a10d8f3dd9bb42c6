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
    return b - a <= maxWordLength_ &&
           dictionary_.isFoldedWord(QStringView(ctx_.lower).mid(a, b - a));
}

QStringList WordSplitter::splitRange(qsizetype a, qsizetype b) {
    if (const int known = *memoSlot(a, b); known >= 0) {
        return results_[size_t(known)];
    }
    QStringList pieces = computeSplit(a, b);
    results_.push_back(pieces);
    // The recursion may have moved the hash's storage, so the slot is looked up again.
    *memoSlot(a, b) = int(results_.size() - 1);
    return pieces;
}

QStringList WordSplitter::computeSplit(qsizetype a, qsizetype b) {
    const QStringView word = QStringView(ctx_.lower).mid(a, b - a);
    const qsizetype n = word.size();
    if (isWordAt(a, b)) {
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
    searchSplit(a, b, 1, false, out);
    while (mergePass(out)) {
    }
    return out;
}

void WordSplitter::searchSplit(qsizetype a, qsizetype b, qsizetype minFirst, bool fromBase,
                               QStringList& out) {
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
            const QStringList rest = splitRange(cut, b);
            if (rest.size() > 1) {
                out.append(piece(a, cut));
                out += rest;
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
            const QStringList head = splitRange(a, cut);
            if (head.size() > 1) {
                out += head;
                out.append(piece(cut, b));
                return;
            }
        }
    }
    out.append(piece(a, b));
}

QStringList WordSplitter::split(QStringView word, bool leftToRight) {
    begin(word, leftToRight);
    return splitRange(0, ctx_.lower.size());
}

bool WordSplitter::mergePass(QStringList& pieces) const {
    for (qsizetype i = pieces.size() - 1; i >= 0; --i) {
        const QString& p = pieces.at(i);
        if (std::all_of(p.cbegin(), p.cend(), [](QChar c) { return c.isSpace(); })) {
            pieces.removeAt(i);
        }
    }
    const qsizetype count = pieces.size();
    QString joined;
    for (qsizetype j = 0; j < count; ++j) {
        // Runs longer than the longest word cannot be one, so the longest run tried is the
        // last that fits; the order of the tries is the algorithm's.
        qsizetype end = j;
        qsizetype length = 0;
        while (end < count && length + pieces.at(end).size() <= maxWordLength_) {
            length += pieces.at(end).size();
            ++end;
        }
        for (qsizetype e = end; e >= j + 2; --e) {
            joined.clear();
            for (qsizetype k = j; k < e; ++k) {
                joined += pieces.at(k);
            }
            if (dictionary_.isWord(joined)) {
                pieces[j] = joined;
                pieces.remove(j + 1, e - j - 1);
                return true;
            }
        }
    }
    return false;
}

qsizetype WordSplitter::fixSingleLetters(QStringList& pieces) {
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
        }
    }
    while (mergePass(pieces)) {
    }
    return pieces.size();
}

QStringList WordSplitter::splitDomainName(QStringView name) {
    const QString lowered = text::lowerAscii(name).trimmed();
    const QStringList tokens = text::splitAtSeparators(lowered, u"- ");
    QStringList ltr;
    QStringList rtl;
    for (const QString& token : tokens) {
        // No domain name is longer; a longer token is a line of something else, and searching
        // it would recurse once per character.
        if (isDigitRun(token) || token.size() > kLongestSearchedToken) {
            ltr.append(token);
            rtl.append(token);
        } else {
            ltr += split(token, true);
            rtl += split(token, false);
        }
    }
    const qsizetype l = ltr.size();
    const qsizetype r = rtl.size();
    QStringList chosen = ((l == 1 && r > 1) || (l != 1 && r > 1 && r < l)) ? rtl : ltr;
    fixSingleLetters(chosen);
    return chosen;
}

}  // namespace zantry

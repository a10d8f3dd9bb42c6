#include "words/Dictionary.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

#include "core/TextRules.h"

// The lists live in the core library's resources; naming them keeps them in a static link.
static void initWordListResources() {
    Q_INIT_RESOURCE(resources);
}

namespace zantry {

namespace {

constexpr QStringView kBuiltInSeparators = u"\r\n\t,\"";
constexpr QStringView kWordSeparators = u" \r\n\t;,";
constexpr QStringView kPhraseSeparators = u"\r\n\t;,";

bool foldLess(const QString& a, const QString& b) {
    return text::compareFoldAscii(a, b) < 0;
}

QString keyOf(const QString& phrase) {
    QString key = phrase;
    key.remove(u' ');
    return key;
}

// Adds `incoming` (in load order) to the sorted `list` exactly as one sorted insert after
// another would, in n log n instead of a shift of the tail per entry: on ties the entry that
// came first wins, and entries already in the list came before all of these.
void mergeSorted(QStringList& list, QStringList incoming) {
    if (incoming.size() < 8) {
        for (const QString& s : std::as_const(incoming)) {
            Dictionary::sortedInsert(list, s);
        }
        return;
    }
    // The built-in lists are stored sorted; checking is one pass, sorting them again is not.
    if (!std::is_sorted(incoming.cbegin(), incoming.cend(), foldLess)) {
        std::stable_sort(incoming.begin(), incoming.end(), foldLess);
    }
    incoming.erase(
        std::unique(incoming.begin(), incoming.end(),
                    [](const QString& a, const QString& b) { return text::equalsFoldAscii(a, b); }),
        incoming.end());
    // Merged from the back into the grown list, moving strings instead of copying them; an
    // incoming entry equal to one already there is dropped, which leaves a gap to close.
    qsizetype i = list.size() - 1;
    qsizetype j = incoming.size() - 1;
    qsizetype w = list.size() + incoming.size() - 1;
    list.resize(w + 1);
    while (j >= 0) {
        const int c = i >= 0 ? text::compareFoldAscii(list[i], incoming[j]) : -1;
        if (c > 0) {
            list[w--] = std::move(list[i--]);
        } else if (c == 0) {
            --j;
        } else {
            list[w--] = std::move(incoming[j--]);
        }
    }
    if (w > i) {
        list.remove(i + 1, w - i);
    }
}

}  // namespace

QString builtInListPath(BuiltInList list) {
    switch (list) {
        case BuiltInList::Main:
            return QStringLiteral(":/words/main.txt");
        case BuiltInList::Tech:
            return QStringLiteral(":/words/tech.txt");
        case BuiltInList::Places:
            return QStringLiteral(":/words/places.txt");
        case BuiltInList::Names:
            return QStringLiteral(":/words/names.txt");
        case BuiltInList::Acronyms:
            return QStringLiteral(":/words/acronyms.txt");
        case BuiltInList::Brands:
            return QStringLiteral(":/words/brands.txt");
        case BuiltInList::SplitPhrases:
            return QStringLiteral(":/words/phrases.txt");
    }
    return {};
}

void Dictionary::clear() {
    words_.clear();
    acronyms_.clear();
    splitKeys_.clear();
    splitPhrases_.clear();
    indexStale_ = true;
}

qsizetype Dictionary::sortedInsert(QStringList& list, const QString& s) {
    const auto at = std::lower_bound(list.cbegin(), list.cend(), s, foldLess);
    const qsizetype index = at - list.cbegin();
    if (at != list.cend() && text::equalsFoldAscii(*at, s)) {
        return index;
    }
    list.insert(index, s);
    return ~index;
}

bool Dictionary::sortedRemove(QStringList& list, QStringView s) {
    const auto at = std::lower_bound(
        list.cbegin(), list.cend(), s,
        [](const QString& a, QStringView b) { return text::compareFoldAscii(a, b) < 0; });
    if (at == list.cend() || !text::equalsFoldAscii(*at, s)) {
        return false;
    }
    list.removeAt(at - list.cbegin());
    return true;
}

QString Dictionary::cleanEntry(QStringView raw) {
    if (!raw.isEmpty() && !raw.front().isSpace() && !raw.back().isSpace() && !raw.contains(u'#')) {
        return raw.toString();
    }
    if (const qsizetype hash = raw.indexOf(u'#'); hash >= 0) {
        raw = raw.left(hash);
    }
    return raw.trimmed().toString();
}

void Dictionary::addEntries(QStringList entries, ListKind kind) {
    if (entries.isEmpty()) {
        return;
    }
    switch (kind) {
        case ListKind::Acronyms:
            mergeSorted(acronyms_, entries);
            [[fallthrough]];
        case ListKind::Words:
            mergeSorted(words_, std::move(entries));
            indexStale_ = true;
            break;
        case ListKind::SplitPhrases:
            for (const QString& phrase : std::as_const(entries)) {
                splitPhrases_.append(phrase);
                splitKeys_.append(keyOf(phrase));
            }
            break;
    }
}

void Dictionary::removeEntry(const QString& entry, ListKind kind) {
    switch (kind) {
        case ListKind::Acronyms:
            sortedRemove(acronyms_, entry);
            [[fallthrough]];
        case ListKind::Words:
            if (sortedRemove(words_, entry)) {
                indexStale_ = true;
            }
            break;
        case ListKind::SplitPhrases: {
            const auto firstEqual = [](QStringList& list, QStringView s) {
                for (qsizetype i = 0; i < list.size(); ++i) {
                    if (text::equalsFoldAscii(list.at(i), s)) {
                        list.removeAt(i);
                        return;
                    }
                }
            };
            firstEqual(splitPhrases_, entry);
            firstEqual(splitKeys_, keyOf(entry));
            break;
        }
    }
}

qsizetype Dictionary::loadBuiltInList(BuiltInList list, ListKind kind) {
    initWordListResources();
    QFile file(builtInListPath(list));
    if (!file.open(QIODevice::ReadOnly)) {
        return words_.size();
    }
    const QByteArray bytes = file.readAll();
    // The phrases are plain ASCII kept in the ANSI code page and trimmed as a whole.
    if (list == BuiltInList::SplitPhrases) {
        addFromText(text::decodeAnsi(bytes).trimmed(), kind);
        return words_.size();
    }
    const QString all = QString::fromUtf8(bytes);
    QStringList entries;
    for (QString& token : text::splitAtSeparators(all, kBuiltInSeparators)) {
        if (!token.isEmpty() && !token.front().isSpace() && !token.back().isSpace() &&
            !token.contains(u'#')) {
            entries.append(std::move(token));
        } else if (QString entry = cleanEntry(token); !entry.isEmpty()) {
            entries.append(std::move(entry));
        }
    }
    addEntries(std::move(entries), kind);
    return words_.size();
}

qsizetype Dictionary::loadListFile(const QString& path, ListKind kind) {
    if (path.isEmpty()) {
        return 0;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    // Read line by line, so that memory follows the entries kept and not the file's size; bytes
    // that are not UTF-8 become U+FFFD, which no name holds.
    QStringDecoder decoder(QStringDecoder::Utf8);
    QStringList entries;
    QString pending;
    QByteArray chunk;
    const auto takeLines = [&](bool atEnd) {
        qsizetype start = 0;
        for (;;) {
            const qsizetype nl = pending.indexOf(u'\n', start);
            if (nl < 0) {
                break;
            }
            if (QString entry = cleanEntry(QStringView(pending).mid(start, nl - start));
                !entry.isEmpty()) {
                entries.append(std::move(entry));
            }
            start = nl + 1;
        }
        pending.remove(0, start);
        if (atEnd) {
            if (QString entry = cleanEntry(pending); !entry.isEmpty()) {
                entries.append(std::move(entry));
            }
            pending.clear();
        }
    };
    constexpr qint64 kChunk = 1 << 20;
    while (!file.atEnd()) {
        chunk = file.read(kChunk);
        if (chunk.isEmpty()) {
            break;
        }
        pending += decoder.decode(chunk);
        takeLines(false);
    }
    takeLines(true);
    addEntries(std::move(entries), kind);
    return words_.size();
}

void Dictionary::addFromText(QStringView text, ListKind kind) {
    const QStringView separators =
        kind == ListKind::SplitPhrases ? kPhraseSeparators : kWordSeparators;
    QStringList entries;
    for (const QString& token : text::splitAtSeparators(text, separators)) {
        if (QString entry = cleanEntry(token); !entry.isEmpty()) {
            entries.append(std::move(entry));
        }
    }
    addEntries(std::move(entries), kind);
}

void Dictionary::removeFromText(QStringView text, ListKind kind) {
    const QStringView separators =
        kind == ListKind::SplitPhrases ? kPhraseSeparators : kWordSeparators;
    for (const QString& token : text::splitAtSeparators(text, separators)) {
        if (const QString entry = cleanEntry(token); !entry.isEmpty()) {
            removeEntry(entry, kind);
        }
    }
}

void Dictionary::ensureIndex() const {
    if (indexStale_) {
        index_.build(words_);
        indexStale_ = false;
    }
}

bool Dictionary::isWord(QStringView s) const {
    ensureIndex();
    if (s.size() > index_.maxLength()) {
        return false;
    }
    QString folded;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] >= u'A' && s[i] <= u'Z') {
            folded = text::lowerAscii(s);
            return index_.containsFolded(folded);
        }
    }
    return index_.containsFolded(s);
}

bool Dictionary::isAcronym(QStringView s) const {
    const auto at = std::lower_bound(
        acronyms_.cbegin(), acronyms_.cend(), s,
        [](const QString& a, QStringView b) { return text::compareFoldAscii(a, b) < 0; });
    return at != acronyms_.cend() && text::equalsFoldAscii(*at, s);
}

}  // namespace zantry

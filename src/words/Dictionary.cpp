#include "words/Dictionary.h"

#include <QByteArrayView>
#include <QFile>
#include <QResource>
#include <QStringDecoder>

#include <algorithm>
#include <bit>
#include <utility>

#include "core/TextRules.h"
#include "import/LineReader.h"

// The lists live in the core library's resources; naming them keeps them in a static link.
static void initWordListResources() {
    Q_INIT_RESOURCE(resources);
}

namespace zantry {

namespace {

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
void mergeSorted(QStringList& list, QStringList incoming, bool ascending) {
    if (incoming.size() < 8) {
        for (const QString& s : std::as_const(incoming)) {
            Dictionary::sortedInsert(list, s);
        }
        return;
    }
    if (!ascending) {
        // Sorted lists need only the check; sorting them again costs more.
        if (!std::is_sorted(incoming.cbegin(), incoming.cend(), foldLess)) {
            std::stable_sort(incoming.begin(), incoming.end(), foldLess);
        }
        incoming.erase(std::unique(incoming.begin(), incoming.end(),
                                   [](const QString& a, const QString& b) {
                                       return text::equalsFoldAscii(a, b);
                                   }),
                       incoming.end());
    }
    if (list.isEmpty()) {
        list = std::move(incoming);
        return;
    }
    // Merged from the back into the grown list, moving strings instead of copying them; an
    // incoming entry equal to one already there is dropped, which leaves a gap to close. When
    // few entries come into a long list, the entries that go after each one are found by
    // binary search and moved as a block, which costs few comparisons.
    const bool byBlocks = incoming.size() * 32 < list.size();
    qsizetype i = list.size() - 1;
    qsizetype j = incoming.size() - 1;
    qsizetype w = list.size() + incoming.size() - 1;
    list.resize(w + 1);
    while (j >= 0) {
        const QString& next = incoming[j];
        if (byBlocks) {
            const auto end = list.begin() + (i + 1);
            const auto from = std::upper_bound(list.begin(), end, next, foldLess);
            std::move_backward(from, end, list.begin() + (w + 1));
            w -= end - from;
            i -= end - from;
        } else {
            while (i >= 0 && foldLess(next, list[i])) {
                list[w--] = std::move(list[i--]);
            }
        }
        if (i >= 0 && text::equalsFoldAscii(list[i], next)) {
            --j;
        } else {
            list[w--] = std::move(incoming[j--]);
        }
    }
    if (w > i) {
        list.remove(i + 1, w - i);
    }
}

// Whether the sorted `list` holds `s`, compared ignoring the case of A-Z.
bool sortedContains(const QStringList& list, QStringView s) {
    const auto at = std::lower_bound(
        list.cbegin(), list.cend(), s,
        [](const QString& a, QStringView b) { return text::compareFoldAscii(a, b) < 0; });
    return at != list.cend() && text::equalsFoldAscii(*at, s);
}

// The built-in lists hold one entry per line, or several cut by tabs, commas and quotes.
bool isBuiltInSeparator(char c) {
    return c == '\r' || c == '\n' || c == '\t' || c == ',' || c == '"';
}

char foldByte(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// a < b in the dictionary's order, for ASCII text.
bool foldLessAscii(QByteArrayView a, QByteArrayView b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char x = foldByte(a[i]);
        const char y = foldByte(b[i]);
        if (x != y) {
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        }
    }
    return a.size() < b.size();
}

struct BuiltInEntries {
    QStringList entries;
    // Every entry ASCII and each after the one before in the dictionary's order, so neither a
    // sort nor a pass for duplicates is needed.
    bool ascending = true;
};

// The entries of a built-in list: its text cut at the separators, each piece cleaned. The
// separators are ASCII, so the cut is made in the UTF-8 bytes and only the pieces are decoded.
BuiltInEntries builtInEntries(QByteArrayView bytes) {
    BuiltInEntries out;
    out.entries.reserve(bytes.size() / 8);
    QByteArrayView previous;
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && !isBuiltInSeparator(bytes[i])) {
            continue;
        }
        if (i > start) {
            const QByteArrayView piece = bytes.sliced(start, i - start);
            bool plain = piece.front() != ' ' && piece.back() != ' ';
            for (const char c : piece) {
                if ((static_cast<unsigned char>(c) & 0x80) != 0 || c == '#' ||
                    (static_cast<unsigned char>(c) < 0x20)) {
                    plain = false;
                    break;
                }
            }
            if (plain) {
                // Printable ASCII without '#' or an outer space is an entry as it stands.
                out.ascending =
                    out.ascending && (previous.isNull() || foldLessAscii(previous, piece));
                previous = piece;
                out.entries.append(QString::fromLatin1(piece));
            } else if (QString entry = Dictionary::cleanEntry(QString::fromUtf8(piece));
                       !entry.isEmpty()) {
                out.ascending = false;
                out.entries.append(std::move(entry));
            }
        }
        start = i + 1;
    }
    return out;
}

// The bytes of an opened built-in list. The lists are stored uncompressed, so they are read in
// place; `copy` holds them only when they are not.
QByteArrayView builtInBytes(QFile& file, QByteArray& copy) {
    const QResource resource(file.fileName());
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
        return QByteArrayView(reinterpret_cast<const char*>(resource.data()), resource.size());
    }
    copy = file.readAll();
    return copy;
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
        case BuiltInList::Ranks:
            return QStringLiteral(":/words/ranks.txt");
    }
    return {};
}

void Dictionary::clear() {
    words_.clear();
    acronyms_.clear();
    splitKeys_.clear();
    splitPhrases_.clear();
    ranks_.clear();
    builtInRanksAt_ = -1;
    sourceRank_ = 0;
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
    return cleanedEntry(raw).toString();
}

QStringView Dictionary::cleanedEntry(QStringView raw) {
    if (!raw.isEmpty() && !raw.front().isSpace() && !raw.back().isSpace() && !raw.contains(u'#')) {
        return raw;
    }
    if (const qsizetype hash = raw.indexOf(u'#'); hash >= 0) {
        raw = raw.left(hash);
    }
    return raw.trimmed();
}

void Dictionary::addEntries(QStringList entries, ListKind kind, bool ascending) {
    if (entries.isEmpty()) {
        return;
    }
    if (sourceRank_ != 0 && kind != ListKind::SplitPhrases) {
        for (const QString& entry : std::as_const(entries)) {
            ranks_.emplace_back(text::lowerAscii(entry), sourceRank_);
        }
        ranksStale_ = true;
    }
    switch (kind) {
        case ListKind::Acronyms:
            mergeSorted(acronyms_, entries, ascending);
            [[fallthrough]];
        case ListKind::Words:
            mergeSorted(words_, std::move(entries), ascending);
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
    QByteArray copy;
    const QByteArrayView bytes = builtInBytes(file, copy);
    // The phrases are plain ASCII kept in the ANSI code page and trimmed as a whole.
    if (list == BuiltInList::SplitPhrases) {
        addFromText(text::decodeAnsi(bytes).trimmed(), kind);
        return words_.size();
    }
    BuiltInEntries parsed = builtInEntries(bytes);
    addEntries(std::move(parsed.entries), kind, parsed.ascending);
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
    // Read line by line with the import's reader: a byte-order mark chooses UTF-8, UTF-16LE or
    // UTF-16BE, bytes that are not valid become U+FFFD, which no name holds, and an endless line
    // is never held whole. A line as long as the reader's cap is no word and is skipped.
    LineReader reader(file);
    QStringList entries;
    QStringView line;
    // The entries read are merged in batches that grow with the list, so that memory follows the
    // entries kept (a file of one word repeated keeps one) at n log n merging in all.
    constexpr qsizetype kMinBatch = 1 << 16;
    while (reader.readLine(line)) {
        if (line.size() >= LineReader::kDefaultMaxLineLength) {
            continue;
        }
        const QStringView entry = cleanedEntry(line);
        // A word already loaded would be dropped by the merge anyway; dropping it here keeps a
        // file of a few words repeated from filling memory with its copies.
        if (entry.isEmpty() || (kind == ListKind::Words && sortedContains(words_, entry))) {
            continue;
        }
        entries.append(entry.toString());
        if (entries.size() >= std::max(kMinBatch, words_.size() + splitPhrases_.size())) {
            addEntries(std::exchange(entries, {}), kind);
        }
    }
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

void Dictionary::loadBuiltInRanks() {
    // Only the ranked splitter reads ranks, so the table is read when it first asks for one, in
    // its place among the ranks given so far.
    if (builtInRanksAt_ < 0) {
        builtInRanksAt_ = qsizetype(ranks_.size());
        ranksStale_ = true;
    }
}

void Dictionary::applyBuiltInRanks() const {
    initWordListResources();
    QFile file(builtInListPath(BuiltInList::Ranks));
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    QByteArray copy;
    const QByteArrayView bytes = builtInBytes(file, copy);
    // Lines "@N" start a group of words that share the rank N; the other lines are its words,
    // looked up as they stand: ASCII ones straight from the bytes.
    std::uint32_t rank = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n') {
            continue;
        }
        const QByteArrayView line = bytes.sliced(start, i - start);
        start = i + 1;
        if (line.isEmpty()) {
            continue;
        }
        if (line.front() == '@') {
            bool ok = false;
            rank = line.sliced(1).toByteArray().toUInt(&ok);
            rank = ok ? rank : 0;
        } else if (rank != 0) {
            const bool ascii = std::all_of(line.cbegin(), line.cend(), [](char c) {
                return (static_cast<unsigned char>(c) & 0x80) == 0;
            });
            if (ascii) {
                index_.setRankAscii(line, rank);
            } else {
                index_.setRank(QString::fromUtf8(line), rank);
            }
        }
    }
}

std::uint32_t Dictionary::foldedPrefixRanks(QStringView folded, std::uint32_t* ranks) const {
    ensureRanks();
    const std::uint32_t lengths = index_.foldedPrefixRanks(folded, ranks);
    for (std::uint32_t bits = lengths; bits != 0; bits &= bits - 1) {
        std::uint32_t& rank = ranks[std::countr_zero(bits)];
        rank = rank == 0 ? kUnranked : rank;
    }
    return lengths;
}

void Dictionary::ensureIndex() const {
    if (indexStale_) {
        index_.build(words_);
        indexStale_ = false;
        ranksStale_ = true;
    }
}

void Dictionary::ensureRanks() const {
    ensureIndex();
    if (!ranksStale_) {
        return;
    }
    index_.clearRanks();
    // The first rank given to a word holds, so they are given in the order they came.
    const qsizetype builtInAt = builtInRanksAt_ < 0 ? qsizetype(ranks_.size()) : builtInRanksAt_;
    for (qsizetype i = 0; i < qsizetype(ranks_.size()); ++i) {
        if (i == builtInAt) {
            applyBuiltInRanks();
        }
        index_.setRank(ranks_[size_t(i)].first, ranks_[size_t(i)].second);
    }
    if (builtInRanksAt_ >= qsizetype(ranks_.size())) {
        applyBuiltInRanks();
    }
    ranksStale_ = false;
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
    return sortedContains(acronyms_, s);
}

}  // namespace zantry

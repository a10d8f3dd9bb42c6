#include "export/SourceRows.h"

#include <QIODevice>

#include "core/DomainList.h"
#include "core/TextRules.h"
#include "import/DomainRecognizer.h"
#include "import/LineReader.h"

namespace zantry {

namespace {

constexpr qsizetype kMaxDomainLength = 256;
constexpr qsizetype kTitleLines = 5;
// Rows of drop lists are a few hundred characters; a longer line is cut here, so that one
// endless line cannot take the memory of the whole file.
constexpr qsizetype kMaxRowLength = 1 << 20;

qsizetype firstFieldEnd(QStringView s) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u',' || c == u'\t' || c == u' ') {
            return i;
        }
    }
    return -1;
}

// Folds while hashing, so that entries differing only in A-Z case meet without a folded copy.
size_t foldedHash(QStringView text) {
    quint64 h = 14695981039346656037ULL;
    for (const QChar c : text) {
        h = (h ^ text::foldAscii(c.unicode())) * 1099511628211ULL;
    }
    return size_t(h ^ (h >> 29));
}

// Whether the lower-cased field holds "xn--"; no other character folds to these four, and a
// plain loop over a short field beats a general substring search.
bool hasAcePrefix(QStringView field) {
    const char16_t* p = field.utf16();
    for (qsizetype i = 0; i + 3 < field.size(); ++i) {
        if (p[i] == u'x' && p[i + 1] == u'n' && p[i + 2] == u'-' && p[i + 3] == u'-') {
            return true;
        }
    }
    return false;
}

}  // namespace

QString extractSourceDomain(QStringView line, bool allowIdn) {
    // Lower-casing touches A-Z only, none of which is a separator or trimmed, so the fields are
    // found in the line as it is and only the field looked at is copied.
    QStringView rest = text::trimmedView(line, u" ");
    // A field without a full stop hands the search on to the rest of the line; a loop rather
    // than a call per field, as a line may hold any number of fields.
    for (;;) {
        QStringView t = rest;
        const qsizetype k = firstFieldEnd(t);
        if (k >= 0) {
            t = t.first(k);
        }
        t = text::trimmedView(t, u"\r\n. ");
        if (t.size() >= kMaxDomainLength) {
            return {};
        }
        QString field = text::lowerAscii(t);
        if (!allowIdn) {
            field = removeNonHostChars(field);
        }
        if (!field.contains(u'.')) {
            if (k < 0) {
                return {};
            }
            rest = text::trimmedView(rest.sliced(k + 1), u"\r\n\t .");
            if (rest.isEmpty()) {
                return {};
            }
            continue;
        }
        if (field.contains(u'/')) {
            return {};
        }
        if (allowIdn && hasAcePrefix(field)) {
            QString decoded;
            if (domainToUnicode(field, decoded)) {
                return decoded;
            }
        }
        return field;
    }
}

QString stripTags(QStringView line) {
    QString out;
    out.reserve(line.size());
    int depth = 0;
    for (const QChar c : line) {
        if (c == u'<') {
            ++depth;
        } else if (depth > 0) {
            if (c == u'>') {
                --depth;
            }
        } else {
            out += c;
        }
    }
    return out;
}

PendingEntries::PendingEntries(const DomainList& list) : list_(list) {
    size_t size = 16;
    while (size < size_t(list.count()) * 2) {
        size *= 2;
    }
    slots_.resize(size);
    mask_ = size - 1;
    EntryBuffer buffer;
    for (qsizetype i = 0; i < list.count(); ++i) {
        Slot& slot = slotFor(list.at(i, buffer));
        if (slot.entry < 0) {
            slot.entry = i;
        }
        ++slot.left;
    }
}

PendingEntries::Slot& PendingEntries::slotFor(QStringView text) {
    for (size_t k = foldedHash(text) & mask_;; k = (k + 1) & mask_) {
        Slot& slot = slots_[k];
        if (slot.entry < 0 || text::equalsFoldAscii(list_.at(slot.entry, slotBuffer_), text)) {
            return slot;
        }
    }
}

bool PendingEntries::take(QStringView domain) {
    Slot& slot = slotFor(domain);
    if (slot.left == 0) {
        return false;
    }
    --slot.left;
    return true;
}

SourceRowStats copySourceRows(const DomainList& list, QIODevice& source, qint64 sourceSize,
                              bool allowIdn, RowSink& rows, Progress& progress,
                              ReportRhythm rhythm) {
    SourceRowStats stats;
    const qsizetype n = list.count();
    if (n == 0) {
        return stats;
    }
    PendingEntries pending(list);
    LineReader in(source, LineReader::kDefaultChunk, kMaxRowLength);
    ReportClock clock(rhythm);
    bool header = true;
    bool xml = false;
    qsizetype lines = 0;
    QStringView line;
    while (in.readLine(line)) {
        // Both marks start with '<': a plain search for it spares most lines the slower
        // search that ignores case.
        if (stats.found == 0 && line.contains(u'<')) {
            if (text::containsIgnoreCase(line, u"<!DOCTYPE HTML")) {
                break;
            }
            if (text::containsIgnoreCase(line, u"<?xml")) {
                xml = true;
            }
        }
        const QString domain = xml ? extractSourceDomain(stripTags(line), allowIdn)
                                   : extractSourceDomain(line, allowIdn);
        if (stats.found == 0 && domain.isEmpty() && lines < kTitleLines && header) {
            rows.take(line);
        }
        if (!domain.isEmpty()) {
            header = false;
        }
        if (pending.take(domain)) {
            rows.take(line);
            ++stats.found;
        }
        if (clock.due(lines)) {
            const qint64 read = in.position();
            progress.setProgress(
                sourceSize > 0 ? int(std::min<qint64>(read, sourceSize) * 100 / sourceSize) : 0);
            if (progress.takeCancel()) {
                stats.cancelled = true;
                break;
            }
            progress.setProgressMessage(translated(kExportingDataCount).arg(stats.found).arg(n));
        }
        ++lines;
        if (stats.found == n) {
            break;
        }
    }
    return stats;
}

}  // namespace zantry

#include "export/SourceRows.h"

#include <QIODevice>

#include <algorithm>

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

QStringView trimmed(QStringView s, QStringView set) {
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && set.contains(s[b])) {
        ++b;
    }
    while (e > b && set.contains(s[e - 1])) {
        --e;
    }
    return s.sliced(b, e - b);
}

qsizetype firstFieldEnd(QStringView s) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u',' || c == u'\t' || c == u' ') {
            return i;
        }
    }
    return -1;
}

}  // namespace

QString extractSourceDomain(QStringView line, bool allowIdn) {
    const QString lowered = text::lowerAscii(line);
    QStringView rest = trimmed(lowered, u" ");
    QString hostOnly;
    // A field without a full stop hands the search on to the rest of the line; a loop rather
    // than a call per field, as a line may hold any number of fields.
    for (;;) {
        QStringView t = rest;
        const qsizetype k = firstFieldEnd(t);
        if (k >= 0) {
            t = t.first(k);
        }
        t = trimmed(t, u"\r\n. ");
        if (t.size() >= kMaxDomainLength) {
            return {};
        }
        if (!allowIdn) {
            hostOnly = removeNonHostChars(t);
            t = hostOnly;
        }
        if (!t.contains(u'.')) {
            if (k < 0) {
                return {};
            }
            rest = trimmed(rest.sliced(k + 1), u"\r\n\t .");
            if (rest.isEmpty()) {
                return {};
            }
            continue;
        }
        if (t.contains(u'/')) {
            return {};
        }
        if (allowIdn && text::containsIgnoreCase(t, u"xn--")) {
            QString decoded;
            if (domainToUnicode(t, decoded)) {
                return decoded;
            }
        }
        return t.toString();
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

PendingEntries::PendingEntries(const DomainList& list) {
    left_.reserve(list.count());
    for (qsizetype i = 0; i < list.count(); ++i) {
        ++left_[text::lowerAscii(list.at(i))];
    }
}

bool PendingEntries::take(const QString& domain) {
    // Domains come lower-cased already; folding again would cost a copy per line.
    const bool folded =
        std::none_of(domain.begin(), domain.end(), [](QChar c) { return c >= u'A' && c <= u'Z'; });
    const auto it = left_.find(folded ? domain : text::lowerAscii(domain));
    if (it == left_.end()) {
        return false;
    }
    if (--it.value() == 0) {
        left_.erase(it);
    }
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
        if (stats.found == 0) {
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

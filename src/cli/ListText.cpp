#include "cli/ListText.h"

#include <QFile>
#include <QStringDecoder>

#include "core/DomainList.h"
#include "core/ProjectFile.h"

namespace zantry::cli {

QString escapeEntry(QStringView entry) {
    QString out;
    out.reserve(entry.size());
    for (QChar c : entry) {
        if (c == u'\n') {
            out += u"\\n";
        } else if (c == u'\\') {
            out += u"\\\\";
        } else {
            out += c;
        }
    }
    return out;
}

QString unescapeEntry(QStringView line) {
    if (!line.contains(u'\\')) {
        return line.toString();
    }
    QString out;
    out.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'\\' && i + 1 < line.size()) {
            const QChar next = line[i + 1];
            if (next == u'n') {
                out += u'\n';
                ++i;
                continue;
            }
            if (next == u'\\') {
                out += u'\\';
                ++i;
                continue;
            }
        }
        // Any other backslash stands for itself.
        out += c;
    }
    return out;
}

namespace {

void takeLine(QByteArrayView bytes, QStringDecoder& decoder, QString& scratch, DomainList& list) {
    if (bytes.endsWith('\r')) {
        bytes.chop(1);
    }
    scratch = decoder.decode(bytes);
    if (scratch.contains(u'\\')) {
        list.append(unescapeEntry(scratch));
    } else {
        list.append(scratch);
    }
}

}  // namespace

bool readList(QIODevice& in, DomainList& list) {
    constexpr qint64 kChunk = 1 << 20;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QByteArray pending;
    QString scratch;
    bool first = true;
    for (;;) {
        QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty()) {
            if (in.atEnd() || !in.isSequential() || !in.waitForReadyRead(-1)) {
                break;
            }
            continue;
        }
        if (first) {
            first = false;
            if (chunk.startsWith("\xEF\xBB\xBF")) {
                chunk.remove(0, 3);
            }
        }
        // Only the new bytes can hold a line end: a long line is not scanned again per chunk.
        qsizetype scanFrom = pending.size();
        pending += chunk;
        qsizetype start = 0;
        for (;;) {
            const qsizetype lf = pending.indexOf('\n', scanFrom);
            if (lf < 0) {
                break;
            }
            takeLine(QByteArrayView(pending).sliced(start, lf - start), decoder, scratch, list);
            start = lf + 1;
            scanFrom = start;
        }
        pending.remove(0, start);
    }
    if (!pending.isEmpty()) {
        takeLine(pending, decoder, scratch, list);
    }
    return true;
}

bool writeList(QIODevice& out, const DomainList& list) {
    constexpr qsizetype kFlushAt = 1 << 20;
    QByteArray buf;
    buf.reserve(kFlushAt + 4096);
    for (qsizetype i = 0; i < list.count(); ++i) {
        const QStringView entry = list.at(i);
        if (entry.contains(u'\n') || entry.contains(u'\\')) {
            buf += escapeEntry(entry).toUtf8();
        } else {
            buf += entry.toUtf8();
        }
        buf += '\n';
        if (buf.size() >= kFlushAt) {
            if (out.write(buf) != buf.size()) {
                return false;
            }
            buf.clear();
        }
    }
    return buf.isEmpty() || out.write(buf) == buf.size();
}

QString readListFile(const QString& path, QIODevice& stdinDevice, DomainList& list) {
    if (path == u"-") {
        readList(stdinDevice, list);
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return fileOpenErrorText(path, false);
    }
    readList(file, list);
    return {};
}

}  // namespace zantry::cli

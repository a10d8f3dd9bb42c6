#include "cli/ListText.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>

#include "cli/ResultWriter.h"
#include "core/DomainList.h"
#include "core/ProjectFile.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

QString escapeEntry(QStringView entry) {
    QString out;
    out.reserve(entry.size());
    for (QChar c : entry) {
        if (c == u'\n') {
            out += u"\\n";
        } else if (c == u'\r') {
            out += u"\\r";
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
            if (next == u'n' || next == u'r') {
                out += next == u'n' ? u'\n' : u'\r';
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

constexpr qint64 kReadChunk = 1 << 20;

// Appends the lines of `text`, which ends with a line feed, to the list.
void takeLines(QStringView text, DomainList& list) {
    // Backslashes are rare: one look at the whole chunk spares a look at every line.
    const bool escapes = text.contains(u'\\');
    while (!text.isEmpty()) {
        const qsizetype lf = text.indexOf(u'\n');
        QStringView line = text.first(lf);
        text = text.sliced(lf + 1);
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
        if (escapes && line.contains(u'\\')) {
            list.append(unescapeEntry(line));
        } else {
            list.append(line);
        }
    }
}

}  // namespace

bool readList(QIODevice& in, DomainList& list) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QByteArray pending;
    QString text;
    bool first = true;
    for (;;) {
        // Read straight behind the unfinished line kept from the last chunk.
        const qsizetype scanFrom = pending.size();
        pending.resize(scanFrom + kReadChunk);
        const qint64 got = in.read(pending.data() + scanFrom, kReadChunk);
        pending.resize(scanFrom + std::max<qint64>(got, 0));
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            if (in.atEnd() || !in.isSequential() || !in.waitForReadyRead(-1)) {
                break;
            }
            continue;
        }
        qsizetype start = 0;
        if (first) {
            first = false;
            if (pending.startsWith("\xEF\xBB\xBF")) {
                start = 3;
            }
            // A file's size bounds its characters; growing the list's buffer by doubling would
            // copy it and touch fresh pages several times over. Entries are guessed from the
            // first chunk's line lengths.
            if (!in.isSequential() && in.size() > got) {
                const qint64 lines = std::max<qint64>(1, pending.count('\n'));
                list.reserve(qsizetype(in.size() / got * lines * 11 / 10 + lines),
                             qsizetype(in.size()));
            }
        }
        // Only the new bytes can hold a line end: a long line is not scanned again per chunk.
        const qsizetype inChunk = QByteArrayView(pending).sliced(scanFrom).lastIndexOf('\n');
        if (inChunk < 0) {
            if (start > 0) {
                pending.remove(0, start);
            }
            continue;
        }
        // UTF-8 never uses the byte of a line feed inside a sequence, so whole lines decode
        // alone; a chunk at a time avoids a string per line.
        const qsizetype end = scanFrom + inChunk + 1;
        const QByteArrayView lines = QByteArrayView(pending).sliced(start, end - start);
        text.resize(decoder.requiredSpace(lines.size()));
        const QChar* stop = decoder.appendToBuffer(text.data(), lines);
        takeLines(QStringView(text.constData(), stop - text.constData()), list);
        pending.remove(0, end);
    }
    if (!pending.isEmpty()) {
        pending += '\n';
        takeLines(QString(decoder.decode(pending)), list);
    }
    return true;
}

bool writeList(QIODevice& out, const DomainList& list) {
    constexpr qsizetype kFlushAt = 1 << 20;
    QByteArray buf(kFlushAt + 4096, Qt::Uninitialized);
    qsizetype used = 0;
    auto flush = [&] {
        const bool ok = out.write(buf.constData(), used) == used;
        used = 0;
        return ok;
    };
    EntryBuffer entryBuffer;
    for (qsizetype i = 0; i < list.count(); ++i) {
        const QStringView entry = list.at(i, entryBuffer);
        if (used + entry.size() + 1 > buf.size()) {
            if (!flush()) {
                return false;
            }
            if (entry.size() + 1 > buf.size()) {
                buf.resize(entry.size() + 1);
            }
        }
        // Plain ASCII, the usual entry, is copied unit by unit; anything else goes the long way.
        char* dst = buf.data() + used;
        const char16_t* src = entry.utf16();
        qsizetype k = 0;
        for (; k < entry.size(); ++k) {
            const char16_t c = src[k];
            if (c >= 0x80 || c == u'\n' || c == u'\r' || c == u'\\') {
                break;
            }
            dst[k] = char(c);
        }
        if (k < entry.size()) {
            const QByteArray bytes =
                (entry.contains(u'\n') || entry.contains(u'\r') || entry.contains(u'\\'))
                    ? escapeEntry(entry).toUtf8()
                    : entry.toUtf8();
            if (used + bytes.size() + 1 > buf.size()) {
                if (!flush()) {
                    return false;
                }
                if (bytes.size() + 1 > buf.size()) {
                    buf.resize(bytes.size() + 1);
                }
                dst = buf.data();
            }
            std::memcpy(dst, bytes.constData(), size_t(bytes.size()));
            k = bytes.size();
        }
        dst[k] = '\n';
        used = (dst - buf.constData()) + k + 1;
        if (used >= kFlushAt && !flush()) {
            return false;
        }
    }
    return used == 0 || flush();
}

QString readListFile(const QString& path, QIODevice& stdinDevice, DomainList& list) {
    if (path == u"-") {
        return readList(stdinDevice, list) ? QString() : readErrorText(u"standard input"_s);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return fileOpenErrorText(path, false);
    }
    return readList(file, list) ? QString() : readErrorText(QDir::toNativeSeparators(path));
}

}  // namespace zantry::cli

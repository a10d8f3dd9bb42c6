#include "zone/NameFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QIODevice>

#include "import/DomainRecognizer.h"
#include "zone/GzipInput.h"
#include "zone/LineScan.h"
#include "zone/NameSorter.h"
#include "zone/ZoneReader.h"

#include <cstring>
#include <string>

namespace zantry {

namespace {

// How many bytes of a file are looked at to tell a zone from a list.
constexpr qsizetype kSniffBytes = 64 * 1024;

// Lines of a list, each an entry as zantry-cli writes it (escapes kept, so that an entry
// sorts and compares as one string): CR before LF dropped, byte-order marks dropped, empty
// lines skipped.
class ListLines {
public:
    explicit ListLines(const std::function<bool(std::string_view)>& sink) : sink_(sink) {}

    bool feed(QByteArrayView bytes) {
        const char* p = bytes.data();
        const char* end = p + bytes.size();
        while (p < end) {
            const char* lf = findLineFeed(p, end);
            if (!lf) {
                carry_.append(p, end - p);
                return true;
            }
            bool ok = true;
            if (carry_.empty()) {
                ok = take(std::string_view(p, lf - p));
            } else {
                carry_.append(p, lf - p);
                ok = take(carry_);
                carry_.clear();
            }
            if (!ok) {
                return false;
            }
            p = lf + 1;
        }
        return true;
    }

    bool finish() {
        const bool ok = carry_.empty() || take(carry_);
        carry_.clear();
        return ok;
    }

private:
    bool take(std::string_view line) {
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        while (line.starts_with("\xEF\xBB\xBF")) {
            line.remove_prefix(3);
        }
        return line.empty() || sink_(line);
    }

    const std::function<bool(std::string_view)>& sink_;
    std::string carry_;
};

bool zoneByName(const QString& fileName) {
    QString name = fileName.toLower();
    if (name.endsWith(u".gz")) {
        name.chop(3);
    }
    return name.endsWith(u".zone");
}

bool zoneByText(QByteArrayView chunk) {
    return looksLikeZone(chunk.first(std::min(chunk.size(), kSniffBytes)));
}

}  // namespace

NameFileSniff sniffNameFile(const QString& path) {
    NameFileSniff sniff;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return sniff;
    }
    GzipInput input(file);
    QByteArrayView chunk;
    const bool some = input.next(chunk);
    sniff.gzip = input.isGzip();
    sniff.zone = zoneByName(path) || (some && zoneByText(chunk));
    return sniff;
}

NameReadResult readNames(QIODevice& in, const NameReadOptions& options,
                         const std::function<bool(std::string_view)>& sink,
                         const std::function<bool(qint64)>& progress) {
    NameReadResult result;
    GzipInput input(in);
    QByteArrayView chunk;
    bool more = input.next(chunk);
    bool zone = options.kind == NameReadOptions::Kind::Zone;
    if (options.kind == NameReadOptions::Kind::Detect) {
        zone = zoneByName(options.fileName) || zoneByText(chunk);
    }
    result.zone = zone;

    bool stoppedBySink = false;
    std::string decoded;
    auto zoneSink = [&](std::string_view name) {
        if (options.decodeIdn && name.find("xn--") != std::string_view::npos) {
            QString out;
            if (domainToUnicode(QString::fromLatin1(name.data(), qsizetype(name.size())), out)) {
                const QByteArray utf8 = out.toUtf8();
                decoded.assign(utf8.constData(), std::size_t(utf8.size()));
                name = decoded;
            }
        }
        if (!sink(name)) {
            stoppedBySink = true;
            return false;
        }
        return true;
    };
    ZoneReader reader(zoneSink, options.origin);
    reader.setRepeatsDropped(true);
    ListLines lines(sink);
    bool ok = true;
    while (more && ok) {
        ok = zone ? reader.feed(chunk) : lines.feed(chunk);
        if (ok && progress && !progress(input.rawBytesRead())) {
            input.cancel();
            result.cancelled = true;
            return result;
        }
        if (ok) {
            more = input.next(chunk);
        }
    }
    if (!ok) {
        result.error = zone ? reader.error() : QString();
        if (!stoppedBySink && zone) {
            result.skippedLines = reader.skippedLines();
        }
        return result;
    }
    if (!input.error().isEmpty()) {
        result.error = input.error();
        return result;
    }
    ok = zone ? reader.finish() : lines.finish();
    result.error = zone ? reader.error() : QString();
    result.skippedLines = reader.skippedLines();
    result.includeLine = reader.includeLine();
    result.ok = ok && !stoppedBySink;
    return result;
}

bool compareSorted(NameSorter& first, NameSorter& second, CompareSide side,
                   const std::function<bool(std::string_view)>& out) {
    std::string_view a;
    std::string_view b;
    bool haveA = first.next(a);
    bool haveB = second.next(b);
    while (haveA || haveB) {
        const int c = !haveA ? 1 : (!haveB ? -1 : compareFolded(a, b));
        if (c < 0) {
            if (side == CompareSide::OnlyFirst && !out(a)) {
                return false;
            }
            haveA = first.next(a);
        } else if (c > 0) {
            if (side == CompareSide::OnlySecond && !out(b)) {
                return false;
            }
            haveB = second.next(b);
        } else {
            if (side == CompareSide::Both && !out(a)) {
                return false;
            }
            haveA = first.next(a);
            haveB = second.next(b);
        }
    }
    return first.error().isEmpty() && second.error().isEmpty();
}

}  // namespace zantry

#include "zone/NameFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QIODevice>

#include "import/DomainRecognizer.h"
#include "zone/GzipInput.h"
#include "zone/LineScan.h"
#include "zone/NameSorter.h"
#include "zone/ZoneReader.h"

#include <sys/mman.h>
#include <cstdint>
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

// A list's names straight from its text, as ListLines and an in-order NameSorter give them:
// lines without CR and byte-order marks, empty ones skipped, a line equal to the one before
// ignoring case skipped; one before it ends the walk as out of order.
class InOrderLines {
public:
    InOrderLines(QByteArrayView text, bool mapped)
        : p_(text.data()), end_(p_ + text.size()), given_(p_), mapped_(mapped) {}

    bool next(std::string_view& name) {
        while (p_ < end_) {
            const char* lf = findLineFeed(p_, end_);
            const char* stop = lf ? lf : end_;
            std::string_view line(p_, std::size_t(stop - p_));
            p_ = lf ? lf + 1 : end_;
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            while (line.starts_with("\xEF\xBB\xBF")) {
                line.remove_prefix(3);
            }
            if (line.empty()) {
                continue;
            }
            if (haveLast_) {
                const int c = compareFolded(line, last_);
                if (c == 0) {
                    continue;
                }
                if (c < 0) {
                    inOrder_ = false;
                    p_ = end_;
                    return false;
                }
            }
            last_ = line;
            haveLast_ = true;
            name = line;
            if (mapped_) {
                giveBack();
            }
            return true;
        }
        return false;
    }

    bool inOrder() const { return inOrder_; }

private:
    // A mapped file's pages before the current name are not looked at again: they leave the
    // process's memory now and then, so that a list far bigger than memory walks in little.
    void giveBack() {
        constexpr std::uintptr_t kEvery = std::uintptr_t(64) << 20;
        constexpr std::uintptr_t kPage = 4096;
        const auto from = reinterpret_cast<std::uintptr_t>(given_);
        const auto to = reinterpret_cast<std::uintptr_t>(last_.data()) & ~(kPage - 1);
        if (to > from + kEvery) {
            const std::uintptr_t start = (from + kPage - 1) & ~(kPage - 1);
            ::madvise(reinterpret_cast<void*>(start), to - start, MADV_DONTNEED);
            given_ = reinterpret_cast<const char*>(to);
        }
    }

    const char* p_;
    const char* end_;
    const char* given_;
    bool mapped_;
    std::string_view last_;
    bool haveLast_ = false;
    bool inOrder_ = true;
};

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

bool isPlainList(QByteArrayView head, const QString& fileName) {
    return !hasGzipMagic(head) && !zoneByName(fileName) && !zoneByText(head);
}

bool compareInOrder(QByteArrayView first, QByteArrayView second, bool mapped, CompareSide side,
                    std::size_t limitBytes, std::string& out) {
    InOrderLines a(first, mapped);
    InOrderLines b(second, mapped);
    std::string_view x;
    std::string_view y;
    auto give = [&](std::string_view name) {
        out.append(name);
        out.push_back('\n');
        return out.size() <= limitBytes;
    };
    bool haveA = a.next(x);
    bool haveB = b.next(y);
    while (haveA || haveB) {
        const int c = !haveA ? 1 : (!haveB ? -1 : compareFolded(x, y));
        bool room = true;
        if (c < 0) {
            room = side != CompareSide::OnlyFirst || give(x);
            haveA = a.next(x);
        } else if (c > 0) {
            room = side != CompareSide::OnlySecond || give(y);
            haveB = b.next(y);
        } else {
            room = side != CompareSide::Both || give(x);
            haveA = a.next(x);
            haveB = b.next(y);
        }
        if (!room) {
            return false;
        }
    }
    return a.inOrder() && b.inOrder();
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

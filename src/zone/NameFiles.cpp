/*
 * Tells zone files from plain lists, streams the names of either to a sink, and compares two
 * sources of names. Reading pulls chunks from a GzipInput and pushes them into a zone reader or a
 * line splitter, and a sink that returns false stops it. The comparisons are merge walks that hold
 * one name of each side and need both sides ascending and free of repeats. For raw lists a filter
 * checks that order during the walk, and a list that breaks it makes the comparison fail; the
 * other comparison takes its names from two NameSorters.
 */
#include "zone/NameFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QIODevice>

#include "import/DomainRecognizer.h"
#include "zone/GzipInput.h"
#include "zone/LineScan.h"
#include "zone/NameSorter.h"
#include "zone/ZoneReader.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace zantry {

namespace {

// How many bytes of a file are looked at to tell a zone from a list.
constexpr qsizetype kSniffBytes = 64 * 1024;

// Lines of a list, each an entry as zantry-cli writes it (escapes kept, so that an entry
// sorts and compares as one string): CR before LF dropped, byte-order marks dropped, empty
// lines skipped.
class ListLines {
public:
    // Only a reference to the sink is kept, so it has to outlive this object.
    explicit ListLines(const std::function<bool(std::string_view)>& sink) : sink_(sink) {}

    // Chunks may cut a line anywhere; the part after the last line feed waits in `carry_`. From
    // "ab\nc" and then "d\n" the sink gets "ab" straight from the chunk and "cd" from the carry.
    // False means that the sink has refused a line.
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

    // Gives the last line of a text that does not end in a line feed; without this call it would
    // be lost.
    bool finish() {
        const bool ok = carry_.empty() || take(carry_);
        carry_.clear();
        return ok;
    }

private:
    // The line is emptied of CR and marks before the test, so one holding nothing else is skipped.
    // A skipped line returns true, which keeps the reading going.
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

// "Example.ZONE.gz" is lowered, loses its last three characters and then ends in ".zone".
bool zoneByName(const QString& fileName) {
    QString name = fileName.toLower();
    if (name.endsWith(u".gz")) {
        name.chop(3);
    }
    return name.endsWith(u".zone");
}

bool zoneByText(QByteArrayView chunk) {
    // A chunk can be shorter than the sniff length, and first() must not be asked for more than
    // there is.
    return looksLikeZone(chunk.first(std::min(chunk.size(), kSniffBytes)));
}

// A list's names straight from its text, as ListLines and an in-order NameSorter give them:
// lines without CR and byte-order marks, empty ones skipped, a line equal to the one before
// ignoring case skipped; one before it ends the walk as out of order.
// The lines of a list read from a device a block at a time. A line is valid until the next
// call, but for `kept`, which the block's moving copies into `keptCopy`. A line longer than the
// block ends the walk (such a list is left to the sort).
class BlockLines {
public:
    explicit BlockLines(QIODevice& in) : in_(in), block_(kBlockBytes) {}

    // The unread bytes are those from `pos_` to `end_`. Each round gives a whole line if there is
    // one; otherwise it moves the rest to the front, reads more and looks again.
    bool next(std::string_view& line, std::string_view& kept, std::string& keptCopy) {
        for (;;) {
            const char* data = block_.data();
            const char* lf = findLineFeed(data + pos_, data + end_);
            if (lf) {
                line = std::string_view(data + pos_, std::size_t(lf - (data + pos_)));
                pos_ = std::size_t(lf - data) + 1;
                return true;
            }
            // The text after the last line feed is given once; the next call then finds nothing
            // unread and ends.
            if (ended_) {
                if (pos_ == end_) {
                    return false;
                }
                line = std::string_view(data + pos_, end_ - pos_);
                pos_ = end_;
                return true;
            }
            // The move below would overwrite a kept line that lies in the block, so it is copied
            // out first. One already in `keptCopy` lies outside the block and is left alone. The
            // addresses are compared as integers because the two pointers may belong to different
            // objects.
            const auto at = reinterpret_cast<std::uintptr_t>(kept.data());
            const auto from = reinterpret_cast<std::uintptr_t>(data);
            if (at >= from && at < from + block_.size()) {
                keptCopy.assign(kept);
                kept = keptCopy;
            }
            // With `pos_` at 262100 and `end_` at 262144, the last 44 bytes move to the front and
            // leave room for 262100 more.
            std::memmove(block_.data(), data + pos_, end_ - pos_);
            end_ -= pos_;
            pos_ = 0;
            // Still full after the move means that the block holds one unfinished line and nothing
            // can be read behind it.
            if (end_ == block_.size()) {
                failed_ = true;
                return false;
            }
            const qint64 n = in_.read(block_.data() + end_, qint64(block_.size() - end_));
            if (n < 0) {
                failed_ = true;
                return false;
            }
            // A read of zero bytes marks the end, but the loop goes round once more to give out an
            // unfinished last line.
            ended_ = n == 0;
            end_ += std::size_t(n);
        }
    }

    bool failed() const { return failed_; }

private:
    static constexpr std::size_t kBlockBytes = 256 << 10;

    QIODevice& in_;
    std::vector<char> block_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;
    bool failed_ = false;
};

// Turns the raw lines into a strictly ascending run of names, with only the previous name
// remembered. The end of the list and a break in the order both make next() return false, so a
// caller has to ask inOrder() afterwards.
class InOrderLines {
public:
    explicit InOrderLines(QIODevice& in) : lines_(in) {}

    bool next(std::string_view& name) {
        std::string_view line;
        // `last_` is passed as the line to keep, so it stays readable for the comparison below
        // even when the block is refilled.
        while (!stopped_ && lines_.next(line, last_, lastCopy_)) {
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
                // `last_` stays at the first spelling: A.com, a.com, b.com gives A.com and b.com.
                if (c == 0) {
                    continue;
                }
                if (c < 0) {
                    inOrder_ = false;
                    stopped_ = true;
                    return false;
                }
            }
            last_ = line;
            haveLast_ = true;
            name = line;
            return true;
        }
        return false;
    }

    bool inOrder() const { return inOrder_ && !lines_.failed(); }

private:
    BlockLines lines_;
    std::string_view last_;
    std::string lastCopy_;
    bool haveLast_ = false;
    bool inOrder_ = true;
    bool stopped_ = false;
};

}  // namespace

NameFileSniff sniffNameFile(const QString& path) {
    NameFileSniff sniff;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return sniff;
    }
    // Declared after the file and so destroyed before it: the destructor joins the thread that may
    // still be reading from the file.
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
    // Lives outside the lambda so that the view put into `name` stays valid while the sink uses
    // it.
    std::string decoded;
    auto zoneSink = [&](std::string_view name) {
        // The search for the prefix spares other names the conversion. A name that cannot be
        // converted goes on as it was.
        if (options.decodeIdn && name.find("xn--") != std::string_view::npos) {
            QString out;
            if (domainToUnicode(QString::fromLatin1(name.data(), qsizetype(name.size())), out)) {
                const QByteArray utf8 = out.toUtf8();
                decoded.assign(utf8.constData(), std::size_t(utf8.size()));
                name = decoded;
            }
        }
        if (!sink(name)) {
            // Keeps a refusal by the sink apart from a zone that the reader itself gave up on;
            // both come back from feed() as false.
            stoppedBySink = true;
            return false;
        }
        return true;
    };
    ZoneReader reader(zoneSink, options.origin);
    reader.setRepeatsDropped(true);
    // Lines of a list go to the sink directly, so the decoding above applies to zone names only.
    ListLines lines(sink);
    bool ok = true;
    while (more && ok) {
        ok = zone ? reader.feed(chunk) : lines.feed(chunk);
        // Progress counts bytes taken from the device, which for gzip are the compressed ones, and
        // so compares with the file's size.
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
    // next() returns false both at the end and on an error. This has to be settled before
    // finish(), which would otherwise hand over a line cut short by the failure as if it were
    // whole.
    if (!input.error().isEmpty()) {
        result.error = input.error();
        return result;
    }
    ok = zone ? reader.finish() : lines.finish();
    result.error = zone ? reader.error() : QString();
    result.skippedLines = reader.skippedLines();
    result.includeLine = reader.includeLine();
    // The sink can still refuse the very last name, which is only handed over in finish().
    result.ok = ok && !stoppedBySink;
    return result;
}

bool isPlainList(QByteArrayView head, const QString& fileName) {
    return !hasGzipMagic(head) && !zoneByName(fileName) && !zoneByText(head);
}

// Works without a sort, on lists that are already in order. False means that the result passed the
// limit, or that a list was out of order, unreadable or had a line too long for the block; `out`
// may then hold a part.
bool compareInOrder(QIODevice& first, QIODevice& second, CompareSide side, std::size_t limitBytes,
                    std::string& out) {
    InOrderLines a(first);
    InOrderLines b(second);
    std::string_view x;
    std::string_view y;
    auto give = [&](std::string_view name) {
        out.append(name);
        out.push_back('\n');
        // The line feed counts too, and the name is added before the test: with a limit of 10,
        // a.com makes 6 bytes and b.com then makes 12, which ends the walk.
        return out.size() <= limitBytes;
    };
    bool haveA = a.next(x);
    bool haveB = b.next(y);
    while (haveA || haveB) {
        const int c = !haveA ? 1 : (!haveB ? -1 : compareFolded(x, y));
        bool room = true;
        if (c < 0) {
            // The name is given before the next call, which may overwrite the bytes that `x`
            // points to. A side that is not wanted counts as having room.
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
    // To the loop, a list stopped by a fault looks like one that has ended, so the result counts
    // only when both were in order throughout.
    return a.inOrder() && b.inOrder();
}

// The same merge over two sorters, with no limit of its own; `out` ends it by returning false. A
// name in both is given as the first sorter spells it.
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
    // The loop sees only that a sorter gives no more names, so an error is looked for here before
    // the result counts as whole.
    return first.error().isEmpty() && second.error().isEmpty();
}

}  // namespace zantry

#include "zone/NameSorter.h"

#include "zone/LineScan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

namespace zantry {

namespace {

// More runs than this are merged into one before sorting goes on, so that the final merge
// never holds more files open, or more read buffers, than this.
constexpr std::size_t kMaxRuns = 64;
constexpr std::size_t kWriteBuffer = 1 << 20;
constexpr std::size_t kMergeBuffer = 64 << 10;
// How far ahead the walks over sorted entries ask for their names' bytes.
constexpr std::size_t kPrefetchAhead = 64;
// The arena's offsets are 32-bit.
constexpr qint64 kMaxArena = qint64(3) << 30;

// The names fill the arena from its start, page after page: large pages make that a few
// faults instead of one every 4 KiB. Only where the system lets a program ask.
void adviseLargePages(const void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t kLarge = std::uintptr_t(2) << 20;
    const std::uintptr_t from =
        (reinterpret_cast<std::uintptr_t>(data) + kLarge - 1) & ~(kLarge - 1);
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kLarge - 1);
    if (to > from) {
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    }
#else
    (void)data;
    (void)bytes;
#endif
}

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A-Z to a-z in eight bytes at once; other bytes stay (a byte's high bit keeps it out of the
// sums' reach of its neighbours: each sum stays below 0x100).
std::uint64_t foldWord(std::uint64_t x) {
    constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fULL;
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    const std::uint64_t seven = x & kLow7;
    const std::uint64_t atLeastA = seven + 0x3f3f3f3f3f3f3f3fULL;  // high bit: >= 'A'
    const std::uint64_t aboveZ = seven + 0x2525252525252525ULL;    // high bit: > 'Z'
    const std::uint64_t upper = atLeastA & ~aboveZ & ~x & kHigh;
    return x | (upper >> 2);
}

std::uint64_t loadWord(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// Up to 8 bytes of `p`, the rest zero, folded, as a big-endian number: numbers compare as the
// folded bytes do.
std::uint64_t foldedKey(const char* p, std::size_t n, bool mayReadPast) {
    std::uint64_t w = 0;
    if (n >= 8) {
        w = loadWord(p);
    } else if (mayReadPast) {
        w = loadWord(p) & ((std::uint64_t(1) << (n * 8)) - 1);
    } else {
        std::memcpy(&w, p, n);
    }
    return __builtin_bswap64(foldWord(w));
}

}  // namespace

int compareFolded(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const std::uint64_t x = loadWord(a.data() + i);
        const std::uint64_t y = loadWord(b.data() + i);
        if (x != y) {
            const std::uint64_t fx = __builtin_bswap64(foldWord(x));
            const std::uint64_t fy = __builtin_bswap64(foldWord(y));
            if (fx != fy) {
                return fx < fy ? -1 : 1;
            }
        }
    }
    if (i < n) {
        // The last bytes: the 8 that end at n (those before i are equal already), or, for
        // names shorter than that, all of them.
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        if (n >= 8) {
            x = loadWord(a.data() + n - 8);
            y = loadWord(b.data() + n - 8);
        } else {
            std::memcpy(&x, a.data(), n);
            std::memcpy(&y, b.data(), n);
        }
        if (x != y) {
            const std::uint64_t fx = __builtin_bswap64(foldWord(x));
            const std::uint64_t fy = __builtin_bswap64(foldWord(y));
            if (fx != fy) {
                return fx < fy ? -1 : 1;
            }
        }
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

struct NameSorter::Run {
    int fd = -1;
    std::string buf;
    std::size_t pos = 0;
    std::size_t end = 0;
    std::string_view name;
    std::string spill;  // a name that straddled two reads
    bool eof = false;

    ~Run() {
        if (fd >= 0) {
            ::close(fd);
        }
    }

    bool flush() {
        std::size_t done = 0;
        while (done < buf.size()) {
            const ssize_t n = ::write(fd, buf.data() + done, buf.size() - done);
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return false;
            }
            done += static_cast<std::size_t>(n);
        }
        buf.clear();
        return true;
    }

    bool put(std::string_view s) {
        buf.append(s);
        buf.push_back('\n');
        return buf.size() < kWriteBuffer || flush();
    }

    bool rewind(std::size_t bufferBytes) {
        if (::lseek(fd, 0, SEEK_SET) != 0) {
            return false;
        }
        buf.assign(bufferBytes, '\0');
        pos = end = 0;
        eof = false;
        return true;
    }

    // Moves to the next name; false at the end (or on a read error, with errno set).
    bool advance(bool& failed) {
        for (;;) {
            const char* lf = findLineFeed(buf.data() + pos, buf.data() + end);
            if (lf) {
                const std::size_t at = lf - buf.data();
                name = std::string_view(buf.data() + pos, at - pos);
                pos = at + 1;
                return true;
            }
            if (eof) {
                return false;
            }
            // Keep the partial name at the front, grow the buffer if one name fills it.
            std::memmove(buf.data(), buf.data() + pos, end - pos);
            end -= pos;
            pos = 0;
            if (end == buf.size()) {
                buf.resize(buf.size() * 2);
            }
            const ssize_t n = ::read(fd, buf.data() + end, buf.size() - end);
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                failed = true;
                return false;
            }
            if (n == 0) {
                eof = true;
                if (end > 0) {
                    // A last name without its line feed.
                    if (end == buf.size()) {
                        buf.push_back('\n');
                    } else {
                        buf[end] = '\n';
                    }
                    ++end;
                }
            }
            end += static_cast<std::size_t>(n);
        }
    }
};

NameSorter::NameSorter(qint64 memoryBudget, QString tempDir)
    : budget_(std::max(memoryBudget, kFloorBudget)), tempDir_(std::move(tempDir)) {
    if (tempDir_.isEmpty()) {
        tempDir_ = QDir::tempPath();
    }
    // A name of a zone takes about 20 bytes and its entry 16: so the budget is shared out,
    // while the input is in order the arena may take it all.
    const qint64 arena = std::min<qint64>(budget_ / 8 * 5, kMaxArena);
    arenaLimit_ = static_cast<std::size_t>(arena);
    entryLimit_ = static_cast<std::size_t>((budget_ - arena) / qint64(sizeof(Entry)));
}

NameSorter::~NameSorter() = default;

int NameSorter::runCount() const {
    return static_cast<int>(runs_.size());
}

NameSorter::Entry NameSorter::entryFor(std::string_view name) {
    return {foldedKey(name.data(), name.size(), false), static_cast<std::uint32_t>(arena_.size()),
            static_cast<std::uint32_t>(name.size())};
}

std::string_view NameSorter::lastName() const {
    return lastInArena_ ? std::string_view(arena_.data() + lastOffset_, lastLength_)
                        : std::string_view(lastSpilled_);
}

void NameSorter::indexArena() {
    entries_.clear();
    const char* base = arena_.data();
    const char* p = base;
    const char* end = base + arena_.size();
    while (p < end) {
        const char* lf = findLineFeed(p, end);
        const std::size_t n = lf - p;
        entries_.push_back({foldedKey(p, n, true), static_cast<std::uint32_t>(p - base),
                            static_cast<std::uint32_t>(n)});
        p = lf + 1;
    }
}

bool NameSorter::add(std::string_view name) {
    if (!error_.isEmpty()) {
        return false;
    }
    if (haveLast_) {
        const std::string_view last = lastName();
        if (sorted_) {
            // In order so far: a name equal to the last, in any case, is a repeat (the first
            // spelling stays), one before it ends the order.
            const int c = compareFolded(name, last);
            if (c == 0) {
                return true;
            }
            if (c < 0) {
                // What came in order goes to a run as it is when it leaves no room for its
                // entries; otherwise it gets them and stays.
                if ((arena_.size() > arenaLimit_ || names_ > entryLimit_) && !spill()) {
                    return false;
                }
                sorted_ = false;
                if (entries_.capacity() < entryLimit_) {
                    entries_.reserve(entryLimit_);
                    adviseLargePages(entries_.data(), entries_.capacity() * sizeof(Entry));
                }
                indexArena();
            }
        } else if (name == last) {
            // A zone gives each name once per NS record, one after the other.
            return true;
        }
    }
    if (!reserved_) {
        // Address space only: the pages are taken as the names fill them.
        reserved_ = true;
        arena_.reserve(sortedArenaLimit());
        adviseLargePages(arena_.data(), arena_.capacity());
    }
    if (sorted_ ? arena_.size() + name.size() + 1 > sortedArenaLimit()
                : arena_.size() + name.size() + 1 > arenaLimit_ || names_ >= entryLimit_) {
        if (!spill()) {
            return false;
        }
    }
    lastOffset_ = arena_.size();
    lastLength_ = name.size();
    lastInArena_ = true;
    haveLast_ = true;
    if (!sorted_) {
        entries_.push_back(entryFor(name));
    }
    arena_.append(name);
    arena_.push_back('\n');
    ++names_;
    return true;
}

// Sorts the entries by their folded names, 8 bytes at a time: by the key of the bytes at
// `depth`, then each group of equal keys by the next 8 bytes. Of names equal when folded the
// one given first (the lowest offset) comes first.
void NameSorter::sortRange(Entry* begin, Entry* end, std::size_t depth) {
    if (end - begin < 2) {
        return;
    }
    if (depth > 0) {
        const char* base = arena_.data();
        for (Entry* e = begin; e != end; ++e) {
            if (std::size_t(end - e) > kPrefetchAhead) {
                __builtin_prefetch(base + e[kPrefetchAhead].offset + depth);
            }
            // The arena's line feed after each name and the names after it may be read past
            // the name's end; those bytes are masked off.
            const std::size_t left = e->length > depth ? e->length - depth : 0;
            const char* p = base + e->offset + std::min<std::size_t>(depth, e->length);
            const bool roomToRead = std::size_t(p - base) + 8 <= arena_.size();
            e->key = left == 0 ? 0 : foldedKey(p, left, roomToRead);
        }
    }
    std::sort(begin, end, [](const Entry& a, const Entry& b) { return a.key < b.key; });
    refineGroups(begin, end, depth);
}

void NameSorter::refineGroups(Entry* begin, Entry* end, std::size_t depth) {
    for (Entry* g = begin; g != end;) {
        Entry* h = g + 1;
        while (h != end && h->key == g->key) {
            ++h;
        }
        if (h - g > 1) {
            // Names that end within these 8 bytes come before the longer ones (they are their
            // prefixes, or equal to one another when folded): by length, then as given.
            Entry* longer =
                std::partition(g, h, [depth](const Entry& e) { return e.length <= depth + 8; });
            std::sort(g, longer, [](const Entry& a, const Entry& b) {
                return a.length != b.length ? a.length < b.length : a.offset < b.offset;
            });
            sortRange(longer, h, depth + 8);
        }
        g = h;
    }
}

void NameSorter::sortMemory() {
    Entry* begin = entries_.data();
    Entry* end = begin + entries_.size();
    // Two cores: split at the middle key, sort each side on a thread of its own, then refine
    // the groups of equal keys, again split in two at a group's edge.
    constexpr std::ptrdiff_t kSplitFrom = 1 << 16;
    if (end - begin < kSplitFrom) {
        sortRange(begin, end, 0);
        return;
    }
    auto byKey = [](const Entry& a, const Entry& b) { return a.key < b.key; };
    Entry* mid = begin + (end - begin) / 2;
    std::nth_element(begin, mid, end, byKey);
    {
        std::thread other([&] { std::sort(mid, end, byKey); });
        std::sort(begin, mid, byKey);
        other.join();
    }
    Entry* cut = mid;
    while (cut != end && cut != begin && (cut - 1)->key == cut->key) {
        ++cut;
    }
    std::thread other([&] { refineGroups(cut, end, 0); });
    refineGroups(begin, cut, 0);
    other.join();
}

bool NameSorter::openRun(Run& run) {
    QByteArray path =
        QFile::encodeName(QDir(tempDir_).filePath(QStringLiteral("zantry-sort-XXXXXX")));
    run.fd = ::mkstemp(path.data());
    if (run.fd < 0) {
        error_ =
            QCoreApplication::translate("NameSorter", "Could not make a temporary file in %1: %2")
                .arg(QDir::toNativeSeparators(tempDir_), systemError());
        return false;
    }
    // Unlinked at once: the kernel frees it when the process ends, however it ends.
    ::unlink(path.constData());
    run.buf.reserve(kWriteBuffer + 4096);
    return true;
}

bool NameSorter::spill() {
    if (names_ == 0) {
        return true;
    }
    auto run = std::make_unique<Run>();
    if (!openRun(*run)) {
        return false;
    }
    bool ok = true;
    if (sorted_) {
        // In order and without repeats already: the arena is the run as it stands.
        lastSpilled_.assign(lastName());
        lastInArena_ = false;
        ok = run->flush() && (run->buf.swap(arena_), run->flush());
        run->buf.swap(arena_);
        arena_.clear();
    } else {
        sortMemory();
        const char* base = arena_.data();
        std::string_view previous;
        bool first = true;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (i + kPrefetchAhead < entries_.size()) {
                __builtin_prefetch(base + entries_[i + kPrefetchAhead].offset);
            }
            const Entry& e = entries_[i];
            const std::string_view s(base + e.offset, e.length);
            if (!first && s.size() == previous.size() && compareFolded(s, previous) == 0) {
                continue;
            }
            first = false;
            previous = s;
            if (!run->put(s)) {
                ok = false;
                break;
            }
        }
        haveLast_ = false;
    }
    if (!ok || !run->flush()) {
        error_ = writeErrorText();
        return false;
    }
    entries_.clear();
    arena_.clear();
    names_ = 0;
    runs_.push_back(std::move(run));
    if (runs_.size() >= kMaxRuns) {
        // Merge every run into one; the memory of the names is free while this happens.
        auto merged = std::make_unique<Run>();
        if (!openRun(*merged) || !startMerge(kMergeBuffer)) {
            return false;
        }
        std::string_view name;
        while (nextMerged(name)) {
            if (!merged->put(name)) {
                error_ = writeErrorText();
                return false;
            }
        }
        if (!error_.isEmpty()) {
            return false;
        }
        if (!merged->flush()) {
            error_ = writeErrorText();
            return false;
        }
        heap_.clear();
        runs_.clear();
        runs_.push_back(std::move(merged));
    }
    return true;
}

QString NameSorter::writeErrorText() const {
    return QCoreApplication::translate("NameSorter", "Could not write a temporary file in %1: %2")
        .arg(QDir::toNativeSeparators(tempDir_), systemError());
}

bool NameSorter::startMerge(std::size_t bufferBytes) {
    heap_.clear();
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        bool failed = false;
        if (!runs_[i]->rewind(bufferBytes)) {
            failed = true;
        } else if (runs_[i]->advance(failed)) {
            heap_.push_back(static_cast<int>(i));
        }
        if (failed) {
            error_ = QCoreApplication::translate("NameSorter",
                                                 "Could not read a temporary file in %1: %2")
                         .arg(QDir::toNativeSeparators(tempDir_), systemError());
            return false;
        }
    }
    std::make_heap(heap_.begin(), heap_.end(), [this](int a, int b) {
        const int c = compareFolded(runs_[a]->name, runs_[b]->name);
        return c != 0 ? c > 0 : a > b;
    });
    return true;
}

bool NameSorter::finish() {
    if (!error_.isEmpty()) {
        return false;
    }
    finished_ = true;
    memoryPos_ = 0;
    if (runs_.empty()) {
        if (!sorted_) {
            sortMemory();
        }
        return true;
    }
    if (!spill()) {
        return false;
    }
    std::string().swap(arena_);
    std::vector<Entry>().swap(entries_);
    const std::size_t perRun = static_cast<std::size_t>(
        std::clamp<qint64>(budget_ / qint64(runs_.size() + 1), 64 << 10, 8 << 20));
    return startMerge(perRun);
}

bool NameSorter::next(std::string_view& name) {
    if (!finished_ || !error_.isEmpty()) {
        return false;
    }
    if (runs_.empty()) {
        const char* base = arena_.data();
        if (sorted_) {
            // The arena in the order given, each name once already.
            if (memoryPos_ >= arena_.size()) {
                return false;
            }
            const char* p = base + memoryPos_;
            const char* lf = findLineFeed(p, base + arena_.size());
            name = std::string_view(p, lf - p);
            memoryPos_ = (lf - base) + 1;
            return true;
        }
        while (memoryPos_ < entries_.size()) {
            // The names lie all over the arena once sorted: ask for the ones a few steps on.
            if (memoryPos_ + kPrefetchAhead < entries_.size()) {
                __builtin_prefetch(base + entries_[memoryPos_ + kPrefetchAhead].offset);
            }
            const Entry& e = entries_[memoryPos_++];
            const std::string_view s(base + e.offset, e.length);
            if (memoryPos_ > 1) {
                const Entry& p = entries_[memoryPos_ - 2];
                if (p.length == e.length &&
                    compareFolded(std::string_view(base + p.offset, p.length), s) == 0) {
                    continue;
                }
            }
            name = s;
            return true;
        }
        return false;
    }
    return nextMerged(name);
}

// The sorted entries [from, to) as text, one of each run of names equal when folded.
void NameSorter::appendText(std::size_t from, std::size_t to, std::string& out) const {
    const char* base = arena_.data();
    for (std::size_t i = from; i < to; ++i) {
        if (i + kPrefetchAhead < to) {
            __builtin_prefetch(base + entries_[i + kPrefetchAhead].offset);
        }
        const Entry& e = entries_[i];
        const std::string_view s(base + e.offset, e.length);
        if (i > 0) {
            const Entry& p = entries_[i - 1];
            if (p.length == e.length &&
                compareFolded(std::string_view(base + p.offset, p.length), s) == 0) {
                continue;
            }
        }
        out.append(s);
        out.push_back('\n');
    }
}

bool NameSorter::writeText(const std::function<bool(std::string_view)>& write) {
    if (!finished_ || !error_.isEmpty()) {
        return false;
    }
    constexpr std::size_t kBlock = 1 << 20;
    if (!runs_.empty()) {
        std::string block;
        block.reserve(kBlock + 4096);
        std::string_view name;
        while (nextMerged(name)) {
            block.append(name);
            block.push_back('\n');
            if (block.size() >= kBlock) {
                if (!write(block)) {
                    return false;
                }
                block.clear();
            }
        }
        return error_.isEmpty() && (block.empty() || write(block));
    }
    if (sorted_) {
        // In order as given: the arena is the text already.
        return arena_.empty() || write(arena_);
    }
    // The last names are made text on a thread of their own while the first are written; what
    // that thread holds is kept within a bound.
    constexpr std::size_t kTailBytes = std::size_t(64) << 20;
    const std::size_t n = entries_.size();
    std::size_t tailFrom = n;
    if (n >= (std::size_t(1) << 16) && !arena_.empty()) {
        const std::size_t tailShare = std::min<std::size_t>(n / 2, n * kTailBytes / arena_.size());
        tailFrom = n - tailShare;
    }
    std::string tail;
    std::thread other;
    if (tailFrom < n) {
        std::size_t bytes = 0;
        for (std::size_t i = tailFrom; i < n; ++i) {
            bytes += entries_[i].length + 1;
        }
        tail.reserve(bytes);
        other = std::thread([&] { appendText(tailFrom, n, tail); });
    }
    std::string block;
    block.reserve(kBlock + 4096);
    bool ok = true;
    for (std::size_t from = 0; from < tailFrom && ok;) {
        const std::size_t to = std::min(tailFrom, from + (std::size_t(1) << 15));
        appendText(from, to, block);
        from = to;
        if (block.size() >= kBlock) {
            ok = write(block);
            block.clear();
        }
    }
    ok = ok && (block.empty() || write(block));
    if (other.joinable()) {
        other.join();
    }
    return ok && (tail.empty() || write(tail));
}

bool NameSorter::nextMerged(std::string_view& name) {
    auto greater = [this](int a, int b) {
        const int c = compareFolded(runs_[a]->name, runs_[b]->name);
        return c != 0 ? c > 0 : a > b;
    };
    if (heap_.empty()) {
        return false;
    }
    current_.assign(runs_[heap_.front()]->name);
    // Take every run's copy of this name, the earliest run's spelling first.
    while (!heap_.empty() && compareFolded(runs_[heap_.front()]->name, current_) == 0) {
        std::pop_heap(heap_.begin(), heap_.end(), greater);
        const int r = heap_.back();
        heap_.pop_back();
        bool failed = false;
        if (runs_[r]->advance(failed)) {
            heap_.push_back(r);
            std::push_heap(heap_.begin(), heap_.end(), greater);
        } else if (failed) {
            error_ = QCoreApplication::translate("NameSorter",
                                                 "Could not read a temporary file in %1: %2")
                         .arg(QDir::toNativeSeparators(tempDir_), systemError());
            return false;
        }
    }
    name = current_;
    return true;
}

}  // namespace zantry

#include "zone/NameSorter.h"

#include "zone/LineScan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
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
// The offsets into the arena are 32-bit.
constexpr qint64 kMaxArena = qint64(3) << 30;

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
// folded bytes do. The 8 bytes at `p` are read whatever `n` (the arena has room past its end
// for that); those past `n` are masked off.
std::uint64_t foldedKey(const char* p, std::size_t n) {
    std::uint64_t w = loadWord(p);
    if (n < 8) {
        w &= (std::uint64_t(1) << (n * 8)) - 1;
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
    bool eof = false;

    ~Run() {
        if (fd >= 0) {
            ::close(fd);
        }
    }

    bool write(std::string_view text) {
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return false;
            }
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    bool flush() {
        if (!write(buf)) {
            return false;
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

namespace {

// A byte's class for choosing buckets: classes keep the folded bytes' order (a byte of a
// lower class is a lower byte once folded) and give the bytes names are made of one class
// each, so that buckets are many where names are many.
struct ByteClasses {
    std::uint8_t of[256];
    // Whether the class holds one byte alone (with its capital), once folded.
    bool alone[256] = {};
    int count = 0;

    ByteClasses() {
        // Bytes that share a group share a class; a group's number grows with the byte.
        auto group = [](int f) {
            if (f < '-') {
                return 0;
            }
            if (f <= '9') {
                return f;  // '-', '.', '/' and the digits, one each
            }
            if (f < 'a') {
                return int(':');
            }
            if (f <= 'z') {
                return f;
            }
            return f < 0x80 ? int('{') : 0x80 + (f - 0x80) / 8;
        };
        std::uint8_t ofFolded[256] = {};
        int size[256] = {};
        int last = -1;
        for (int f = 0; f < 256; ++f) {
            if (f >= 'A' && f <= 'Z') {
                continue;  // no folded byte is a capital
            }
            if (group(f) != last) {
                last = group(f);
                ++count;
            }
            ofFolded[f] = static_cast<std::uint8_t>(count - 1);
            ++size[count - 1];
        }
        for (int b = 0; b < 256; ++b) {
            of[b] = ofFolded[(b >= 'A' && b <= 'Z') ? b - 'A' + 'a' : b];
        }
        for (int k = 0; k < count; ++k) {
            alone[k] = size[k] == 1;
        }
    }
};

const ByteClasses& byteClasses() {
    static const ByteClasses classes;
    return classes;
}

// Bucket by two first bytes from this budget on, by one from kOneByteFrom: below, the blocks
// that buckets half fill would take too much of it.
constexpr qint64 kTwoBytesFrom = qint64(256) << 20;
constexpr qint64 kOneByteFrom = qint64(4) << 20;
constexpr std::size_t kBlockBytes = 16 << 10;
// Bytes past the arena's end that the sort may read 8 at a time (and mask off).
constexpr std::size_t kArenaPad = 16;

}  // namespace

void NameSorter::ArenaFree::operator()(char* p) const {
    std::free(p);
}

NameSorter::NameSorter(qint64 memoryBudget, QString tempDir)
    : budget_(std::max(memoryBudget, kFloorBudget)), tempDir_(std::move(tempDir)) {
    if (tempDir_.isEmpty()) {
        tempDir_ = QDir::tempPath();
    }
    arenaLimit_ = static_cast<std::size_t>(std::min(budget_, kMaxArena));
    prefixBytes_ = budget_ >= kTwoBytesFrom ? 2 : (budget_ >= kOneByteFrom ? 1 : 0);
    blockBytes_ = std::min<std::size_t>(kBlockBytes, arenaLimit_ / 4);
    const std::size_t classes = static_cast<std::size_t>(byteClasses().count);
    buckets_.resize(prefixBytes_ == 2 ? classes * classes : (prefixBytes_ == 1 ? classes : 1));
}

NameSorter::~NameSorter() = default;

int NameSorter::runCount() const {
    return static_cast<int>(runs_.size());
}

std::size_t NameSorter::bucketOf(std::string_view name) const {
    if (prefixBytes_ == 0 || name.empty()) {
        return 0;
    }
    const ByteClasses& c = byteClasses();
    const std::size_t first = c.of[static_cast<unsigned char>(name[0])];
    if (prefixBytes_ == 1) {
        return first;
    }
    // The second byte chooses only among names of the same first byte: after a class of
    // several first bytes its names stay in one bucket. A name of one byte goes with those
    // whose second byte is of the lowest class; the sort of the bucket puts it first.
    const std::size_t second =
        name.size() > 1 && c.alone[first] ? c.of[static_cast<unsigned char>(name[1])] : 0;
    return first * static_cast<std::size_t>(c.count) + second;
}

// How many first bytes all names of the bucket share once folded: those that chose it, when
// their classes hold one byte each.
std::size_t NameSorter::sharedBytes(std::size_t bucket) const {
    const ByteClasses& c = byteClasses();
    const std::size_t count = static_cast<std::size_t>(c.count);
    if (prefixBytes_ == 1) {
        return c.alone[bucket] ? 1 : 0;
    }
    if (prefixBytes_ == 2) {
        return c.alone[bucket / count] && c.alone[bucket % count] ? 2 : 0;
    }
    return 0;
}

// The memory sorting needs once the input is out of order: a thread sorts a bucket in
// entries and their second array, and makes its text apart before it goes back in place; two
// threads at once, each with a bucket as big as the biggest (that is, `most` names of `all`,
// `mostBytes` of `allBytes`).
std::size_t NameSorter::sortRoom(std::size_t most, std::size_t all, std::size_t mostBytes,
                                 std::size_t allBytes) {
    return 2 * std::min(2 * most, all) * sizeof(Entry) + std::min(2 * mostBytes, allBytes);
}

// Room in the bucket's last block, or a new block, for `bytes`; nullptr when the budget is
// spent (or the address space could not be had).
char* NameSorter::place(std::size_t bucket, std::size_t bytes) {
    Bucket& b = buckets_[bucket];
    const bool fits = !b.blocks.empty() && b.blocks.back().used + bytes <= blockBytes_;
    const std::size_t size = fits ? 0 : std::max(blockBytes_, bytes);
    if (carved_ + size > arenaLimit_) {
        return nullptr;
    }
    // Input in order is never sorted: it needs no room for that.
    if (!sorted_ &&
        carved_ + size +
                sortRoom(std::max<std::size_t>(mostInABucket_, b.names + 1), names_ + 1,
                         std::max<std::size_t>(mostBytes_, b.bytes + bytes), bytes_ + bytes) >
            static_cast<std::size_t>(budget_)) {
        return nullptr;
    }
    if (fits) {
        Block& last = b.blocks.back();
        char* p = arena_.get() + last.offset + last.used;
        last.used += static_cast<std::uint32_t>(bytes);
        return p;
    }
    if (!arena_) {
        if (arenaFailed_) {
            return nullptr;
        }
        // Address space only: the pages are taken as the names fill them.
        arena_.reset(static_cast<char*>(std::malloc(arenaLimit_ + kArenaPad)));
        if (!arena_) {
            arenaFailed_ = true;
            return nullptr;
        }
    }
    b.blocks.push_back({static_cast<std::uint32_t>(carved_), static_cast<std::uint32_t>(bytes)});
    char* p = arena_.get() + carved_;
    carved_ += size;
    return p;
}

void NameSorter::clearBuckets() {
    for (Bucket& b : buckets_) {
        b.blocks.clear();
        b.names = 0;
        b.bytes = 0;
    }
    carved_ = 0;
    names_ = 0;
    bytes_ = 0;
    mostInABucket_ = 0;
    mostBytes_ = 0;
    arranged_ = false;
}

std::string_view NameSorter::lastName() const {
    return lastInArena_ ? std::string_view(arena_.get() + lastOffset_, lastLength_)
                        : std::string_view(lastSpilled_);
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
                // What came in order goes to a run as it is when it leaves no room to sort
                // what follows; otherwise it stays, to be sorted with the rest.
                if (carved_ + sortRoom(mostInABucket_ + 1, names_ + 1, mostBytes_ + name.size() + 1,
                                       bytes_ + name.size() + 1) >
                        static_cast<std::size_t>(budget_) &&
                    !spill()) {
                    return false;
                }
                sorted_ = false;
            }
        } else if (name == last) {
            // A zone gives each name once per NS record, one after the other.
            return true;
        }
    }
    const std::size_t bucket = bucketOf(name);
    const std::size_t bytes = name.size() + 1;
    char* p = place(bucket, bytes);
    if (!p) {
        if (!spill()) {
            return false;
        }
        p = place(bucket, bytes);
        if (!p) {
            error_ = QCoreApplication::translate("NameSorter",
                                                 "There is not enough memory to sort the names.");
            return false;
        }
    }
    std::memcpy(p, name.data(), name.size());
    p[name.size()] = '\n';
    lastOffset_ = static_cast<std::size_t>(p - arena_.get());
    lastLength_ = name.size();
    lastInArena_ = true;
    haveLast_ = true;
    Bucket& b = buckets_[bucket];
    ++b.names;
    b.bytes += bytes;
    mostInABucket_ = std::max<std::size_t>(mostInABucket_, b.names);
    mostBytes_ = std::max<std::size_t>(mostBytes_, b.bytes);
    ++names_;
    bytes_ += bytes;
    return true;
}

namespace {

// Sorts by the key alone, a byte at a time: [a, a + n), whose key bytes above `top` are the
// same in all of them already, with `spare` as room for n more. A range that fits the cache
// is sorted from the last byte up; a bigger one is first parted by its first byte that
// differs. A byte that every entry shares takes no pass; a few entries are sorted by
// comparing.
template <typename E>
void sortByKeyBytes(E* a, E* spare, std::size_t n, int top) {
    constexpr std::size_t kInCache = 1 << 14;
    constexpr std::size_t kFew = 48;
    if (n < kFew) {
        std::sort(a, a + n, [](const E& x, const E& y) { return x.key < y.key; });
        return;
    }
    if (n > kInCache) {
        for (; top >= 0; --top) {
            const int shift = 8 * top;
            std::size_t count[256] = {};
            for (std::size_t i = 0; i < n; ++i) {
                ++count[(a[i].key >> shift) & 0xff];
            }
            if (count[(a[0].key >> shift) & 0xff] == n) {
                continue;
            }
            std::size_t at[256];
            std::size_t sum = 0;
            for (int d = 0; d < 256; ++d) {
                at[d] = sum;
                sum += count[d];
            }
            for (std::size_t i = 0; i < n; ++i) {
                spare[at[(a[i].key >> shift) & 0xff]++] = a[i];
            }
            std::memcpy(static_cast<void*>(a), spare, n * sizeof(E));
            if (top > 0) {
                std::size_t from = 0;
                for (int d = 0; d < 256; ++d) {
                    if (count[d] > 1) {
                        sortByKeyBytes(a + from, spare + from, count[d], top - 1);
                    }
                    from += count[d];
                }
            }
            return;
        }
        return;
    }
    std::uint32_t count[8][256];
    std::memset(count, 0, sizeof(std::uint32_t) * 256 * std::size_t(top + 1));
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t k = a[i].key;
        for (int b = 0; b <= top; ++b) {
            ++count[b][(k >> (8 * b)) & 0xff];
        }
    }
    E* from = a;
    E* to = spare;
    for (int b = 0; b <= top; ++b) {
        const int shift = 8 * b;
        if (count[b][(from[0].key >> shift) & 0xff] == n) {
            continue;
        }
        std::uint32_t at[256];
        std::uint32_t sum = 0;
        for (int d = 0; d < 256; ++d) {
            at[d] = sum;
            sum += count[b][d];
        }
        for (std::size_t i = 0; i < n; ++i) {
            to[at[(from[i].key >> shift) & 0xff]++] = from[i];
        }
        std::swap(from, to);
    }
    if (from != a) {
        std::memcpy(static_cast<void*>(a), from, n * sizeof(E));
    }
}

}  // namespace

// Sorts the entries by their folded names, 8 bytes at a time: by the key of the bytes at
// `depth`, then each group of equal keys by the next 8 bytes; `spare` has room for as many
// entries. Of names equal when folded the one given first (the lowest offset) comes first.
void NameSorter::sortRange(Entry* begin, Entry* end, Entry* spare, std::size_t depth) const {
    if (end - begin < 2) {
        return;
    }
    if (depth > 0) {
        const char* base = arena_.get();
        for (Entry* e = begin; e != end; ++e) {
            if (std::size_t(end - e) > kPrefetchAhead) {
                __builtin_prefetch(base + e[kPrefetchAhead].offset + depth);
            }
            // The line feed after each name and the bytes after it may be read past the
            // name's end (the arena has room past its end for that); they are masked off.
            const std::size_t left = e->length > depth ? e->length - depth : 0;
            const char* p = base + e->offset + std::min<std::size_t>(depth, e->length);
            e->key = left == 0 ? 0 : foldedKey(p, left);
        }
    }
    sortByKeyBytes(begin, spare, static_cast<std::size_t>(end - begin), 7);
    refineGroups(begin, end, spare, depth);
}

void NameSorter::refineGroups(Entry* begin, Entry* end, Entry* spare, std::size_t depth) const {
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
            sortRange(longer, h, spare + (longer - begin), depth + 8);
        }
        g = h;
    }
}

// Sorts the bucket's names and drops the repeats, in place: its blocks then hold the text of
// the names in order, a name perhaps across the end of one block and the start of the next.
void NameSorter::sortBucket(Bucket& bucket, Scratch& scratch) {
    std::vector<Entry>& entries = scratch.entries;
    entries.clear();
    entries.reserve(bucket.names);
    char* base = arena_.get();
    // The first bytes that every name of the bucket shares are left out of the keys.
    const std::size_t shared = sharedBytes(static_cast<std::size_t>(&bucket - buckets_.data()));
    for (const Block& block : bucket.blocks) {
        const char* p = base + block.offset;
        const char* end = p + block.used;
        while (p < end) {
            const char* lf = findLineFeed(p, end);
            const std::size_t n = static_cast<std::size_t>(lf - p);
            entries.push_back({foldedKey(p + shared, n - shared),
                               static_cast<std::uint32_t>(p - base),
                               static_cast<std::uint32_t>(n)});
            p = lf + 1;
        }
    }
    if (entries.size() < 2) {
        return;
    }
    scratch.spare.resize(entries.size());
    Entry* begin = entries.data();
    Entry* end = begin + entries.size();
    sortByKeyBytes(begin, scratch.spare.data(), entries.size(), 7);
    refineGroups(begin, end, scratch.spare.data(), shared);
    std::string& text = scratch.text;
    text.clear();
    text.reserve(bucket.bytes);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const std::string_view s(base + e.offset, e.length);
        if (i > 0) {
            const Entry& p = entries[i - 1];
            if (p.length == e.length &&
                compareFolded(std::string_view(base + p.offset, p.length), s) == 0) {
                continue;
            }
        }
        text.append(s);
        text.push_back('\n');
    }
    // Back into the blocks, each filled as far as it was; the last ones may hold less.
    std::size_t at = 0;
    for (Block& block : bucket.blocks) {
        const std::size_t n = std::min<std::size_t>(block.used, text.size() - at);
        std::memcpy(base + block.offset, text.data() + at, n);
        block.used = static_cast<std::uint32_t>(n);
        at += n;
    }
}

// Sorts every bucket in place, on two threads, the biggest first so that both end together.
void NameSorter::sortBuckets() {
    std::vector<std::size_t> order;
    for (std::size_t b = 0; b < buckets_.size(); ++b) {
        if (buckets_[b].names > 1) {
            order.push_back(b);
        }
    }
    std::sort(order.begin(), order.end(), [this](std::size_t x, std::size_t y) {
        return buckets_[x].names > buckets_[y].names;
    });
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        Scratch scratch;
        for (std::size_t i; (i = next.fetch_add(1)) < order.size();) {
            sortBucket(buckets_[order[i]], scratch);
        }
    };
    std::thread helper;
    if (order.size() > 1) {
        try {
            helper = std::thread(work);
        } catch (const std::system_error&) {
            // No second thread: this one sorts every bucket.
        }
    }
    work();
    if (helper.joinable()) {
        helper.join();
    }
    arranged_ = true;
}

// The names in memory as text, in blocks of about kWriteBuffer: the buckets' blocks are the
// text already, once they are in order.
bool NameSorter::writeInOrder(const std::function<bool(std::string_view)>& write) {
    std::string block;
    block.reserve(kWriteBuffer + kBlockBytes);
    for (const Bucket& b : buckets_) {
        for (const Block& k : b.blocks) {
            block.append(arena_.get() + k.offset, k.used);
            if (block.size() >= kWriteBuffer) {
                if (!write(block)) {
                    return false;
                }
                block.clear();
            }
        }
    }
    return block.empty() || write(block);
}

bool NameSorter::writeRun(Run& run) {
    if (!sorted_ && !arranged_) {
        sortBuckets();
    }
    // The blocks come in pieces of kWriteBuffer already: straight to the file.
    return run.flush() && writeInOrder([&run](std::string_view text) { return run.write(text); });
}

bool NameSorter::spill() {
    if (names_ == 0) {
        return true;
    }
    auto run = std::make_unique<Run>();
    if (!openRun(*run)) {
        return false;
    }
    if (sorted_) {
        // In order and without repeats already: the blocks are the run as they stand.
        lastSpilled_.assign(lastName());
        lastInArena_ = false;
    } else {
        haveLast_ = false;
    }
    if (!writeRun(*run) || !run->flush()) {
        error_ = writeErrorText();
        return false;
    }
    clearBuckets();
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
    bucketPos_ = blockPos_ = bytePos_ = 0;
    if (runs_.empty()) {
        if (!sorted_ && !arranged_) {
            sortBuckets();
        }
        return true;
    }
    if (!spill()) {
        return false;
    }
    arena_.reset();
    buckets_.clear();
    const std::size_t perRun = static_cast<std::size_t>(
        std::clamp<qint64>(budget_ / qint64(runs_.size() + 1), 64 << 10, 8 << 20));
    return startMerge(perRun);
}

// The next name of the buckets' blocks as they stand; one that goes on into the next block
// is put together in current_.
bool NameSorter::nextInOrder(std::string_view& name) {
    bool across = false;
    while (bucketPos_ < buckets_.size()) {
        const Bucket& b = buckets_[bucketPos_];
        if (blockPos_ < b.blocks.size()) {
            const Block& k = b.blocks[blockPos_];
            if (bytePos_ < k.used) {
                const char* p = arena_.get() + k.offset + bytePos_;
                const char* end = arena_.get() + k.offset + k.used;
                const char* lf = findLineFeed(p, end);
                if (!lf) {
                    if (!across) {
                        current_.clear();
                        across = true;
                    }
                    current_.append(p, static_cast<std::size_t>(end - p));
                    ++blockPos_;
                    bytePos_ = 0;
                    continue;
                }
                bytePos_ += static_cast<std::size_t>(lf - p) + 1;
                if (across) {
                    current_.append(p, static_cast<std::size_t>(lf - p));
                    name = current_;
                } else {
                    name = std::string_view(p, static_cast<std::size_t>(lf - p));
                }
                return true;
            }
            ++blockPos_;
            bytePos_ = 0;
            continue;
        }
        ++bucketPos_;
        blockPos_ = 0;
    }
    return false;
}

bool NameSorter::next(std::string_view& name) {
    if (!finished_ || !error_.isEmpty()) {
        return false;
    }
    return runs_.empty() ? nextInOrder(name) : nextMerged(name);
}

bool NameSorter::writeText(const std::function<bool(std::string_view)>& write) {
    if (!finished_ || !error_.isEmpty()) {
        return false;
    }
    if (!runs_.empty()) {
        std::string block;
        block.reserve(kWriteBuffer + 4096);
        std::string_view name;
        while (nextMerged(name)) {
            block.append(name);
            block.push_back('\n');
            if (block.size() >= kWriteBuffer) {
                if (!write(block)) {
                    return false;
                }
                block.clear();
            }
        }
        return error_.isEmpty() && (block.empty() || write(block));
    }
    return writeInOrder(write);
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

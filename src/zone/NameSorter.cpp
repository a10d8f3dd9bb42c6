#include "zone/NameSorter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <stdlib.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zantry {

namespace {

// More runs than this are merged into one before sorting goes on, so that the final merge
// never holds more files open, or more read buffers, than this.
constexpr std::size_t kMaxRuns = 64;
constexpr std::size_t kWriteBuffer = 1 << 20;
constexpr std::size_t kMergeBuffer = 64 << 10;
// The arena's offsets are 32-bit.
constexpr qint64 kMaxArena = qint64(3) << 30;

unsigned char fold(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

}  // namespace

int compareFolded(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = fold(static_cast<unsigned char>(a[i]));
        const unsigned char y = fold(static_cast<unsigned char>(b[i]));
        if (x != y) {
            return x < y ? -1 : 1;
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
            const void* lf = std::memchr(buf.data() + pos, '\n', end - pos);
            if (lf) {
                const std::size_t at = static_cast<const char*>(lf) - buf.data();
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
}

NameSorter::~NameSorter() = default;

int NameSorter::runCount() const {
    return static_cast<int>(runs_.size());
}

NameSorter::Entry NameSorter::entryFor(std::string_view name) {
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        prefix <<= 8;
        if (i < name.size()) {
            prefix |= fold(static_cast<unsigned char>(name[i]));
        }
    }
    return {prefix, static_cast<std::uint32_t>(arena_.size()),
            static_cast<std::uint32_t>(name.size())};
}

bool NameSorter::add(std::string_view name) {
    if (!error_.isEmpty()) {
        return false;
    }
    // A zone gives each name once per NS record, one after the other.
    if (haveLast_ && name == last_) {
        return true;
    }
    last_.assign(name);
    haveLast_ = true;
    if (!reserved_) {
        reserved_ = true;
        const qint64 arena = std::min<qint64>(budget_ / 4 * 3, kMaxArena);
        arena_.reserve(static_cast<std::size_t>(arena));
        entries_.reserve(static_cast<std::size_t>((budget_ - arena) / qint64(sizeof(Entry))));
    }
    if (arena_.size() + name.size() > arena_.capacity() || entries_.size() == entries_.capacity()) {
        if (!spill()) {
            return false;
        }
    }
    entries_.push_back(entryFor(name));
    arena_.append(name);
    return true;
}

void NameSorter::sortMemory() {
    const char* base = arena_.data();
    std::sort(entries_.begin(), entries_.end(), [base](const Entry& a, const Entry& b) {
        if (a.prefix != b.prefix) {
            return a.prefix < b.prefix;
        }
        const int c = compareFolded(std::string_view(base + a.offset, a.length),
                                    std::string_view(base + b.offset, b.length));
        return c != 0 ? c < 0 : a.offset < b.offset;
    });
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
    if (entries_.empty()) {
        return true;
    }
    sortMemory();
    auto run = std::make_unique<Run>();
    if (!openRun(*run)) {
        return false;
    }
    const char* base = arena_.data();
    std::string_view previous;
    bool first = true;
    bool ok = true;
    for (const Entry& e : entries_) {
        const std::string_view s(base + e.offset, e.length);
        if (!first && compareFolded(s, previous) == 0) {
            continue;
        }
        first = false;
        previous = s;
        if (!run->put(s)) {
            ok = false;
            break;
        }
    }
    if (!ok || !run->flush()) {
        error_ = writeErrorText();
        return false;
    }
    entries_.clear();
    arena_.clear();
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
        sortMemory();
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
        while (memoryPos_ < entries_.size()) {
            const Entry& e = entries_[memoryPos_++];
            const std::string_view s(base + e.offset, e.length);
            if (memoryPos_ > 1) {
                const Entry& p = entries_[memoryPos_ - 2];
                if (p.prefix == e.prefix &&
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

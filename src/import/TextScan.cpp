#include "import/TextScan.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringDecoder>
#include <QThread>

#include <algorithm>
#include <bit>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "app/Progress.h"
#include "core/TextRules.h"
#include "import/AsciiRecognizer.h"
#include "import/DomainRecognizer.h"
#include "import/LineReader.h"
#include "import/TextImport.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zantry {

void ImportedNames::takeAsciiNames(QByteArrayView names, qsizetype) {
    while (!names.isEmpty()) {
        const qsizetype lf = names.indexOf('\n');
        takeAscii(names.first(lf));
        names = names.sliced(lf + 1);
    }
}

namespace {

// Small enough that a block is still in the cache when it is recognised, and its names when
// they are written.
constexpr qint64 kChunkBytes = 256 << 10;
// Bytes behind the data of a block that may be read: the line splitter reads 64 at a time.
constexpr qsizetype kSlack = 64;
// From 8 MiB on, a second thread recognises blocks beside the calling one.
constexpr qint64 kTwoThreadBytes = 8 << 20;
constexpr qsizetype kMaxLineLength = LineReader::kDefaultMaxLineLength;
// Bytes that decode to more than kMaxLineLength characters however they are made up: no
// sequence, valid or not, gives fewer than one character per three bytes.
constexpr qsizetype kLongLineBytes = 3 * kMaxLineLength + 8;
// Room an accepted ASCII name may take in a block's output: the name and its LF.
constexpr qsizetype kNameRoom = 257;

// Which of up to 64 bytes are line feeds and which are beyond ASCII, as bits, lowest first; the
// 64 bytes may be read whatever `valid` is, and the bits from `valid` on are clear.
struct ByteMasks {
    std::uint64_t lineEnds;
    std::uint64_t highs;
};

ByteMasks byteMasks(const char* p, int valid) {
    std::uint64_t ends = 0;
    std::uint64_t highs = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        ends |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)))) << (16 * k);
        highs |= std::uint64_t(unsigned(_mm_movemask_epi8(v))) << (16 * k);
    }
#else
    for (int k = 0; k < 64; ++k) {
        ends |= std::uint64_t(p[k] == '\n') << k;
        highs |= std::uint64_t(quint8(p[k]) >= 0x80) << k;
    }
#endif
    const std::uint64_t kept = valid >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << valid) - 1;
    return {ends & kept, highs & kept};
}

// The names one block of lines gave, in input order: the ASCII ones back to back, each followed
// by LF, and the others with the place among those where each comes.
class BlockNames {
public:
    void clear() {
        used_ = 0;
        asciiCount_ = 0;
        others_.clear();
        otherText_.truncate(0);
    }
    // Where the next ASCII name is written, with room for kNameRoom bytes.
    char* room() {
        if (ascii_.size() - used_ < kNameRoom) {
            ascii_.resize(std::max(2 * ascii_.size(), used_ + (1 << 16)));
            bytes_ = ascii_.data();
        }
        return bytes_ + used_;
    }
    void commitAscii(qsizetype length) {
        bytes_[used_ + length] = '\n';
        used_ += length + 1;
        ++asciiCount_;
    }
    void addOther(QStringView name) {
        others_.push_back({used_, asciiCount_, otherText_.size(), name.size()});
        otherText_ += name;
    }
    // Looks once, on the thread that made them, for the backslashes no run may hold.
    void finish() { plain_ = QByteArrayView(ascii_.constData(), used_).indexOf('\\') < 0; }

    // Gives the names to `names`; returns how many.
    qint64 deliver(ImportedNames& names) const {
        qsizetype at = 0;
        qsizetype before = 0;
        for (const Other& o : others_) {
            deliverAscii(names, at, o.at, o.before - before);
            names.take(QStringView(otherText_).sliced(o.from, o.size));
            at = o.at;
            before = o.before;
        }
        deliverAscii(names, at, used_, asciiCount_ - before);
        return asciiCount_ + qint64(others_.size());
    }

private:
    struct Other {
        qsizetype at;      // bytes of ASCII names before it
        qsizetype before;  // ASCII names before it
        qsizetype from;    // where it is in otherText_
        qsizetype size;
    };

    void deliverAscii(ImportedNames& names, qsizetype from, qsizetype to, qsizetype count) const {
        if (to == from) {
            return;
        }
        const QByteArrayView run(ascii_.constData() + from, to - from);
        if (plain_) {
            names.takeAsciiNames(run, count);
        } else {
            names.ImportedNames::takeAsciiNames(run, count);
        }
    }

    QByteArray ascii_;
    char* bytes_ = nullptr;  // ascii_'s bytes, written without a detach check per name
    qsizetype used_ = 0;
    qsizetype asciiCount_ = 0;
    std::vector<Other> others_;
    QString otherText_;  // the other names back to back
    bool plain_ = true;
};

// One read's worth of a file, cut for the recogniser: whole lines from `start` to `cut`, each
// ending in LF, then maybe one line without its end (the file's last, or the head of an
// overlong one).
struct Block {
    QByteArray bytes;  // the data, with kSlack readable bytes behind it
    qsizetype start = 0;
    qsizetype cut = 0;
    qsizetype tail = -1;     // size of the line without an end at `cut`; -1 for none
    qint64 readThrough = 0;  // bytes of the file read up to the end of this block
    BlockNames names;
    bool last = false;     // the file ends in it
    bool scanned = false;  // its names are ready to be delivered
    bool stopped = false;  // the recogniser met an HTML page and took nothing after it
};

// The scanner's state between lines. Before the first name a line may switch the file to XML
// or end the import; from the first name on nothing changes how a line is read, so that the
// blocks after it can be recognised side by side, each from the same state.
struct ScanState {
    qint64 count = 0;  // names accepted
    bool xml = false;
    bool stopped = false;
};

class Scanner {
public:
    explicit Scanner(bool allowIdn) : allowIdn_(allowIdn) {}

    // What carries from one line to the next.
    ScanState state() const { return {count_, xml_, stopped_}; }
    void setState(const ScanState& state) {
        count_ = state.count;
        xml_ = state.xml;
        stopped_ = state.stopped;
    }

    void scan(Block& block) {
        out_ = &block.names;
        out_->clear();
        const char* data = block.bytes.constData();
        const char* limit = data + block.bytes.size();
        const qsizetype cut = block.cut;
        // The line ends and the bytes beyond ASCII of 64 bytes at a time, as bit masks: a drop
        // list is looked at once, not line by line.
        qsizetype start = block.start;
        bool ascii = true;  // so far, for the line from `start`
        for (qsizetype w = start; w < cut && !stopped_; w += 64) {
            const int valid = int(std::min<qsizetype>(64, cut - w));
            const ByteMasks m = byteMasks(data + w, valid);
            std::uint64_t ends = m.lineEnds;
            std::uint64_t highs = m.highs;
            while (ends && !stopped_) {
                const int k = std::countr_zero(ends);
                const std::uint64_t before = (std::uint64_t(1) << k) - 1;
                const qsizetype at = w + k;
                line(QByteArrayView(data + start, at - start), true, ascii && !(highs & before),
                     limit);
                start = at + 1;
                ascii = true;
                ends &= ends - 1;
                highs &= ~before;
            }
            // What is left belongs to the line that goes on into the next 64 bytes.
            ascii = ascii && highs == 0;
        }
        if (!stopped_ && block.tail >= 0) {
            const QByteArrayView rest(data + cut, block.tail);
            line(rest, false, isAscii(rest), limit);
        }
        block.stopped = stopped_;
        out_->finish();
    }

private:
    // One line without its terminator; `ended` tells whether an LF followed it (its CR, if
    // any, is still on it then). `ascii` tells whether it is plain ASCII. The bytes up to
    // `limit` may be read.
    void line(QByteArrayView bytes, bool ended, bool ascii, const char* limit) {
        if (ended && bytes.endsWith('\r')) {
            bytes.chop(1);
        }
        if (count_ > 0 && !xml_ && bytes.size() <= kMaxLineLength && ascii) {
            qsizetype length = 0;
            char* name = out_->room();
            switch (recognizeAsciiToken(bytes, false, allowIdn_, name, length,
                                        limit - (bytes.data() + bytes.size()))) {
                case AsciiVerdict::Accepted:
                    out_->commitAscii(length);
                    ++count_;
                    return;
                case AsciiVerdict::Rejected:
                    return;
                case AsciiVerdict::Unsure:
                    break;
            }
        }
        decodedLine(bytes, ended);
    }

    // LineReader's road: decoded with the line end still behind it (an invalid sequence at the
    // end of a line then reads as it does in the middle of a file), cut at the length limit. A
    // line without an end (the last one, or the head of an overlong one) goes through a
    // LineReader of its own, which alone knows what it makes of a sequence cut by the end of
    // the input; the line feed before it keeps a mark at its start from reading as the file's.
    void decodedLine(QByteArrayView bytes, bool ended) {
        raw_.truncate(0);
        if (!ended) {
            raw_ += '\n';
        }
        raw_.append(bytes.data(), bytes.size());
        QStringView text;
        if (ended) {
            raw_ += '\n';
            // Into the string kept from line to line, which keeps its room.
            text_.resize(decoder_.requiredSpace(raw_.size()));
            const QChar* end = decoder_.appendToBuffer(text_.data(), raw_);
            text_.truncate(end - text_.constData());
            decoder_.resetState();
            text = QStringView(text_).chopped(1);
        } else {
            QBuffer device(&raw_);
            device.open(QIODevice::ReadOnly);
            LineReader reader(device);
            if (!reader.readLine(text) || !reader.readLine(text)) {
                return;
            }
            text_ = text.toString();
            text = text_;
        }
        text = text.first(std::min(text.size(), kMaxLineLength));
        if (count_ == 0) {
            if (text::containsIgnoreCase(text, u"<!DOCTYPE HTML")) {
                stopped_ = true;
                return;
            }
            if (text::containsIgnoreCase(text, u"<?xml")) {
                xml_ = true;
            }
        }
        if (xml_) {
            text = stripMarkup(text, stripped_);
        }
        QStringView name;
        if (recognizeDomainToken(text, false, allowIdn_, name)) {
            out_->addOther(name);
            ++count_;
        }
    }

    const bool allowIdn_;
    BlockNames* out_ = nullptr;
    qint64 count_ = 0;
    bool xml_ = false;
    bool stopped_ = false;
    QByteArray raw_;
    QString text_;
    QString stripped_;
    // A mark inside the text is a character, as it is to LineReader after the file's start.
    QStringDecoder decoder_{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                      QStringDecoder::Flag::ConvertInitialBom};
};

// The blocks of a file in a ring, read in turn on the calling thread, recognised there or on a
// second thread, and delivered in file order on the calling thread. Until the first name every
// block is recognised after the one before it; from then on both threads take the next one
// read, whichever is free, while the calling thread also reads and delivers.
class BlockRing {
public:
    BlockRing(QIODevice& file, bool allowIdn, bool threaded)
        : file_(file),
          size_(file.isSequential() ? 0 : file.size()),
          own_(allowIdn),
          second_(allowIdn) {
        if (threaded) {
            try {
                thread_ = std::thread([this] { work(); });
            } catch (const std::system_error&) {
                // No thread to be had: the blocks are recognised on this one.
            }
        }
    }
    ~BlockRing() {
        if (thread_.joinable()) {
            {
                const std::lock_guard lock(mutex_);
                quit_ = true;
            }
            changed_.notify_all();
            thread_.join();
        }
    }
    BlockRing(const BlockRing&) = delete;
    BlockRing& operator=(const BlockRing&) = delete;

    // The names of the whole file, or -1 for a UTF-16 file.
    qint64 run(ImportedNames& names, Progress& progress) {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (error_) {
                std::rethrow_exception(std::exchange(error_, nullptr));
            }
            Block& oldest = blocks_[delivered_ % kBlockCount];
            if (delivered_ < read_ && oldest.scanned) {
                lock.unlock();
                given_ += oldest.names.deliver(names);
                if (oldest.stopped || oldest.last) {
                    return given_;
                }
                if (size_ > 0) {
                    progress.setProgress(int(std::min(oldest.readThrough, size_) * 100 / size_));
                }
                if (progress.takeCancel()) {
                    return given_;
                }
                lock.lock();
                oldest.scanned = false;
                ++delivered_;
                continue;
            }
            // Alone, a block is recognised before the next is read; with a helper, reading
            // comes first so that the helper has work.
            const bool readFirst = thread_.joinable();
            if (!readFirst && scanNext(lock)) {
                continue;
            }
            if (!ended_ && read_ - delivered_ < kBlockCount) {
                lock.unlock();
                if (!readBlock()) {
                    return -1;
                }
                lock.lock();
                ++read_;
                changed_.notify_all();
                continue;
            }
            if (readFirst && scanNext(lock)) {
                continue;
            }
            changed_.wait(lock);
        }
    }

private:
    // Enough read ahead that the helper has blocks to recognise while this thread writes.
    static constexpr int kBlockCount = 16;

    // Recognises the next block read, when its turn has come; false when none may be taken.
    // Called and returns with `lock` held.
    bool scanNext(std::unique_lock<std::mutex>& lock, Scanner& scanner) {
        const bool settled = state_.count > 0;
        if (scanned_ == read_ || state_.stopped || (!settled && scanning_ > 0)) {
            return false;
        }
        Block& b = blocks_[scanned_ % kBlockCount];
        ++scanned_;
        ++scanning_;
        scanner.setState(state_);
        lock.unlock();
        std::exception_ptr error;
        try {
            scanner.scan(b);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        --scanning_;
        if (error) {
            error_ = error;
        } else {
            b.scanned = true;
            if (!settled) {
                state_ = scanner.state();
            }
        }
        changed_.notify_all();
        return true;
    }
    bool scanNext(std::unique_lock<std::mutex>& lock) { return scanNext(lock, own_); }

    void work() {
        std::unique_lock lock(mutex_);
        while (!quit_) {
            if (!scanNext(lock, second_)) {
                changed_.wait(lock);
            }
        }
    }

    // Reads the next block, its first bytes the unfinished line of the one before; false for a
    // UTF-16 file.
    bool readBlock() {
        Block& b = blocks_[read_ % kBlockCount];
        if (held_ > 0) {
            // The block before keeps its bytes until this one is delivered.
            const Block& before = blocks_[(read_ - 1) % kBlockCount];
            if (b.bytes.size() < held_ + kChunkBytes + kSlack) {
                b.bytes.resize(held_ + kChunkBytes + kSlack);
            }
            std::memcpy(b.bytes.data(), before.bytes.constData() + before.cut, size_t(held_));
        }
        for (;;) {
            if (b.bytes.size() < held_ + kChunkBytes + kSlack) {
                b.bytes.resize(held_ + kChunkBytes + kSlack);
            }
            qint64 got = file_.read(b.bytes.data() + held_, kChunkBytes);
            if (got == 0 && file_.isSequential() && !file_.atEnd() && file_.waitForReadyRead(-1)) {
                continue;
            }
            got = std::max<qint64>(got, 0);
            readThrough_ += got;
            qsizetype start = 0;
            const qsizetype end = held_ + qsizetype(got);
            // The bytes read past the data in whole blocks are set, though nothing depends on
            // them.
            std::memset(b.bytes.data() + end, 0, size_t(kSlack));
            const char* data = b.bytes.constData();
            if (first_ && (end >= 3 || got == 0)) {
                first_ = false;
                const QByteArrayView head(data, end);
                if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")) {
                    return false;
                }
                if (head.startsWith("\xEF\xBB\xBF")) {
                    start = 3;
                }
            } else if (first_) {
                held_ = end;
                continue;
            }
            if (skipping_) {
                // The rest of the overlong line, up to its end, is read past.
                const void* lf = std::memchr(data + start, '\n', size_t(end - start));
                skipping_ = lf == nullptr;
                start = lf ? static_cast<const char*>(lf) - data + 1 : end;
            }
            // Whole lines go to the scanner; the unfinished one waits for the next read.
            qsizetype cut = end;
            while (cut > start && data[cut - 1] != '\n') {
                --cut;
            }
            b.start = start;
            b.cut = cut;
            b.tail = -1;
            b.readThrough = readThrough_;
            b.last = got == 0;
            b.scanned = false;
            b.stopped = false;
            if (b.last) {
                if (!skipping_ && cut < end) {
                    b.tail = end - cut;
                }
            } else if (!skipping_ && end - cut > kLongLineBytes) {
                // Only the head of an overlong line counts, as LineReader keeps only its head.
                b.tail = kLongLineBytes;
                skipping_ = true;
            }
            held_ = skipping_ || b.last ? 0 : end - cut;
            ended_ = b.last;
            return true;
        }
    }

    QIODevice& file_;
    const qint64 size_;
    Block blocks_[kBlockCount];
    Scanner own_;     // the calling thread's
    Scanner second_;  // the helper's
    // Reading, on the calling thread only.
    qsizetype held_ = 0;  // bytes of the unfinished line at the end of the last block read
    qint64 readThrough_ = 0;
    bool first_ = true;
    bool skipping_ = false;  // inside an overlong line whose head has been taken
    qint64 given_ = 0;       // names delivered
    // Under mutex_: blocks are counted from the file's start; block n is in blocks_[n %
    // kBlockCount].
    std::mutex mutex_;
    std::condition_variable changed_;
    qint64 read_ = 0;
    qint64 scanned_ = 0;  // blocks taken for recognition
    qint64 delivered_ = 0;
    int scanning_ = 0;    // blocks being recognised
    bool ended_ = false;  // the last block is read
    ScanState state_;     // before the first name, after the last block recognised
    std::exception_ptr error_;
    bool quit_ = false;
    std::thread thread_;
};

}  // namespace

qint64 scanTextFile(QIODevice& file, bool allowIdn, ImportedNames& names, Progress& progress) {
    const qint64 size = file.isSequential() ? 0 : file.size();
    BlockRing ring(file, allowIdn, size >= kTwoThreadBytes && QThread::idealThreadCount() > 1);
    return ring.run(names, progress);
}

}  // namespace zantry

#include "zone/GzipInput.h"

#include <QCoreApplication>
#include <QIODevice>

#include <isa-l/igzip_lib.h>

#include <atomic>
#include <cstdint>
#include <thread>

namespace zantry {

namespace {

// Enough pieces for the inflating thread to stay well ahead of the parser.
constexpr int kBuffers = 32;

QString truncatedText() {
    return QCoreApplication::translate("GzipInput",
                                       "The compressed file ends before its end: it is truncated.");
}

QString damagedText() {
    return QCoreApplication::translate("GzipInput", "The compressed file is damaged.");
}

// Zone files and lists shrink to a fifth or a tenth in gzip; a stream that grows far beyond
// that is made to exhaust the reader, not to be read.
constexpr qint64 kMaxRatio = 200;
constexpr qint64 kRatioFrom = qint64(64) << 20;

QString bombText() {
    return QCoreApplication::translate(
               "GzipInput",
               "The compressed file inflates to more than %1 times its size: it is refused.")
        .arg(kMaxRatio);
}

QString readFailedText(const QString& reason) {
    return QCoreApplication::translate("GzipInput", "The file could not be read: %1").arg(reason);
}

// Waits until `ready` holds for the word's value: a short spin first, since the other side
// mostly hands over within microseconds and waking a sleeping thread costs more than that.
template <typename Ready>
void waitFor(const std::atomic<std::uint32_t>& word, Ready ready) {
    constexpr int kSpins = 128;
    for (int i = 0; i < kSpins; ++i) {
        if (ready(word.load(std::memory_order_acquire))) {
            return;
        }
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    for (;;) {
        const std::uint32_t v = word.load(std::memory_order_acquire);
        if (ready(v)) {
            return;
        }
        word.wait(v, std::memory_order_acquire);
    }
}

}  // namespace

bool hasGzipMagic(QByteArrayView head) {
    return head.size() >= 2 && static_cast<unsigned char>(head[0]) == 0x1f &&
           static_cast<unsigned char>(head[1]) == 0x8b;
}

struct GzipInput::State {
    explicit State(QIODevice& device) : in(device) {}

    // In `produced`, once the inflating thread has ended; in `consumed`, once the reader
    // wants it to stop.
    static constexpr std::uint32_t kEndBit = 0x80000000u;

    QIODevice& in;
    bool gzip = false;
    QByteArray first;  // the first raw chunk, read to look at the magic
    bool firstGiven = false;
    std::atomic<qint64> rawRead{0};

    // Plain input: one buffer, read on the caller's thread.
    QByteArray plain;
    QString plainError;

    // Gzip input: a ring of buffers that the inflating thread fills in turn and the caller
    // reads in turn. `produced` counts the buffers filled, `consumed` those given back.
    QByteArray ring[kBuffers];
    std::atomic<std::uint32_t> produced{0};
    std::atomic<std::uint32_t> consumed{0};
    bool holding = false;  // whether the caller is reading a buffer (the one at `consumed`)
    QString error;         // written before kEndBit is set in `produced`
    std::thread worker;

    bool stopped() const { return (consumed.load(std::memory_order_acquire) & kEndBit) != 0; }

    bool readRaw(QByteArray& into) {
        into.resize(kRawBytes);
        const qint64 n = in.read(into.data(), into.size());
        if (n < 0) {
            into.clear();
            return false;
        }
        into.resize(n);
        rawRead += n;
        return true;
    }

    void finish(const QString& text) {
        error = text;
        produced.fetch_or(kEndBit, std::memory_order_release);
        produced.notify_all();
    }

    // The next buffer of the ring once the caller has given it back; nullptr once told to stop.
    QByteArray* takeFreeBuffer() {
        const std::uint32_t p = produced.load(std::memory_order_relaxed);
        waitFor(consumed, [p](std::uint32_t c) {
            return (c & kEndBit) != 0 || p - c < std::uint32_t(kBuffers);
        });
        if (stopped()) {
            return nullptr;
        }
        return &ring[p % kBuffers];
    }

    void hand(QByteArray& out, qsizetype used) {
        out.resize(used);
        produced.fetch_add(1, std::memory_order_release);
        produced.notify_one();
    }

    void inflateAll() {
        inflate_state st;
        isal_inflate_init(&st);
        st.crc_flag = ISAL_GZIP;
        QByteArray raw = std::move(first);
        qsizetype rawPos = 0;
        bool rawEnded = false;
        bool inMember = true;
        QByteArray* out = takeFreeBuffer();
        qsizetype used = 0;
        qint64 inflated = 0;
        while (out && !stopped()) {
            if (rawPos == raw.size() && !rawEnded) {
                if (!readRaw(raw)) {
                    finish(readFailedText(in.errorString()));
                    return;
                }
                rawPos = 0;
                rawEnded = raw.isEmpty();
            }
            if (!inMember) {
                if (rawPos == raw.size()) {
                    break;  // every member ended where the file ends
                }
                // Another member follows; anything else after a whole member is padding or
                // trailing bytes that gzip itself ignores too.
                if (raw.size() - rawPos < 2 && !rawEnded) {
                    QByteArray more;
                    if (!readRaw(more)) {
                        finish(readFailedText(in.errorString()));
                        return;
                    }
                    raw = raw.sliced(rawPos) + more;
                    rawPos = 0;
                    rawEnded = more.isEmpty();
                    continue;
                }
                if (!hasGzipMagic(QByteArrayView(raw).sliced(rawPos))) {
                    break;
                }
                isal_inflate_reset(&st);
                st.crc_flag = ISAL_GZIP;
                inMember = true;
            }
            st.next_in = reinterpret_cast<uint8_t*>(raw.data() + rawPos);
            st.avail_in = static_cast<uint32_t>(raw.size() - rawPos);
            if (out->size() < kChunkBytes) {
                out->resize(kChunkBytes);
            }
            st.next_out = reinterpret_cast<uint8_t*>(out->data() + used);
            st.avail_out = static_cast<uint32_t>(kChunkBytes - used);
            const qsizetype usedBefore = used;
            const int rc = isal_inflate(&st);
            rawPos = raw.size() - st.avail_in;
            used = kChunkBytes - st.avail_out;
            if (rc < 0) {
                finish(damagedText());
                return;
            }
            // At the end of the file, a member that neither finishes nor gives more text has
            // lost its end.
            if (rawEnded && st.block_state != ISAL_BLOCK_FINISH && used == usedBefore &&
                used < kChunkBytes) {
                finish(truncatedText());
                return;
            }
            if (st.block_state == ISAL_BLOCK_FINISH) {
                inMember = false;
            }
            if (used == kChunkBytes) {
                inflated += used;
                if (inflated > kRatioFrom && inflated / kMaxRatio > rawRead) {
                    finish(bombText());
                    return;
                }
                hand(*out, used);
                out = takeFreeBuffer();
                used = 0;
            }
        }
        if (used > 0 && out) {
            hand(*out, used);
        }
        finish({});
    }
};

GzipInput::GzipInput(QIODevice& in) : d_(std::make_unique<State>(in)) {
    if (!d_->readRaw(d_->first)) {
        d_->plainError = readFailedText(in.errorString());
        return;
    }
    d_->gzip = hasGzipMagic(d_->first);
    if (d_->gzip) {
        d_->worker = std::thread([s = d_.get()] { s->inflateAll(); });
    }
}

GzipInput::~GzipInput() {
    cancel();
    if (d_->worker.joinable()) {
        d_->worker.join();
    }
}

void GzipInput::cancel() {
    d_->consumed.fetch_or(State::kEndBit, std::memory_order_release);
    d_->consumed.notify_all();
}

bool GzipInput::next(QByteArrayView& chunk) {
    State& s = *d_;
    if (!s.gzip) {
        if (!s.plainError.isEmpty()) {
            return false;
        }
        if (!s.firstGiven) {
            s.firstGiven = true;
            s.plain = std::move(s.first);
        } else if (!s.readRaw(s.plain)) {
            s.plainError = readFailedText(s.in.errorString());
            return false;
        }
        chunk = s.plain;
        return !s.plain.isEmpty();
    }
    if (s.stopped()) {
        return false;
    }
    if (s.holding) {
        s.holding = false;
        s.consumed.fetch_add(1, std::memory_order_release);
        s.consumed.notify_one();
    }
    const std::uint32_t c = s.consumed.load(std::memory_order_relaxed);
    waitFor(s.produced, [c](std::uint32_t p) {
        return (p & State::kEndBit) != 0 || (p & ~State::kEndBit) != c;
    });
    if ((s.produced.load(std::memory_order_acquire) & ~State::kEndBit) == c) {
        return false;  // the inflating thread has ended and every buffer has been read
    }
    s.holding = true;
    chunk = s.ring[c % kBuffers];
    return true;
}

QString GzipInput::error() const {
    if (!d_->gzip) {
        return d_->plainError;
    }
    // The thread writes the text before it says that it has ended.
    if ((d_->produced.load(std::memory_order_acquire) & State::kEndBit) == 0) {
        return {};
    }
    return d_->error;
}

bool GzipInput::isGzip() const {
    return d_->gzip;
}

qint64 GzipInput::rawBytesRead() const {
    return d_->rawRead;
}

}  // namespace zantry

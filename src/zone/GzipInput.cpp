#include "zone/GzipInput.h"

#include <QCoreApplication>
#include <QIODevice>

#include <isa-l/igzip_lib.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace zantry {

namespace {

// Enough buffers for the inflating thread to stay a few chunks ahead of the parser.
constexpr int kBuffers = 16;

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

}  // namespace

bool hasGzipMagic(QByteArrayView head) {
    return head.size() >= 2 && static_cast<unsigned char>(head[0]) == 0x1f &&
           static_cast<unsigned char>(head[1]) == 0x8b;
}

struct GzipInput::State {
    explicit State(QIODevice& device) : in(device) {}

    QIODevice& in;
    bool gzip = false;
    QByteArray first;  // the first raw chunk, read to look at the magic
    bool firstGiven = false;
    std::atomic<qint64> rawRead{0};
    std::atomic<bool> stop{false};

    // Plain input: one buffer, read on the caller's thread.
    QByteArray plain;
    QString plainError;

    // Gzip input: buffers go from the free pool to the inflating thread, to the ready queue, to
    // the caller, and back.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<QByteArray> pool;
    std::deque<QByteArray> ready;
    QByteArray held;  // the buffer the caller is reading
    bool finished = false;
    QString error;
    std::thread worker;

    bool readRaw(QByteArray& into) {
        into.resize(kChunkBytes);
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
        std::lock_guard lock(mutex);
        finished = true;
        error = text;
        changed.notify_all();
    }

    QByteArray takeFreeBuffer() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return !pool.empty() || stop; });
        if (stop) {
            return {};
        }
        QByteArray b = std::move(pool.back());
        pool.pop_back();
        return b;
    }

    void hand(QByteArray& out, qsizetype used) {
        out.resize(used);
        std::lock_guard lock(mutex);
        ready.push_back(std::move(out));
        changed.notify_all();
    }

    void inflateAll() {
        inflate_state st;
        isal_inflate_init(&st);
        st.crc_flag = ISAL_GZIP;
        QByteArray raw = std::move(first);
        qsizetype rawPos = 0;
        bool rawEnded = false;
        bool inMember = true;
        QByteArray out = takeFreeBuffer();
        qsizetype used = 0;
        qint64 inflated = 0;
        while (!stop) {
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
            if (out.size() < kChunkBytes) {
                out.resize(kChunkBytes);
            }
            st.next_out = reinterpret_cast<uint8_t*>(out.data() + used);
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
                hand(out, used);
                out = takeFreeBuffer();
                used = 0;
            }
        }
        if (used > 0 && !stop) {
            hand(out, used);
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
        for (int i = 0; i < kBuffers; ++i) {
            d_->pool.emplace_back();
        }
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
    std::lock_guard lock(d_->mutex);
    d_->stop = true;
    d_->changed.notify_all();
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
    std::unique_lock lock(s.mutex);
    if (!s.held.isNull()) {
        s.pool.push_back(std::move(s.held));
        s.held = QByteArray();
        s.changed.notify_all();
    }
    s.changed.wait(lock, [&] { return !s.ready.empty() || s.finished; });
    if (s.ready.empty()) {
        return false;
    }
    s.held = std::move(s.ready.front());
    s.ready.pop_front();
    chunk = s.held;
    return true;
}

QString GzipInput::error() const {
    if (!d_->gzip) {
        return d_->plainError;
    }
    std::lock_guard lock(d_->mutex);
    return d_->error;
}

bool GzipInput::isGzip() const {
    return d_->gzip;
}

qint64 GzipInput::rawBytesRead() const {
    return d_->rawRead;
}

}  // namespace zantry

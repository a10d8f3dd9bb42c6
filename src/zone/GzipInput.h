#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

class QIODevice;

namespace zantry {

// The bytes of a file that may be gzip'd: the magic bytes decide, not the name. A gzip stream is
// inflated as it is read (every member of a multi-member file, as gzip itself does), on a thread
// of its own so that parsing on the caller's thread overlaps it. A stream that ends inside a
// member is an error, never a short result that looks whole.
class GzipInput {
public:
    // The bytes read from the device at a time.
    static constexpr qsizetype kRawBytes = 1 << 20;
    // The inflated text comes in pieces of this size: small enough to be read from the other
    // core's cache while the inflater writes the next ones (pieces of 128 KiB made the inflater
    // itself a third slower than with no reader; 32 KiB, a twentieth).
    static constexpr qsizetype kChunkBytes = 32 << 10;

    explicit GzipInput(QIODevice& in);
    ~GzipInput();
    GzipInput(const GzipInput&) = delete;
    GzipInput& operator=(const GzipInput&) = delete;

    // The next piece of the input's text, valid until the next call. False at the end or on an
    // error (error() then says which).
    bool next(QByteArrayView& chunk);
    QString error() const;
    bool isGzip() const;
    // Bytes taken from the device (for a gzip file the compressed bytes), for progress.
    qint64 rawBytesRead() const;
    // Asks a running inflate to stop; next() then ends.
    void cancel();

private:
    struct State;
    std::unique_ptr<State> d_;
};

// Whether the first bytes are gzip's magic.
bool hasGzipMagic(QByteArrayView head);

}  // namespace zantry

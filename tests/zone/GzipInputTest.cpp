#include <gtest/gtest.h>

#include <QBuffer>

#include <chrono>
#include <thread>

#include "support/Gzip.h"
#include "zone/GzipInput.h"

namespace zantry {
namespace {

// Text of many of the inflater's pieces, so that it fills every buffer it has and waits.
QByteArray manyPieces() {
    QByteArray text;
    for (int i = 0; text.size() < 40 * GzipInput::kChunkBytes; ++i) {
        text += "name" + QByteArray::number(i * 7919) + ".com.\t172800\tin\tns\tns1.example.net.\n";
    }
    return text;
}

TEST(GzipInput, GivesEveryByteInOrderWhateverThePaceOfItsReader) {
    const QByteArray text = manyPieces();
    const QByteArray half = text.first(text.size() / 2);
    const QByteArray packed = testing::gzipped(half) + testing::gzipped(text.sliced(half.size()));
    // Read at once; slowly at first, so that the inflater waits for free buffers; and with a
    // pause after every piece.
    for (const int slowPieces : {0, 24, 1 << 30}) {
        QBuffer file;
        file.setData(packed);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        GzipInput in(file);
        ASSERT_TRUE(in.isGzip());
        QByteArray got;
        QByteArrayView chunk;
        for (int piece = 0; in.next(chunk); ++piece) {
            got += chunk.toByteArray();
            if (piece < slowPieces && piece % 4 == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        EXPECT_TRUE(in.error().isEmpty()) << in.error().toStdString();
        EXPECT_EQ(got.size(), text.size()) << slowPieces;
        EXPECT_TRUE(got == text) << slowPieces;
        EXPECT_EQ(in.rawBytesRead(), packed.size());
    }
}

TEST(GzipInput, AReaderThatStopsEarlyOrCancelsEndsTheInflaterAtOnce) {
    const QByteArray packed = testing::gzipped(manyPieces());
    for (const bool cancelFirst : {false, true}) {
        const auto start = std::chrono::steady_clock::now();
        {
            QBuffer file;
            file.setData(packed);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            GzipInput in(file);
            QByteArrayView chunk;
            ASSERT_TRUE(in.next(chunk));
            // Time for the inflater to fill every buffer and wait for the reader.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (cancelFirst) {
                in.cancel();
                EXPECT_FALSE(in.next(chunk));
            }
        }  // the destructor joins the inflater, which waits for a buffer no one gives back
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
}

TEST(GzipInput, ATruncatedStreamEndsWithItsErrorAfterTheTextBeforeTheCut) {
    const QByteArray text = manyPieces();
    const QByteArray packed = testing::gzipped(text);
    QBuffer file;
    file.setData(packed.first(packed.size() / 2));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    GzipInput in(file);
    QByteArray got;
    QByteArrayView chunk;
    while (in.next(chunk)) {
        got += chunk.toByteArray();
    }
    EXPECT_TRUE(in.error().contains(QStringLiteral("truncated"))) << in.error().toStdString();
    EXPECT_GT(got.size(), 0);
    EXPECT_LT(got.size(), text.size());
    EXPECT_TRUE(text.startsWith(got));
}

}  // namespace
}  // namespace zantry

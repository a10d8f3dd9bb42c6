#pragma once

#include <QIODevice>

#include <algorithm>

namespace zantry {

// The least a chunked reader asks for, where a file has less than a chunk left.
inline constexpr qint64 kSmallestRead = 32 * 1024;

// How much a chunked reader asks of `device` next. A file or a buffer tells what is left of it,
// so a small one takes no room of a whole chunk; some files understate it (those under /proc say
// 0), so a read is never smaller than kSmallestRead. A pipe or a socket gets a whole chunk.
inline qint64 nextReadSize(const QIODevice& device, qint64 chunkBytes) {
    return device.isSequential()
               ? chunkBytes
               : std::min(chunkBytes, std::max(device.bytesAvailable(), kSmallestRead));
}

}  // namespace zantry

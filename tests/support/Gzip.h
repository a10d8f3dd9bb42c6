/*
 * Compresses a byte array in memory into a complete gzip member with one zlib call.
 */
#pragma once

#include <QByteArray>

#include <zlib.h>

namespace zantry::testing {

// One gzip member holding `text`, as gzip writes it.
inline QByteArray gzipped(const QByteArray& text) {
    z_stream z{};
    // Adding 16 to the 15 window bits makes zlib write a gzip header and trailer.
    deflateInit2(&z, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&z, uLong(text.size()))) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
    z.avail_in = uInt(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

}  // namespace zantry::testing

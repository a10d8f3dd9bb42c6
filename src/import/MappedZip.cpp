/*
 * Opens a zip archive for reading by mapping the whole file and giving minizip a set of callbacks
 * that copy out of the mapping instead of reading the file. The constructor fills in the callback
 * table; minizip then passes the mapped bytes to each callback as `opaque`, next to a stream that
 * holds nothing but a position. When no mapping can be had, minizip opens the path with its own
 * file access.
 */
#include "import/MappedZip.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace zantry {

namespace {

// One open stream over the mapped bytes: its read position.
struct Stream {
    ZPOS64_T position = 0;
};

const MappedZip::Bytes& bytesOf(voidpf opaque) {
    return *static_cast<const MappedZip::Bytes*>(opaque);
}

voidpf openStream(voidpf, const void*, int mode) {
    // Any mode that includes writing is refused, since the bytes are mapped read-only.
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) {
        return nullptr;
    }
    return new Stream;
}

uLong readStream(voidpf opaque, voidpf stream, void* buf, uLong size) {
    const MappedZip::Bytes& bytes = bytesOf(opaque);
    Stream& s = *static_cast<Stream*>(stream);
    // A seek may have left the position past the end; without this check the unsigned subtraction
    // below would wrap. With 100 bytes and position 90, a request for 20 gives 10.
    if (s.position >= bytes.size) {
        return 0;
    }
    const ZPOS64_T n = std::min<ZPOS64_T>(size, bytes.size - s.position);
    std::memcpy(buf, bytes.data + s.position, size_t(n));
    s.position += n;
    return uLong(n);
}

uLong writeStream(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T tellStream(voidpf, voidpf stream) {
    return static_cast<Stream*>(stream)->position;
}

// As fseeko, which takes the offset as signed: a place past the end may be set (reads there
// give nothing), one before the start may not.
long seekStream(voidpf opaque, voidpf stream, ZPOS64_T offset, int origin) {
    Stream& s = *static_cast<Stream*>(stream);
    qint64 base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET:
            break;
        case ZLIB_FILEFUNC_SEEK_CUR:
            base = qint64(s.position);
            break;
        case ZLIB_FILEFUNC_SEEK_END:
            base = qint64(bytesOf(opaque).size);
            break;
        default:
            return -1;
    }
    // A backward step arrives as a huge unsigned value and turns negative here: from 100, a step
    // of -30 gives 70, while -101 fails and leaves the position alone.
    const qint64 step = qint64(offset);
    if ((step > 0 && base > std::numeric_limits<qint64>::max() - step) || base + step < 0) {
        return -1;
    }
    s.position = ZPOS64_T(base + step);
    return 0;
}

int closeStream(voidpf, voidpf stream) {
    delete static_cast<Stream*>(stream);
    return 0;
}

int streamError(voidpf, voidpf) {
    return 0;
}

}  // namespace

MappedZip::MappedZip(const QString& path) : file_(path) {
    if (file_.open(QIODevice::ReadOnly) && file_.size() > 0) {
        bytes_.data = file_.map(0, file_.size());
        bytes_.size = ZPOS64_T(file_.size());
    }
    // Reached for a file that is empty, cannot be opened or cannot be mapped.
    if (!bytes_.data) {
        file_.close();
        zip_ = unzOpen64(QFile::encodeName(path).constData());
        return;
    }
    zlib_filefunc64_def io{};
    io.zopen64_file = openStream;
    io.zread_file = readStream;
    io.zwrite_file = writeStream;
    io.ztell64_file = tellStream;
    io.zseek64_file = seekStream;
    io.zclose_file = closeStream;
    io.zerror_file = streamError;
    // The archive handle keeps this address, so `bytes_` has to stay in place until unzClose.
    io.opaque = &bytes_;
    zip_ = unzOpen2_64(&bytes_, &io);
}

MappedZip::~MappedZip() {
    // Runs before the members are destroyed, so the mapping still exists while minizip closes its
    // stream.
    if (zip_) {
        unzClose(zip_);
    }
}

}  // namespace zantry

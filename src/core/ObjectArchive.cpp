/*
 * Encodes and decodes a stream of little-endian numbers, strings, variants and linked objects over
 * a QIODevice, in one direction per archive. Writes gather in a buffer that goes to the device
 * when it fills or on flush, and reads draw from the same buffer, which fill() tops up. Objects
 * and their classes take numbers from one shared counter, so writer and reader must assign them in
 * exactly the same order for back-references to resolve. Lengths read from the stream are checked
 * against what the device still holds before memory is set aside, or met in steps on a pipe.
 * Failures travel as ArchiveError exceptions.
 */
#include "core/ObjectArchive.h"

#include <QIODevice>
#include <QtEndian>

#include <cstring>
#include <limits>

#include "core/FileErrors.h"
#include "core/TextRules.h"

namespace zantry {

namespace {

// Tag words that open an object record. An index below 0x7FFF fits in the word itself, with 0x8000
// added when it names a class: index 5 is 0x0005 as an object and 0x8005 as a class. Larger
// indexes follow the word 0x7FFF as a dword, whose top bit marks a class.
constexpr quint16 kNullTag = 0;
constexpr quint16 kNewClassTag = 0xFFFF;
constexpr quint16 kClassTag = 0x8000;
constexpr quint16 kBigObjectTag = 0x7FFF;
constexpr quint32 kBigClassTag = 0x80000000;
// Stands where a string's length word would be and says that the text is UTF-16; the real length
// follows it.
constexpr quint16 kUnicodeMarker = 0xFFFE;
// Size of the name buffer in readClassRecord; a stored name must be shorter than this.
constexpr int kMaxClassNameLength = 64;
// After a flush there must be room for at least one two-byte character, or the loop in
// writeLatin1String would make no progress.
constexpr int kMinBufferSize = 16;
// Text whose length the device cannot vouch for grows by at most this much at a time, so a
// lying length ends at the real end of the stream instead of in one huge allocation.
constexpr qint64 kChunkBytes = 1 << 20;
// How long a pipe may stay silent before its end is taken as the end of the stream.
constexpr int kPipeWaitMs = 30000;

// Being noreturn, it can end a switch branch or a value-returning function without a dummy return.
[[noreturn]] void fail(ArchiveErrorKind kind) {
    throw ArchiveError(kind);
}

// Variants of these types are stored as the type word alone. writeVariant and readVariant must
// both ask here, or the reader would take the next record's bytes for a value. An array of VT_I4,
// for example, carries the VT_ARRAY bit and so has no value bytes.
bool hasNoValue(quint16 type) {
    return (type & (VT_ARRAY | VT_BYREF)) != 0 || type == VT_VARIANT || type == VT_DECIMAL ||
           type == 15 || type > VT_UI8;
}

// Swaps each unit in place on a big-endian host and compiles to nothing elsewhere. It must run
// exactly once over a text, since a second pass would undo the first.
void fromLittleEndianUtf16(QString& s) {
    if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
        for (QChar& c : s)
            c = QChar(qFromLittleEndian(c.unicode()));
    }
}

}  // namespace

const char* ArchiveError::what() const noexcept {
    switch (kind_) {
        case ArchiveErrorKind::Generic:
            return "archive used in the wrong direction or index overflow";
        case ArchiveErrorKind::EndOfFile:
            return "archive ends inside a value";
        case ArchiveErrorKind::BadIndex:
            return "archive refers to an unknown object or class index";
        case ArchiveErrorKind::BadClass:
            return "archive holds an unknown or unexpected class";
        case ArchiveErrorKind::BadSchema:
            return "archive holds an unsupported class schema";
        case ArchiveErrorKind::Device:
            return "archive device failed to read or write";
    }
    // Reached only when kind_ holds a value outside the enumeration; the switch has no default, so
    // compilers can warn about a kind that was not handled.
    return "archive error";
}

// A device failure gets its own text; the other kinds all come out as an unexpected file format.
QString ArchiveError::message() const {
    if (kind_ == ArchiveErrorKind::Device)
        return translated(kFailedToOpenDocument);
    return translated(kUnexpectedFileFormat);
}

// Walks up the base chain, and a class counts as derived from itself. Classes are compared by
// address, so each one needs a single ArchiveClass instance shared by all its users.
bool ArchiveClass::isDerivedFrom(const ArchiveClass& other) const {
    for (const ArchiveClass* cls = this; cls; cls = cls->base) {
        if (cls == &other)
            return true;
    }
    return false;
}

void ArchiveObject::serialize(ObjectArchive& ar) {
    if (ar.isStoring())
        store(ar);
    else
        load(ar);
}

// Keeps only the pointer, so the class description must outlive the registry.
void ClassRegistry::add(const ArchiveClass& cls) {
    classes_.push_back(&cls);
}

// Searches in the order of adding, so the first of two classes with the same name wins. Returns
// null for an unknown name, which readClassRecord turns into BadClass.
const ArchiveClass* ClassRegistry::find(QByteArrayView name) const {
    for (const ArchiveClass* cls : classes_) {
        if (QByteArrayView(cls->name) == name)
            return cls;
    }
    return nullptr;
}

// Device and registry are held by reference and must outlive the archive. The device's size is
// read once here, so bytes added to the file later do not count as remaining.
ObjectArchive::ObjectArchive(QIODevice& device, Mode mode, const ClassRegistry& registry,
                             int bufferSize)
    : device_(device),
      mode_(mode),
      registry_(registry),
      bufferSize_(qMax(bufferSize, kMinBufferSize)) {
    buffer_.reserve(bufferSize_);
    loaded_.emplace_back();  // index 0 stands for no object
    if (mode_ == Loading && !device_.isSequential())
        deviceEnd_ = device_.size();
}

ObjectArchive::~ObjectArchive() {
    try {
        // While loading this also moves a seekable device back over the read-ahead, so the device
        // must still exist when the archive is destroyed.
        flush();
    } catch (...) {
        // A destructor cannot report; callers that care flush first.
    }
}

void ObjectArchive::require(Mode mode) const {
    if (mode_ != mode)
        fail(ArchiveErrorKind::Generic);
}

// Storing sends the buffered bytes on; loading empties the read buffer. With 4096 bytes read ahead
// and 100 consumed, a file is moved back by 3996. A pipe cannot be moved back, so its unread bytes
// are dropped.
void ObjectArchive::flush() {
    if (isLoading()) {
        // Hand the read-ahead back so the device stands right after what was consumed.
        const qint64 unread = buffer_.size() - bufferPos_;
        if (unread > 0 && !device_.isSequential())
            device_.seek(device_.pos() - unread);
        buffer_.clear();
        bufferPos_ = 0;
        return;
    }
    // Taken out first so that a failed write is not written again by the destructor.
    QByteArray pending;
    pending.swap(buffer_);
    writeDevice(pending.constData(), pending.size());
    // Shrinking to zero and swapping back lets the next writes reuse the storage already
    // allocated.
    pending.resize(0);
    buffer_.swap(pending);
}

void ObjectArchive::writeDevice(const char* data, qint64 size) {
    // A device may take only part of the data, so the rest is offered again. A result of zero
    // counts as failure, because otherwise the loop might not end.
    while (size > 0) {
        const qint64 n = device_.write(data, size);
        if (n <= 0)
            fail(ArchiveErrorKind::Device);
        data += n;
        size -= n;
    }
}

void ObjectArchive::writeRaw(const void* data, qint64 size) {
    require(Storing);
    // What is already buffered must reach the device before a block that bypasses the buffer, or
    // the bytes would land out of order. A block of at least bufferSize_ satisfies this condition
    // whatever the buffer holds, except when the buffer is empty and the sizes are equal, where
    // there is nothing to send first.
    if (buffer_.size() + size > bufferSize_)
        flush();
    if (size >= bufferSize_)
        writeDevice(static_cast<const char*>(data), size);
    else
        buffer_.append(static_cast<const char*>(data), size);
}

template <typename T>
void ObjectArchive::writeLE(T v) {
    char bytes[sizeof(T)];
    // Converting through a byte array fixes the order on any host: the word 0x1234 is written as
    // 34 12.
    qToLittleEndian(v, bytes);
    writeRaw(bytes, sizeof(T));
}

void ObjectArchive::writeByte(quint8 v) {
    writeRaw(&v, 1);
}
void ObjectArchive::writeWord(quint16 v) {
    writeLE(v);
}
void ObjectArchive::writeDword(quint32 v) {
    writeLE(v);
}
void ObjectArchive::writeLong(qint32 v) {
    writeLE(v);
}
void ObjectArchive::writeInt64(qint64 v) {
    writeLE(v);
}

void ObjectArchive::writeFloat(float v) {
    quint32 bits;
    // The bit pattern is copied into an integer so that it gets the same byte ordering as other
    // numbers; 1.0f is 0x3F800000 and is written as 00 00 80 3F.
    std::memcpy(&bits, &v, sizeof bits);
    writeLE(bits);
}

void ObjectArchive::writeDouble(double v) {
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    writeLE(bits);
}

// An empty block writes nothing but still throws when the archive is loading, so a wrong direction
// shows up with empty data too.
void ObjectArchive::writeBytes(const void* data, qint64 size) {
    if (size > 0)
        writeRaw(data, size);
    else
        require(Storing);
}

// Only a sequential device can have more data coming after a read of zero bytes. For a file the
// answer is false at once, and the caller reports the end of the data.
bool ObjectArchive::waitForMore() {
    return device_.isSequential() && device_.waitForReadyRead(kPipeWaitMs);
}

// Makes at least `wanted` unread bytes available from bufferPos_ on, or throws. It moves the
// unread bytes to the front and may reallocate, so pointers and views into buffer_ do not survive
// a call that has to read.
void ObjectArchive::fill(qint64 wanted) {
    if (buffer_.size() - bufferPos_ >= wanted)
        return;
    buffer_.remove(0, bufferPos_);
    bufferPos_ = 0;
    // Asks for a whole buffer even when little is wanted, which makes later small reads cheap. A
    // request larger than the buffer enlarges it for this read.
    const qint64 capacity = qMax(bufferSize_, wanted);
    while (buffer_.size() < wanted) {
        const qint64 old = buffer_.size();
        buffer_.resize(capacity);
        const qint64 n = device_.read(buffer_.data() + old, capacity - old);
        // Trims the buffer to what really arrived, also after an error, so that unset bytes are
        // never taken for data.
        buffer_.resize(old + qMax<qint64>(n, 0));
        if (n < 0)
            fail(ArchiveErrorKind::Device);
        if (n == 0 && !waitForMore())
            fail(ArchiveErrorKind::EndOfFile);
    }
}

template <typename T>
T ObjectArchive::readLE() {
    require(Loading);
    fill(sizeof(T));
    const T v = qFromLittleEndian<T>(buffer_.constData() + bufferPos_);
    bufferPos_ += sizeof(T);
    return v;
}

quint8 ObjectArchive::readByte() {
    return readLE<quint8>();
}
quint16 ObjectArchive::readWord() {
    return readLE<quint16>();
}
quint32 ObjectArchive::readDword() {
    return readLE<quint32>();
}
qint32 ObjectArchive::readLong() {
    return readLE<qint32>();
}
qint64 ObjectArchive::readInt64() {
    return readLE<qint64>();
}

float ObjectArchive::readFloat() {
    const quint32 bits = readLE<quint32>();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

double ObjectArchive::readDouble() {
    const quint64 bits = readLE<quint64>();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Takes what is buffered first, then fetches the rest through the buffer if it is short, or
// directly into `data` if it is at least bufferSize_. On failure part of `data` may already be
// overwritten.
void ObjectArchive::readBytes(void* data, qint64 size) {
    require(Loading);
    if (size <= 0)
        return;
    char* out = static_cast<char*>(data);
    const qint64 buffered = qMin(buffer_.size() - bufferPos_, size);
    std::memcpy(out, buffer_.constData() + bufferPos_, buffered);
    bufferPos_ += buffered;
    out += buffered;
    size -= buffered;
    if (size == 0)
        return;
    if (size < bufferSize_) {
        fill(size);
        std::memcpy(out, buffer_.constData() + bufferPos_, size);
        bufferPos_ += size;
        return;
    }
    // Large blocks bypass the buffer.
    while (size > 0) {
        const qint64 n = device_.read(out, size);
        if (n < 0)
            fail(ArchiveErrorKind::Device);
        if (n == 0 && !waitForMore())
            fail(ArchiveErrorKind::EndOfFile);
        out += n;
        size -= n;
    }
}

// Adds the unread buffer to what lies after the device's position, since the device has already
// moved past the read-ahead. The answer is -1 while storing too, because the end is only recorded
// for loading.
qint64 ObjectArchive::remainingBytes() const {
    if (deviceEnd_ < 0)
        return -1;
    return buffer_.size() - bufferPos_ + qMax<qint64>(deviceEnd_ - device_.pos(), 0);
}

// On a pipe a count can't be checked up front; containers then grow as items really arrive.
constexpr quint64 kUncheckedReserve = 4096;

quint64 ObjectArchive::requireRemaining(quint64 count, quint64 bytesEach) {
    if (count == 0 || bytesEach == 0)
        return count;
    // Dividing first keeps the product below from wrapping around: a count of 2^63 with 2 bytes
    // each would otherwise multiply to 0 and pass.
    if (count > std::numeric_limits<quint64>::max() / bytesEach)
        fail(ArchiveErrorKind::EndOfFile);
    const qint64 remaining = remainingBytes();
    if (remaining < 0)
        return qMin<quint64>(count, kUncheckedReserve);
    if (count * bytesEach > static_cast<quint64>(remaining))
        fail(ArchiveErrorKind::EndOfFile);
    return count;
}

// Counts up to 65534 take one word. 0xFFFF is the escape, so 65535 itself is written as 0xFFFF
// followed by the dword 0x0000FFFF.
void ObjectArchive::writeCount(quint64 count) {
    if (count < 0xFFFF) {
        writeWord(static_cast<quint16>(count));
        return;
    }
    // The escaped form has room for a dword only.
    if (count > 0xFFFFFFFF)
        fail(ArchiveErrorKind::Generic);
    writeWord(0xFFFF);
    writeDword(static_cast<quint32>(count));
}

quint64 ObjectArchive::readCount() {
    const quint16 word = readWord();
    if (word != 0xFFFF)
        return word;
    return readDword();
}

// Writes the UTF-16 marker and then the length in code units, in the smallest form that holds it.
// Each form's highest value announces the next larger form. Length 5 gives FF FE FF 05, and length
// 300 gives FF FE FF FF 2C 01. The longest header is 1 + 2 + 1 + 2 + 4 + 8 = 18 bytes, the size of
// the array.
void ObjectArchive::writeStringHeader(quint64 length) {
    // One write for the whole header: every entry of a list passes here.
    char header[18];
    int n = 0;
    const auto put = [&](quint64 v, int bytes) {
        for (int k = 0; k < bytes; ++k) {
            header[n++] = char(quint8(v >> (8 * k)));
        }
    };
    put(0xFF, 1);
    put(kUnicodeMarker, 2);
    if (length < 0xFF) {
        put(length, 1);
    } else if (length < 0xFFFE) {
        // The limit is 0xFFFE rather than 0xFFFF, so a length word never equals the UTF-16 marker.
        put(0xFF, 1);
        put(length, 2);
    } else if (length < 0xFFFFFFFF) {
        put(0xFF, 1);
        put(0xFFFF, 2);
        put(length, 4);
    } else {
        put(0xFF, 1);
        put(0xFFFF, 2);
        put(0xFFFFFFFF, 4);
        put(length, 8);
    }
    writeRaw(header, n);
}

void ObjectArchive::writeString(QStringView s) {
    writeStringHeader(static_cast<quint64>(s.size()));
    writeUtf16(s);
}

void ObjectArchive::writeLatin1String(const char* latin1, qsizetype n) {
    // Also checks the direction, which matters because the loop below appends to buffer_ without
    // going through writeRaw.
    writeStringHeader(static_cast<quint64>(n));
    const auto* in = reinterpret_cast<const uchar*>(latin1);
    // Widened a buffer's worth at a time, straight into the buffer.
    while (n > 0) {
        if (bufferSize_ - buffer_.size() < 2)
            flush();
        // Only whole characters are placed: with 3 bytes free one character goes in, and the next
        // round flushes before going on.
        const qsizetype step = qMin<qsizetype>(n, (bufferSize_ - buffer_.size()) / 2);
        const qsizetype at = buffer_.size();
        buffer_.resize(at + 2 * step);
        auto* out = reinterpret_cast<uchar*>(buffer_.data() + at);
        for (qsizetype k = 0; k < step; ++k) {
            // Latin-1 codes equal the first 256 UTF-16 units, so the low byte is the character and
            // the high byte is zero.
            out[2 * k] = in[k];
            out[2 * k + 1] = 0;
        }
        in += step;
        n -= step;
    }
}

void ObjectArchive::writeUtf16(QStringView s) {
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        writeBytes(s.utf16(), s.size() * qint64(sizeof(char16_t)));
    } else {
        for (QChar c : s)
            writeWord(c.unicode());
    }
}

// Undoes writeStringHeader and also accepts the form without a marker, whose text is ANSI and
// whose length counts bytes. For FF FE FF FF 2C 01 it reads 0xFF, finds the marker, reads 0xFF
// again and then the word 0x012C, which is 300.
quint64 ObjectArchive::readStringHeader(bool& unicode) {
    unicode = false;
    quint64 length = readByte();
    if (length == 0xFF) {
        quint16 word = readWord();
        if (word == kUnicodeMarker) {
            unicode = true;
            length = readByte();
            if (length == 0xFF)
                word = readWord();
        }
        // Serves both forms: `word` is either the first word read, when there was no marker, or
        // the one read after the marker.
        if (length == 0xFF) {
            length = word;
            if (word == 0xFFFF) {
                length = readDword();
                if (length == 0xFFFFFFFF)
                    length = static_cast<quint64>(readInt64());
            }
        }
    }
    return length;
}

QString ObjectArchive::readString() {
    bool unicode = false;
    const quint64 length = readStringHeader(unicode);
    if (unicode)
        return readUtf16(length);
    return text::decodeAnsi(readBlock(length));
}

bool ObjectArchive::readStringBytes(QByteArrayView& utf16le, QString& text) {
    require(Loading);
    const auto* head = reinterpret_cast<const uchar*>(buffer_.constData() + bufferPos_);
    bool unicode = false;
    quint64 length = 0;
    // The usual record, a short UTF-16 string, has its four header bytes read in one look.
    if (buffer_.size() - bufferPos_ >= 4 && head[0] == 0xFF && head[1] == 0xFE && head[2] == 0xFF &&
        head[3] != 0xFF) {
        unicode = true;
        length = head[3];
        bufferPos_ += 4;
    } else {
        length = readStringHeader(unicode);
    }
    if (!unicode) {
        text = text::decodeAnsi(readBlock(length));
        return false;
    }
    // Text that fits the read buffer is handed out from it; fill() fails at the end of the
    // data as readUtf16 would.
    if (length > static_cast<quint64>(bufferSize_ / 2)) {
        text = readUtf16(length);
        return false;
    }
    const auto bytes = static_cast<qint64>(length * 2);
    // May move the buffer, so the view is made only afterwards and `head` must not be used from
    // here on.
    fill(bytes);
    utf16le = QByteArrayView(buffer_.constData() + bufferPos_, bytes);
    // The bytes count as consumed but stay in place until the buffer is next refilled or flushed.
    // They may start at an odd address, so they should not be read through a char16_t pointer.
    bufferPos_ += bytes;
    return true;
}

// Reads `size` bytes, in one step when the stream's length is known. On a pipe that claims 3 GB
// but ends after 10 bytes, only the first 1 MiB is allocated before EndOfFile is thrown.
QByteArray ObjectArchive::readBlock(quint64 size) {
    requireRemaining(size, 1);
    QByteArray bytes;
    if (size == 0)
        return bytes;
    // Known sizes were checked against the device above; an unknown one grows as data arrives.
    const bool known = remainingBytes() >= 0;
    quint64 done = 0;
    while (done < size) {
        const quint64 step = known ? size - done : qMin<quint64>(size - done, kChunkBytes);
        // Keeps the conversion to qsizetype in range for lengths no array could hold.
        if (done + step > static_cast<quint64>(std::numeric_limits<qsizetype>::max() / 2))
            fail(ArchiveErrorKind::EndOfFile);
        bytes.resize(static_cast<qsizetype>(done + step));
        readBytes(bytes.data() + done, static_cast<qint64>(step));
        done += step;
    }
    return bytes;
}

// Works as readBlock does, but counts in two-byte units, so a pipe chunk is 524288 units. Bytes go
// straight into the string and are put into host order once at the end.
QString ObjectArchive::readUtf16(quint64 units) {
    requireRemaining(units, 2);
    QString s;
    if (units == 0)
        return s;
    const bool known = remainingBytes() >= 0;
    const quint64 chunkUnits = kChunkBytes / 2;
    quint64 done = 0;
    while (done < units) {
        const quint64 step = known ? units - done : qMin(units - done, chunkUnits);
        if (done + step > static_cast<quint64>(std::numeric_limits<qsizetype>::max() / 4))
            fail(ArchiveErrorKind::EndOfFile);
        s.resize(static_cast<qsizetype>(done + step));
        readBytes(s.data() + done, static_cast<qint64>(step * 2));
        done += step;
    }
    fromLittleEndianUtf16(s);
    return s;
}

// Writes the type word and then a value whose width depends on the type. readVariant must consume
// exactly the same width for each type, because nothing in the record tells a reader how much to
// skip.
void ObjectArchive::writeVariant(const Variant& v) {
    const quint16 type = v.type();
    writeWord(type);
    if (hasNoValue(type))
        return;
    switch (type) {
        case VT_EMPTY:
        case VT_NULL:
            break;
        case VT_I2:
        case VT_UI2:
        case VT_BOOL:
            writeWord(static_cast<quint16>(v.toInt64()));
            break;
        case VT_I4:
        case VT_ERROR:
            writeLong(static_cast<qint32>(v.toInt64()));
            break;
        case VT_UI4:
            writeDword(static_cast<quint32>(v.toInt64()));
            break;
        case VT_R4:
            writeFloat(static_cast<float>(v.toDouble()));
            break;
        case VT_R8:
        case VT_DATE:
            writeDouble(v.toDouble());
            break;
        case VT_CY:
        case VT_I8:
        case VT_UI8:
            writeInt64(v.toInt64());
            break;
        case VT_I1:
        case VT_UI1:
            writeByte(static_cast<quint8>(v.toInt64()));
            break;
        case VT_BSTR: {
            // The stored length counts bytes, not characters, and has to fit a dword.
            const quint64 bytes = static_cast<quint64>(v.string().size()) * 2;
            if (bytes > 0xFFFFFFFF)
                fail(ArchiveErrorKind::Generic);
            writeDword(static_cast<quint32>(bytes));
            writeUtf16(v.string());
            break;
        }
        default:
            // Interface references would need their objects, which this program never stores.
            fail(ArchiveErrorKind::BadClass);
    }
}

Variant ObjectArchive::readVariant() {
    const quint16 type = readWord();
    if (hasNoValue(type))
        return Variant::bare(type);
    switch (type) {
        case VT_EMPTY:
            return {};
        case VT_NULL:
            return Variant::null();
        case VT_I2:
            return Variant::fromI2(static_cast<qint16>(readWord()));
        case VT_UI2:
            return Variant::fromUI2(readWord());
        case VT_BOOL:
            // Kept as stored: other writers may use any non-zero word for true.
            return Variant::fromBoolWord(readWord());
        case VT_I4:
            return Variant::fromI4(readLong());
        case VT_ERROR:
            return Variant::fromError(readLong());
        case VT_UI4:
            return Variant::fromUI4(readDword());
        case VT_R4:
            return Variant::fromR4(readFloat());
        case VT_R8:
            return Variant::fromR8(readDouble());
        case VT_DATE:
            return Variant::fromDate(readDouble());
        case VT_CY: {
            const quint32 low = readDword();
            const qint32 high = readLong();
            // The halves are joined as unsigned values, so a negative amount is not shifted while
            // signed: high -1 with low 0xFFFFFFFF gives -1. The bytes are the same eight that
            // writeInt64 stores.
            return Variant::fromCurrency(static_cast<qint64>(
                (static_cast<quint64>(static_cast<quint32>(high)) << 32) | low));
        }
        case VT_I8:
            return Variant::fromI8(readInt64());
        case VT_UI8:
            return Variant::fromUI8(static_cast<quint64>(readInt64()));
        case VT_I1:
            return Variant::fromI1(static_cast<qint8>(readByte()));
        case VT_UI1:
            return Variant::fromUI1(readByte());
        case VT_BSTR: {
            const quint32 bytes = readDword();
            // An odd byte count leaves half a unit over: 7 bytes give 3 characters, and the last
            // byte is read and dropped so that the next record starts in the right place.
            QString s = readUtf16(bytes / 2);
            if (bytes % 2 != 0)
                readByte();
            return Variant::fromString(s);
        }
        default:
            fail(ArchiveErrorKind::BadClass);
    }
}

// Hands out indexes from 1 upwards, for classes and objects alike. The limit keeps them well clear
// of the top bit that marks a class in a dword tag.
quint32 ObjectArchive::nextIndex() {
    if (nextIndex_ >= kMaxIndex)
        fail(ArchiveErrorKind::Generic);
    return nextIndex_++;
}

// Writes null, a back-reference, or a new record with its body. The first object stored gives its
// class index 1 and itself index 2; a second object of that class is written as 0x8001 and gets
// index 3, and storing the first one again writes only 0x0002.
void ObjectArchive::writeObject(const ArchiveObject* object) {
    require(Storing);
    if (!object) {
        writeWord(kNullTag);
        return;
    }
    // Objects are recognised by address, so they must stay alive until the archive is done. A new
    // object placed at a freed address would be stored as a reference to the old one.
    if (const auto it = storedIndex_.constFind(object); it != storedIndex_.constEnd()) {
        if (*it < kBigObjectTag) {
            writeWord(static_cast<quint16>(*it));
        } else {
            writeWord(kBigObjectTag);
            writeDword(*it);
        }
        return;
    }

    const ArchiveClass& cls = object->archiveClass();
    if (const auto it = storedIndex_.constFind(&cls); it != storedIndex_.constEnd()) {
        if (*it < kBigObjectTag) {
            writeWord(static_cast<quint16>(kClassTag | *it));
        } else {
            writeWord(kBigObjectTag);
            writeDword(kBigClassTag | *it);
        }
    } else {
        const QByteArrayView name(cls.name);
        writeWord(kNewClassTag);
        writeWord(cls.schema);
        writeWord(static_cast<quint16>(name.size()));
        writeBytes(name.data(), name.size());
        storedIndex_.insert(&cls, nextIndex());
    }
    // Numbered before its body is written, so an object that refers back to itself, directly or
    // through others, ends in a back-reference instead of endless recursion.
    storedIndex_.insert(object, nextIndex());
    // The body is written by the same code that reads it, which takes a non-const object.
    const_cast<ArchiveObject*>(object)->serialize(*this);
}

// Returns the class of a new object, either from a full description or by the index of one read
// earlier. A differing schema is accepted for versionable classes, but the stored number is not
// passed on to the object.
const ArchiveClass* ObjectArchive::readClassRecord(quint32 tag, quint16 word) {
    if (word == kNewClassTag) {
        const quint16 schema = readWord();
        const quint16 length = readWord();
        if (length >= kMaxClassNameLength)
            fail(ArchiveErrorKind::BadClass);
        char name[kMaxClassNameLength];
        readBytes(name, length);
        // The name has no terminating zero, so its length must go along with it.
        const ArchiveClass* cls = registry_.find(QByteArrayView(name, length));
        if (!cls)
            fail(ArchiveErrorKind::BadClass);
        if (schema != cls->schema && !cls->versionable)
            fail(ArchiveErrorKind::BadSchema);
        // The counter and loaded_ advance together, here and in readObject, so that an entry's
        // position equals its index.
        nextIndex();
        loaded_.push_back({nullptr, cls});
        return cls;
    }
    const quint32 index = tag & ~kBigClassTag;
    // Index 0 means no object, and an entry that holds an object cannot serve as a class.
    if (index == 0 || index >= loaded_.size() || !loaded_[index].cls)
        fail(ArchiveErrorKind::BadIndex);
    return loaded_[index].cls;
}

std::shared_ptr<ArchiveObject> ObjectArchive::readObject(const ArchiveClass* required,
                                                         bool* reference) {
    require(Loading);
    if (reference) {
        *reference = false;
    }
    const quint16 word = readWord();
    quint32 tag;
    if (word == kBigObjectTag)
        tag = readDword();
    else
        tag = (static_cast<quint32>(word & kClassTag) << 16) | (word & ~kClassTag);

    // Without the class bit the tag is null or the index of an earlier object. An index that
    // belongs to a class has no object in its entry and is refused.
    if ((tag & kBigClassTag) == 0) {
        if (tag == 0)
            return nullptr;
        if (tag >= loaded_.size() || !loaded_[tag].object)
            fail(ArchiveErrorKind::BadIndex);
        const std::shared_ptr<ArchiveObject>& object = loaded_[tag].object;
        if (required && !object->archiveClass().isDerivedFrom(*required))
            fail(ArchiveErrorKind::BadClass);
        if (reference) {
            *reference = true;
        }
        return object;
    }

    const ArchiveClass* cls = readClassRecord(tag, word);
    // Checked before anything is created, so an unwanted class never gets to read its body.
    if (required && !cls->isDerivedFrom(*required))
        fail(ArchiveErrorKind::BadClass);
    std::shared_ptr<ArchiveObject> object = cls->create();
    nextIndex();
    // Entered before the body is read, matching the order in writeObject, so references to this
    // object from inside its own body resolve. Such a reference yields an object that is only
    // partly loaded. The local pointer is a copy because nested reads can reallocate loaded_.
    loaded_.push_back({object, nullptr});
    object->serialize(*this);
    return object;
}

// Replaces the earlier reporter; an empty function goes back to dropping errors.
void ObjectArchive::setErrorReporter(std::function<void(const QString&)> reporter) {
    reporter_ = std::move(reporter);
}

void ObjectArchive::reportError(const ArchiveError& error) {
    if (reporter_)
        reporter_(error.message());
}

}  // namespace zantry

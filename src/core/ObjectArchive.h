#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "core/Variant.h"

class QIODevice;

namespace zantry {

class ObjectArchive;
class ArchiveObject;

enum class ArchiveErrorKind {
    Generic,    // an operation in the wrong direction, or the index counter overflowed
    EndOfFile,  // the data ends before a value is complete
    BadIndex,
    BadClass,
    BadSchema,
    Device,  // the device itself failed to read or write
};

class ArchiveError : public std::exception {
public:
    explicit ArchiveError(ArchiveErrorKind kind) : kind_(kind) {}
    ArchiveErrorKind kind() const noexcept { return kind_; }
    const char* what() const noexcept override;
    // The text the program shows for an archive error met while reading.
    QString message() const;

private:
    ArchiveErrorKind kind_;
};

// A class that may appear in an object record: its exact archived name, its schema number,
// whether readers accept any schema, and how to create an empty object of it.
struct ArchiveClass {
    const char* name;
    quint16 schema;
    bool versionable;
    std::unique_ptr<ArchiveObject> (*create)();
    const ArchiveClass* base = nullptr;

    bool isDerivedFrom(const ArchiveClass& other) const;
};

// An object that can be written to and recreated from an archive.
class ArchiveObject {
public:
    virtual ~ArchiveObject() = default;
    virtual const ArchiveClass& archiveClass() const = 0;
    virtual void store(ObjectArchive& ar) const = 0;
    virtual void load(ObjectArchive& ar) = 0;

    // Writes or reads the body in the archive's direction.
    void serialize(ObjectArchive& ar);
};

// The classes a reader may recreate, looked up by exact (case-sensitive) name.
class ClassRegistry {
public:
    void add(const ArchiveClass& cls);
    const ArchiveClass* find(QByteArrayView name) const;

    // Every class the program stores: lists and the generic table family.
    static const ClassRegistry& standard();

private:
    std::vector<const ArchiveClass*> classes_;
};

// The object-archive encoding: little-endian primitives, counts, strings, variants, and object
// and class records sharing one index counter. Bound to one device in one direction.
class ObjectArchive {
public:
    enum Mode { Storing, Loading };
    static constexpr int kDefaultBufferSize = 4096;
    static constexpr quint32 kMaxIndex = 0x3FFFFFFE;

    ObjectArchive(QIODevice& device, Mode mode,
                  const ClassRegistry& registry = ClassRegistry::standard(),
                  int bufferSize = kDefaultBufferSize);
    ~ObjectArchive();
    ObjectArchive(const ObjectArchive&) = delete;
    ObjectArchive& operator=(const ObjectArchive&) = delete;

    bool isStoring() const { return mode_ == Storing; }
    bool isLoading() const { return mode_ == Loading; }

    // Writes what is buffered to the device; throws ArchiveError(Device) when it refuses. While
    // loading, gives unread read-ahead back to a seekable device.
    void flush();

    void writeByte(quint8 v);
    void writeWord(quint16 v);
    void writeDword(quint32 v);
    void writeLong(qint32 v);
    void writeFloat(float v);
    void writeDouble(double v);
    void writeInt64(qint64 v);
    void writeBytes(const void* data, qint64 size);

    quint8 readByte();
    quint16 readWord();
    quint32 readDword();
    qint32 readLong();
    float readFloat();
    double readDouble();
    qint64 readInt64();
    void readBytes(void* data, qint64 size);

    void writeCount(quint64 count);
    quint64 readCount();

    void writeString(QStringView s);
    // Writes the same record as writeString of the Latin-1 text `latin1`, widening it on the
    // way instead of in a string first.
    void writeLatin1String(const char* latin1, qsizetype n);
    QString readString();
    // Reads a string record as readString does. Text stored as UTF-16 comes as its
    // little-endian bytes in `utf16le`, a view that stays valid until the archive next reads,
    // and the result is true; otherwise (text stored in the ANSI form, or too long to be held
    // in the read buffer) the text comes decoded in `text` and the result is false.
    bool readStringBytes(QByteArrayView& utf16le, QString& text);

    void writeVariant(const Variant& v);
    Variant readVariant();

    void writeObject(const ArchiveObject* object);
    // Reads an object record. A record that refers to an object read earlier gives that same
    // object again; the archive keeps every object it created alive until it is destroyed.
    // `reference`, when given, tells whether the record was a back-reference to an object read
    // before rather than a new one.
    std::shared_ptr<ArchiveObject> readObject(const ArchiveClass* required = nullptr,
                                              bool* reference = nullptr);

    // Throws end of file when the rest of the stream cannot hold `count` items of at least
    // `bytesEach` bytes, so that a hostile count never reaches an allocation. Returns how many
    // items it is safe to reserve room for: all of them when the stream's length is known, a
    // modest number on a pipe, where the count cannot be checked in advance.
    quint64 requireRemaining(quint64 count, quint64 bytesEach);
    // Bytes left to read, or -1 when the device cannot tell (a pipe).
    qint64 remainingBytes() const;

    // Errors that a class swallows while reading (a cell that fails to read stays empty) are
    // shown to the user through this; by default they are dropped.
    void setErrorReporter(std::function<void(const QString&)> reporter);
    void reportError(const ArchiveError& error);

private:
    void require(Mode mode) const;
    void writeDevice(const char* data, qint64 size);
    void writeRaw(const void* data, qint64 size);
    template <typename T>
    void writeLE(T v);
    void writeUtf16(QStringView s);
    void writeStringHeader(quint64 length);
    // Reads the header of a string record: its length, and whether its text is UTF-16.
    quint64 readStringHeader(bool& unicode);
    template <typename T>
    T readLE();
    void fill(qint64 wanted);
    bool waitForMore();
    QByteArray readBlock(quint64 size);
    QString readUtf16(quint64 units);
    quint32 nextIndex();
    const ArchiveClass* readClassRecord(quint32 tag, quint16 word);

    QIODevice& device_;
    Mode mode_;
    const ClassRegistry& registry_;
    qint64 bufferSize_;
    QByteArray buffer_;
    qint64 bufferPos_ = 0;
    // Loading from a file: its size, taken once (asking a file for its size costs a system call).
    qint64 deviceEnd_ = -1;  // next byte to read from buffer_ when loading
    quint32 nextIndex_ = 1;
    // Storing: what was written and under which index.
    QHash<const void*, quint32> storedIndex_;
    // Loading: index -> object or class. Exactly one of the two is set for an assigned index.
    struct Loaded {
        std::shared_ptr<ArchiveObject> object;
        const ArchiveClass* cls = nullptr;
    };
    std::vector<Loaded> loaded_;
    std::function<void(const QString&)> reporter_;
};

}  // namespace zantry

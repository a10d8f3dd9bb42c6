#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <QtGlobal>

#include <algorithm>
#include <vector>

#include "core/GrowableArray.h"
#include "core/ObjectArchive.h"

namespace zantry {

// Room for the UTF-16 text of one entry read from a DomainList, owned by the reader so that a
// view it hands out stays valid as long as the reader needs it. Reuse one across a loop; two
// entries looked at together need two.
class EntryBuffer {
public:
    QStringView widen(const uchar* latin1, qsizetype n) {
        if (units_.size() < n) {
            units_.resize(n);
        }
        char16_t* out = units_.data();
        for (qsizetype k = 0; k < n; ++k) {
            out[k] = latin1[k];
        }
        return QStringView(out, n);
    }

private:
    // Names are short: most never leave the stack.
    QVarLengthArray<char16_t, 128> units_;
};

// An ordered list of UTF-16 entries, one domain name per entry. An entry may end in a line feed
// and a mark written by the word splitter; the text before the first line feed is its name part.
//
// The entries live end to end in one shared buffer of 16-bit units, each behind a unit that
// holds its length and its form: an entry whose characters all lie in Latin-1 is packed two
// characters to a unit, any other one is kept as UTF-16. The list keeps a 32-bit offset per
// entry, so a name of n Latin-1 characters costs about n + 6.5 bytes, and a list of ten million
// names two allocations rather than ten million.
//
// at(i, buffer) gives the entry as UTF-16: a view into the list for an entry kept as UTF-16,
// valid until the list next changes, or one into `buffer` for a packed entry.
class DomainList : public ArchiveObject {
public:
    DomainList() = default;
    DomainList(const DomainList& other);
    DomainList& operator=(const DomainList& other);
    DomainList(DomainList&&) noexcept = default;
    DomainList& operator=(DomainList&&) noexcept = default;
    ~DomainList() override = default;

    static const ArchiveClass kClass;  // "CStringArray", schema 0
    const ArchiveClass& archiveClass() const override { return kClass; }
    void store(ObjectArchive& ar) const override;
    void load(ObjectArchive& ar) override;

    qsizetype count() const { return qsizetype(offsets_.size()); }
    bool isEmpty() const { return offsets_.empty(); }

    QStringView at(qsizetype i, EntryBuffer& buffer) const {
        return entryAt(chars_.data(), offsets_[size_t(i)], buffer);
    }
    QString value(qsizetype i) const;
    // The entry's length in UTF-16 code units, without unpacking it.
    qsizetype entrySize(qsizetype i) const {
        return decode(chars_.data() + offsets_[size_t(i)]).size;
    }

    void set(qsizetype i, QStringView entry);
    void append(QStringView entry);
    // Appends an entry given as the little-endian bytes of its `units` UTF-16 code units, as it
    // will be stored, without a QString between.
    void appendUtf16Le(const char* bytes, qsizetype units);
    // Appends an entry of Latin-1 characters given as their bytes, one byte a character.
    void appendLatin1(QByteArrayView latin1);
    // When entry i is kept one byte a character, sets `latin1` to those bytes (valid until
    // the list next changes) and returns true.
    bool latin1At(qsizetype i, QByteArrayView& latin1) const {
        const Header h = decode(chars_.data() + offsets_[size_t(i)]);
        if (h.wide) {
            return false;
        }
        latin1 = QByteArrayView(reinterpret_cast<const char*>(h.payload), h.size);
        return true;
    }
    // Appends entry i of another list as it is stored, without unpacking it.
    void appendFrom(const DomainList& other, qsizetype i);
    void insert(qsizetype i, QStringView entry);
    void remove(qsizetype i, qsizetype n = 1);
    void clear();
    void swap(qsizetype i, qsizetype j) { std::swap(offsets_[size_t(i)], offsets_[size_t(j)]); }
    // Replaces the contents with a copy of another list / appends all of its entries.
    void assign(const DomainList& other) { *this = other; }
    void appendAll(const DomainList& other);
    // Room for `entries` more entries holding `chars` code units in all.
    void reserve(qsizetype entries, qsizetype chars);

    // Reorders the entries by `less`, a strict weak order on QStringView; not stable.
    template <typename Less>
    void sort(Less less) {
        const char16_t* base = chars_.data();
        EntryBuffer left;
        EntryBuffer right;
        std::sort(offsets_.begin(), offsets_.end(), [&](quint32 a, quint32 b) {
            return less(entryAt(base, a, left), entryAt(base, b, right));
        });
    }

    // Puts the entries in the order given: entry k becomes the one that was at order[k].
    // `order` must be a permutation of the indices; it is used up as scratch.
    void reorder(std::vector<quint32>&& order);

    // Keeps the entries for which keep(index) is true, in order, in one pass. `keep` is asked
    // about the indices in ascending order and may read any entry at or after the one asked
    // about: those have not moved yet.
    template <typename Keep>
    void keepIf(Keep keep) {
        size_t w = 0;
        for (size_t i = 0; i < offsets_.size(); ++i) {
            if (keep(qsizetype(i))) {
                offsets_[w++] = offsets_[i];
            } else {
                release(offsets_[i]);
            }
        }
        offsets_.resize(w);
        compactIfWasteful();
    }

    // Rebuilds the buffer with only the live entries, in entry order, and gives back the room
    // the list does not use.
    void squeeze();

    // Code units held by live entries as UTF-16 (what a compacted UTF-16 buffer would hold).
    qsizetype totalChars() const { return liveChars_; }
    // Bytes the list has allocated, for measurements.
    qsizetype allocatedBytes() const {
        return qsizetype(chars_.capacity() * sizeof(char16_t) +
                         offsets_.capacity() * sizeof(quint32));
    }

    friend bool operator==(const DomainList& a, const DomainList& b);

private:
    // The first unit of an entry: kWide for UTF-16, and the length, or kLongLength and the
    // length in the next two units.
    static constexpr char16_t kWide = 0x8000;
    static constexpr char16_t kLongLength = 0x7FFF;

    struct Header {
        const char16_t* payload;
        qsizetype size;  // characters
        bool wide;
    };
    static Header decode(const char16_t* p) {
        const char16_t head = *p++;
        qsizetype n = head & kLongLength;
        if (n == kLongLength) {
            n = qsizetype(quint32(p[0]) | quint32(p[1]) << 16);
            p += 2;
        }
        return {p, n, (head & kWide) != 0};
    }
    static QStringView entryAt(const char16_t* base, quint32 offset, EntryBuffer& buffer) {
        const Header h = decode(base + offset);
        if (h.wide) {
            return QStringView(h.payload, h.size);
        }
        return buffer.widen(reinterpret_cast<const uchar*>(h.payload), h.size);
    }
    static qsizetype headerUnits(qsizetype n) { return n < kLongLength ? 1 : 3; }
    static qsizetype payloadUnits(qsizetype n, bool wide) { return wide ? n : (n + 1) / 2; }
    // Writes the header of an entry of n characters at `at`; returns where its payload goes.
    static char16_t* encodeHeader(char16_t* at, qsizetype n, bool wide);
    // Writes the header and the characters at `at`, which has room for them.
    static void encode(char16_t* at, QStringView entry, bool wide);

    // Room at the end of the buffer for an entry of n characters, header included; returns its
    // offset.
    quint32 allocate(qsizetype n, bool wide);
    quint32 store(QStringView entry);
    void release(quint32 offset);
    void compactIfWasteful();

    GrowableArray<char16_t> chars_;
    GrowableArray<quint32> offsets_;
    qsizetype liveChars_ = 0;
    // Units of live entries with their headers; the rest of chars_ is left by replaced and
    // removed entries.
    qsizetype liveUnits_ = 0;
};

// The name part of an entry (before the first line feed) and its mark (after it).
QStringView namePart(QStringView entry);
QStringView markPart(QStringView entry);

}  // namespace zantry

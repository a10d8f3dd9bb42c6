#include "core/DomainList.h"

#include "core/HugePages.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <string>

namespace zantry {

namespace {

std::unique_ptr<ArchiveObject> createList() {
    return std::make_unique<DomainList>();
}

}  // namespace

const ArchiveClass DomainList::kClass{"CStringArray", 0, false, &createList, nullptr};

namespace {

bool fitsLatin1(QStringView entry) {
    const char16_t* p = entry.utf16();
    char16_t any = 0;
    for (qsizetype k = 0; k < entry.size(); ++k) {
        any |= p[k];
    }
    return any < 0x100;
}

}  // namespace

DomainList::DomainList(const DomainList& other) : ArchiveObject(other) {
    *this = other;
}

DomainList& DomainList::operator=(const DomainList& other) {
    if (this == &other) {
        return *this;
    }
    // Copying compacts: the copy holds only the live entries, in entry order.
    DomainList copy;
    copy.offsets_.reserve(other.offsets_.size());
    copy.chars_.reserve(size_t(other.liveUnits_));
    for (const quint32 offset : other.offsets_) {
        const Header h = decode(other.chars_.data() + offset);
        const qsizetype units = headerUnits(h.size) + payloadUnits(h.size, h.wide);
        const char16_t* first = h.payload - headerUnits(h.size);
        copy.offsets_.push_back(quint32(copy.chars_.size()));
        copy.chars_.append(first, size_t(units));
    }
    copy.liveChars_ = other.liveChars_;
    copy.liveUnits_ = other.liveUnits_;
    *this = std::move(copy);
    return *this;
}

QString DomainList::value(qsizetype i) const {
    const Header h = decode(chars_.data() + offsets_[size_t(i)]);
    if (h.wide) {
        return QStringView(h.payload, h.size).toString();
    }
    return QString::fromLatin1(reinterpret_cast<const char*>(h.payload), h.size);
}

char16_t* DomainList::encodeHeader(char16_t* at, qsizetype n, bool wide) {
    const char16_t form = wide ? kWide : 0;
    if (n < kLongLength) {
        *at++ = char16_t(form | n);
    } else {
        *at++ = char16_t(form | kLongLength);
        *at++ = char16_t(quint32(n) & 0xFFFF);
        *at++ = char16_t(quint32(n) >> 16);
    }
    return at;
}

void DomainList::encode(char16_t* at, QStringView entry, bool wide) {
    const qsizetype n = entry.size();
    at = encodeHeader(at, n, wide);
    if (wide) {
        std::memcpy(at, entry.utf16(), size_t(n) * sizeof(char16_t));
        return;
    }
    auto* out = reinterpret_cast<uchar*>(at);
    const char16_t* in = entry.utf16();
    for (qsizetype k = 0; k < n; ++k) {
        out[k] = uchar(in[k]);
    }
    if (n % 2 != 0) {
        out[n] = 0;  // the unused half of the last unit, so that equal lists hold equal bytes
    }
}

quint32 DomainList::allocate(qsizetype n, bool wide) {
    const qsizetype units = headerUnits(n) + payloadUnits(n, wide);
    // Offsets count 16-bit units in 32 bits: past 4 Gi units (8 GiB) the list is full.
    if (qsizetype(chars_.size()) > qsizetype(std::numeric_limits<quint32>::max()) - units) {
        throw std::bad_alloc();
    }
    const auto offset = quint32(chars_.size());
    chars_.resize(chars_.size() + size_t(units));
    liveChars_ += n;
    liveUnits_ += units;
    return offset;
}

quint32 DomainList::store(QStringView entry) {
    const char16_t* src = entry.utf16();
    const qsizetype n = entry.size();
    const char16_t* base = chars_.data();
    // An entry taken from this very list would dangle once the buffer grows.
    if (n > 0 && src >= base && src < base + chars_.size()) {
        const std::u16string copy(src, size_t(n));
        return store(QStringView(copy));
    }
    const bool wide = !fitsLatin1(entry);
    const quint32 offset = allocate(n, wide);
    encode(chars_.data() + offset, entry, wide);
    return offset;
}

void DomainList::appendUtf16Le(const char* bytes, qsizetype units) {
    const auto* in = reinterpret_cast<const uchar*>(bytes);
    uchar high = 0;
    for (qsizetype k = 0; k < units; ++k) {
        high |= in[2 * k + 1];
    }
    const bool wide = high != 0;
    const quint32 offset = allocate(units, wide);
    char16_t* at = encodeHeader(chars_.data() + offset, units, wide);
    if (wide) {
        for (qsizetype k = 0; k < units; ++k) {
            at[k] = char16_t(in[2 * k] | in[2 * k + 1] << 8);
        }
    } else {
        auto* out = reinterpret_cast<uchar*>(at);
        for (qsizetype k = 0; k < units; ++k) {
            out[k] = in[2 * k];
        }
        if (units % 2 != 0) {
            out[units] = 0;
        }
    }
    offsets_.push_back(offset);
}

void DomainList::appendLatin1(QByteArrayView latin1) {
    const qsizetype n = latin1.size();
    const quint32 offset = allocate(n, false);
    auto* out = reinterpret_cast<char*>(encodeHeader(chars_.data() + offset, n, false));
    std::memcpy(out, latin1.data(), size_t(n));
    if (n % 2 != 0) {
        out[n] = 0;
    }
    offsets_.push_back(offset);
}

void DomainList::release(quint32 offset) {
    const Header h = decode(chars_.data() + offset);
    liveChars_ -= h.size;
    liveUnits_ -= headerUnits(h.size) + payloadUnits(h.size, h.wide);
}

void DomainList::compactIfWasteful() {
    // Replaced and removed entries leave their units behind; rebuild the buffer once they
    // outweigh the live ones, which keeps set() and remove() amortised O(1) in characters.
    const qsizetype dead = qsizetype(chars_.size()) - liveUnits_;
    if (dead > 4096 && dead > liveUnits_) {
        DomainList compacted(*this);
        *this = std::move(compacted);
    }
}

void DomainList::set(qsizetype i, QStringView entry) {
    const char16_t* base = chars_.data();
    if (!entry.isEmpty() && entry.utf16() >= base && entry.utf16() < base + chars_.size()) {
        // A piece of this list, possibly of the entry being replaced: copy it out first.
        const std::u16string copy(entry.utf16(), size_t(entry.size()));
        set(i, QStringView(copy));
        return;
    }
    const quint32 offset = offsets_[size_t(i)];
    const Header old = decode(base + offset);
    const qsizetype oldUnits = headerUnits(old.size) + payloadUnits(old.size, old.wide);
    const qsizetype n = entry.size();
    const bool wide = !fitsLatin1(entry);
    const qsizetype units = headerUnits(n) + payloadUnits(n, wide);
    if (units <= oldUnits) {
        encode(chars_.data() + offset, entry, wide);
        liveChars_ += n - old.size;
        liveUnits_ += units - oldUnits;
    } else {
        const quint32 stored = store(entry);
        release(offsets_[size_t(i)]);
        offsets_[size_t(i)] = stored;
    }
    compactIfWasteful();
}

void DomainList::append(QStringView entry) {
    const quint32 offset = store(entry);
    offsets_.push_back(offset);
}

void DomainList::appendFrom(const DomainList& other, qsizetype i) {
    if (&other == this) {
        EntryBuffer buffer;
        append(other.at(i, buffer));
        return;
    }
    const Header h = decode(other.chars_.data() + other.offsets_[size_t(i)]);
    const qsizetype units = headerUnits(h.size) + payloadUnits(h.size, h.wide);
    if (qsizetype(chars_.size()) > qsizetype(std::numeric_limits<quint32>::max()) - units) {
        throw std::bad_alloc();
    }
    const char16_t* first = h.payload - headerUnits(h.size);
    offsets_.push_back(quint32(chars_.size()));
    chars_.append(first, size_t(units));
    liveChars_ += h.size;
    liveUnits_ += units;
}

void DomainList::insert(qsizetype i, QStringView entry) {
    const quint32 offset = store(entry);
    offsets_.insert(size_t(i), offset);
}

void DomainList::remove(qsizetype i, qsizetype n) {
    if (n <= 0) {
        return;
    }
    for (qsizetype k = i; k < i + n; ++k) {
        release(offsets_[size_t(k)]);
    }
    offsets_.erase(size_t(i), size_t(n));
    if (offsets_.empty()) {
        clear();
        return;
    }
    compactIfWasteful();
}

void DomainList::clear() {
    chars_.clear();
    offsets_.clear();
    liveChars_ = 0;
    liveUnits_ = 0;
}

void DomainList::reorder(std::vector<quint32>&& order) {
    for (quint32& k : order) {
        k = offsets_[k];
    }
    std::copy(order.begin(), order.end(), offsets_.begin());
    order = {};
}

void DomainList::squeeze() {
    DomainList compacted(*this);
    *this = std::move(compacted);
}

void DomainList::appendAll(const DomainList& other) {
    if (&other == this) {
        const DomainList copy(other);
        appendAll(copy);
        return;
    }
    reserve(other.count(), other.liveChars_);
    EntryBuffer buffer;
    for (qsizetype i = 0; i < other.count(); ++i) {
        append(other.at(i, buffer));
    }
}

void DomainList::reserve(qsizetype entries, qsizetype chars) {
    offsets_.reserve(offsets_.size() + size_t(entries));
    // Most names are Latin-1 and take half a unit a character; a list of others grows later.
    chars_.reserve(chars_.size() + size_t(chars / 2 + entries * 2));
    adviseHugePages(offsets_.data(), offsets_.capacity() * sizeof(quint32));
    adviseHugePages(chars_.data(), chars_.capacity() * sizeof(char16_t));
}

void DomainList::store(ObjectArchive& ar) const {
    ar.writeCount(quint64(offsets_.size()));
    // Each entry goes to the archive from the form it is kept in, unpacked on the way.
    for (const quint32 offset : offsets_) {
        const Header h = decode(chars_.data() + offset);
        if (h.wide) {
            ar.writeString(QStringView(h.payload, h.size));
        } else {
            ar.writeLatin1String(reinterpret_cast<const char*>(h.payload), h.size);
        }
    }
}

void DomainList::load(ObjectArchive& ar) {
    clear();
    const quint64 n = ar.readCount();
    // Every string record takes at least one byte, so a count the file cannot hold fails here.
    const auto entries = qsizetype(ar.requireRemaining(n, 1));
    // Room for the characters at once, in huge pages where the system offers them: grown step
    // by step, the buffer of a big list costs a run of page faults per step. The rest of the
    // file bounds them (two bytes a character), and so does a generous length per name, so that
    // a short list before a long one takes no room of it.
    constexpr qsizetype kCharsPerName = 32;
    const qint64 remaining = ar.remainingBytes();
    reserve(entries,
            std::min<qsizetype>(std::max<qint64>(remaining, 0) / 2, entries * kCharsPerName));
    // UTF-16 records are packed straight from the archive's buffer.
    QByteArrayView utf16le;
    QString text;
    for (quint64 k = 0; k < n; ++k) {
        if (ar.readStringBytes(utf16le, text)) {
            appendUtf16Le(utf16le.data(), utf16le.size() / 2);
        } else {
            append(text);
        }
    }
}

bool operator==(const DomainList& a, const DomainList& b) {
    if (a.count() != b.count()) {
        return false;
    }
    EntryBuffer left;
    EntryBuffer right;
    for (qsizetype i = 0; i < a.count(); ++i) {
        if (a.at(i, left) != b.at(i, right)) {
            return false;
        }
    }
    return true;
}

QStringView namePart(QStringView entry) {
    const qsizetype lf = entry.indexOf(u'\n');
    return lf < 0 ? entry : entry.first(lf);
}

QStringView markPart(QStringView entry) {
    const qsizetype lf = entry.indexOf(u'\n');
    return lf < 0 ? QStringView() : entry.sliced(lf + 1);
}

}  // namespace zantry

#include "core/DomainList.h"

#include "core/HugePages.h"

#include <algorithm>
#include <cstring>

namespace zantry {

namespace {

std::unique_ptr<ArchiveObject> createList() {
    return std::make_unique<DomainList>();
}

}  // namespace

const ArchiveClass DomainList::kClass{"CStringArray", 0, false, &createList, nullptr};

DomainList::DomainList(const DomainList& other) : ArchiveObject(other) {
    *this = other;
}

DomainList& DomainList::operator=(const DomainList& other) {
    if (this == &other) {
        return *this;
    }
    // Copying compacts: the copy holds only the live characters, in entry order.
    std::vector<char16_t> chars;
    std::vector<Span> spans;
    chars.reserve(size_t(other.liveChars_));
    spans.reserve(other.spans_.size());
    for (const Span& s : other.spans_) {
        spans.push_back({qsizetype(chars.size()), s.size});
        chars.insert(chars.end(), other.chars_.begin() + s.start,
                     other.chars_.begin() + s.start + s.size);
    }
    chars_ = std::move(chars);
    spans_ = std::move(spans);
    liveChars_ = other.liveChars_;
    return *this;
}

DomainList::Span DomainList::store(QStringView entry) {
    const char16_t* src = entry.utf16();
    const qsizetype n = entry.size();
    const char16_t* base = chars_.data();
    // An entry taken from this very list would dangle once the buffer grows.
    if (n > 0 && src >= base && src < base + chars_.size()) {
        const std::u16string copy(src, size_t(n));
        return store(QStringView(copy));
    }
    const Span s{qsizetype(chars_.size()), n};
    chars_.insert(chars_.end(), src, src + n);
    liveChars_ += n;
    return s;
}

void DomainList::release(const Span& s) {
    liveChars_ -= s.size;
}

void DomainList::compactIfWasteful() {
    // Replaced and removed entries leave their characters behind; rebuild the buffer once they
    // outweigh the live ones, which keeps set() and remove() amortised O(1) in characters.
    const qsizetype dead = qsizetype(chars_.size()) - liveChars_;
    if (dead > 4096 && dead > liveChars_) {
        DomainList compacted(*this);
        *this = std::move(compacted);
    }
}

void DomainList::set(qsizetype i, QStringView entry) {
    Span& cur = spans_[size_t(i)];
    if (entry.size() <= cur.size) {
        // Shrinking or same length: overwrite in place.
        std::memmove(chars_.data() + cur.start, entry.utf16(), size_t(entry.size()) * 2);
        liveChars_ -= cur.size - entry.size();
        cur.size = entry.size();
    } else {
        const Span s = store(entry);
        release(spans_[size_t(i)]);
        spans_[size_t(i)] = s;
    }
    compactIfWasteful();
}

void DomainList::append(QStringView entry) {
    spans_.push_back(store(entry));
}

void DomainList::insert(qsizetype i, QStringView entry) {
    const Span s = store(entry);
    spans_.insert(spans_.begin() + i, s);
}

void DomainList::remove(qsizetype i, qsizetype n) {
    if (n <= 0) {
        return;
    }
    for (qsizetype k = i; k < i + n; ++k) {
        release(spans_[size_t(k)]);
    }
    spans_.erase(spans_.begin() + i, spans_.begin() + i + n);
    if (spans_.empty()) {
        clear();
        return;
    }
    compactIfWasteful();
}

void DomainList::clear() {
    std::vector<char16_t>().swap(chars_);
    std::vector<Span>().swap(spans_);
    liveChars_ = 0;
}

void DomainList::appendAll(const DomainList& other) {
    if (&other == this) {
        const DomainList copy(other);
        appendAll(copy);
        return;
    }
    reserve(other.count(), other.liveChars_);
    for (qsizetype i = 0; i < other.count(); ++i) {
        append(other.at(i));
    }
}

void DomainList::reserve(qsizetype entries, qsizetype chars) {
    spans_.reserve(spans_.size() + size_t(entries));
    chars_.reserve(chars_.size() + size_t(chars));
    adviseHugePages(spans_.data(), spans_.capacity() * sizeof(Span));
    adviseHugePages(chars_.data(), chars_.capacity() * sizeof(char16_t));
}

void DomainList::store(ObjectArchive& ar) const {
    ar.writeCount(quint64(spans_.size()));
    for (qsizetype i = 0; i < count(); ++i) {
        ar.writeString(at(i));
    }
}

void DomainList::load(ObjectArchive& ar) {
    clear();
    const quint64 n = ar.readCount();
    // Every string record takes at least one byte, so a count the file cannot hold fails here.
    spans_.reserve(size_t(ar.requireRemaining(n, 1)));
    for (quint64 k = 0; k < n; ++k) {
        append(ar.readString());
    }
}

bool operator==(const DomainList& a, const DomainList& b) {
    if (a.count() != b.count()) {
        return false;
    }
    for (qsizetype i = 0; i < a.count(); ++i) {
        if (a.at(i) != b.at(i)) {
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

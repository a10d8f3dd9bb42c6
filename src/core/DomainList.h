#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <algorithm>
#include <vector>

#include "core/ObjectArchive.h"

namespace zantry {

// An ordered list of UTF-16 entries, one domain name per entry. An entry may end in a line feed
// and a mark written by the word splitter; the text before the first line feed is its name part.
//
// The entries live in one shared character buffer with a span per entry, so a list of ten
// million names costs two allocations rather than ten million. Views returned by at() stay
// valid until the list is next changed.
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

    qsizetype count() const { return qsizetype(spans_.size()); }
    bool isEmpty() const { return spans_.empty(); }

    QStringView at(qsizetype i) const {
        const Span& s = spans_[size_t(i)];
        return QStringView(chars_.data() + s.start, s.size);
    }
    QString value(qsizetype i) const { return at(i).toString(); }

    void set(qsizetype i, QStringView entry);
    void append(QStringView entry);
    void insert(qsizetype i, QStringView entry);
    void remove(qsizetype i, qsizetype n = 1);
    void clear();
    void swap(qsizetype i, qsizetype j) { std::swap(spans_[size_t(i)], spans_[size_t(j)]); }
    // Replaces the contents with a copy of another list / appends all of its entries.
    void assign(const DomainList& other) { *this = other; }
    void appendAll(const DomainList& other);
    // Room for `entries` more entries holding `chars` code units in all.
    void reserve(qsizetype entries, qsizetype chars);

    // Reorders the entries by `less`, a strict weak order on QStringView; not stable.
    template <typename Less>
    void sort(Less less) {
        const char16_t* base = chars_.data();
        std::sort(spans_.begin(), spans_.end(), [&](const Span& a, const Span& b) {
            return less(QStringView(base + a.start, a.size), QStringView(base + b.start, b.size));
        });
    }

    // Keeps the entries for which keep(index) is true, in order, in one pass. `keep` is asked
    // about the indices in ascending order and may read any entry at or after the one asked
    // about: those have not moved yet.
    template <typename Keep>
    void keepIf(Keep keep) {
        size_t w = 0;
        for (size_t i = 0; i < spans_.size(); ++i) {
            if (keep(qsizetype(i))) {
                spans_[w++] = spans_[i];
            } else {
                release(spans_[i]);
            }
        }
        spans_.resize(w);
        compactIfWasteful();
    }

    // Code units held by live entries (what a compacted buffer would hold).
    qsizetype totalChars() const { return liveChars_; }

    friend bool operator==(const DomainList& a, const DomainList& b);

private:
    struct Span {
        qsizetype start;
        qsizetype size;
    };
    Span store(QStringView entry);
    void release(const Span& s);
    void compactIfWasteful();

    std::vector<char16_t> chars_;
    std::vector<Span> spans_;
    qsizetype liveChars_ = 0;
};

// The name part of an entry (before the first line feed) and its mark (after it).
QStringView namePart(QStringView entry);
QStringView markPart(QStringView entry);

}  // namespace zantry

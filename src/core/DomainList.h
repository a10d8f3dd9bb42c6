#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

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
    void Store(ObjectArchive& ar) const override;
    void Load(ObjectArchive& ar) override;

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

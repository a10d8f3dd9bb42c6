/*
 * Holds an ordered list of names that an archive can store and load, a name's position being its
 * column index. Nothing here rejects duplicates; GenericTable::addColumn does that before it
 * appends.
 */
#pragma once

#include <QString>
#include <QStringList>

#include "core/ObjectArchive.h"

namespace zantry {

// The column names of a generic table, in column order.
class GenericHeadings : public ArchiveObject {
public:
    GenericHeadings() = default;
    GenericHeadings(const GenericHeadings&) = default;
    GenericHeadings& operator=(const GenericHeadings&) = default;
    ~GenericHeadings() override = default;

    static const ArchiveClass kClass;  // stored as "CGenericHeadings", schema 1, versionable
    const ArchiveClass& archiveClass() const override { return kClass; }
    void store(ObjectArchive& ar) const override;
    void load(ObjectArchive& ar) override;

    int count() const { return int(names_.size()); }
    // Does no range check of its own, so `index` must lie in 0 to count() - 1.
    const QString& at(int index) const { return names_[index]; }
    void append(const QString& name) { names_.append(name); }
    void clear() { names_.clear(); }
    void swap(GenericHeadings& other) noexcept { names_.swap(other.names_); }

private:
    QStringList names_;
};

}  // namespace zantry

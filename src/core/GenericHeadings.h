#pragma once

#include <QString>
#include <QStringList>

#include "core/ObjectArchive.h"

namespace zantry {

// The column names of a generic table, in column order.
class CGenericHeadings : public ArchiveObject {
public:
    CGenericHeadings() = default;
    CGenericHeadings(const CGenericHeadings&) = default;
    CGenericHeadings& operator=(const CGenericHeadings&) = default;
    ~CGenericHeadings() override = default;

    static const ArchiveClass kClass;  // "CGenericHeadings", schema 1, versionable
    const ArchiveClass& archiveClass() const override { return kClass; }
    void Store(ObjectArchive& ar) const override;
    void Load(ObjectArchive& ar) override;

    int count() const { return int(names_.size()); }
    const QString& at(int index) const { return names_[index]; }
    void append(const QString& name) { names_.append(name); }
    void clear() { names_.clear(); }
    void swap(CGenericHeadings& other) noexcept { names_.swap(other.names_); }

private:
    QStringList names_;
};

}  // namespace zantry

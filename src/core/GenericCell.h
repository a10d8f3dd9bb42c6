#pragma once

#include "core/ObjectArchive.h"
#include "core/Variant.h"

namespace zantry {

// One cell of a generic table: a variant value.
class GenericCell : public ArchiveObject {
public:
    GenericCell() = default;
    explicit GenericCell(const Variant& value) : value_(value) {}
    GenericCell(const GenericCell&) = default;
    GenericCell& operator=(const GenericCell&) = default;
    ~GenericCell() override = default;

    static const ArchiveClass kClass;  // stored as "CGenericData", schema 1, versionable
    const ArchiveClass& archiveClass() const override { return kClass; }
    void store(ObjectArchive& ar) const override;
    void load(ObjectArchive& ar) override;

    const Variant& value() const { return value_; }
    void setValue(const Variant& value) { value_ = value; }

private:
    Variant value_;
};

}  // namespace zantry

/*
 * Wraps a single variant so that it can travel through an object archive as a record of its own,
 * and so that a row can hold plain copies of it.
 */
#pragma once

#include "core/ObjectArchive.h"
#include "core/Variant.h"

namespace zantry {

// One cell of a generic table: a variant value.
class CGenericData : public ArchiveObject {
public:
    CGenericData() = default;
    explicit CGenericData(const Variant& value) : value_(value) {}
    CGenericData(const CGenericData&) = default;
    CGenericData& operator=(const CGenericData&) = default;
    ~CGenericData() override = default;

    static const ArchiveClass kClass;  // "CGenericData", schema 1, versionable
    const ArchiveClass& archiveClass() const override { return kClass; }
    void Store(ObjectArchive& ar) const override;
    // Handles ArchiveError itself, so a caller looping over cells sees a normal return and an
    // empty value.
    void Load(ObjectArchive& ar) override;

    const Variant& value() const { return value_; }
    void setValue(const Variant& value) { value_ = value; }

private:
    Variant value_;
};

}  // namespace zantry

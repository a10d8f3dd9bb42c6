#pragma once

#include <vector>

#include "core/GenericCell.h"
#include "core/ObjectArchive.h"
#include "core/Variant.h"

namespace zantry {

// One row of a generic table: cell i belongs to column i. A row may be shorter than the table
// has columns; a missing cell reads as empty.
class GenericRow : public ArchiveObject {
public:
    GenericRow() = default;
    GenericRow(const GenericRow&) = default;
    GenericRow& operator=(const GenericRow&) = default;
    ~GenericRow() override = default;

    static const ArchiveClass kClass;  // stored as "CGenericDataRow", schema 1, versionable
    const ArchiveClass& archiveClass() const override { return kClass; }
    void store(ObjectArchive& ar) const override;
    void load(ObjectArchive& ar) override;

    int cellCount() const { return int(cells_.size()); }
    // The cell at `index`, or null when the row is shorter.
    const GenericCell* cell(int index) const {
        return index >= 0 && index < cellCount() ? &cells_[size_t(index)] : nullptr;
    }

    // Grows the row with empty cells up to `index`, then stores the value; false when `index`
    // is negative.
    bool setCell(int index, const Variant& value);
    // A copy of the cell, or an empty value when absent.
    Variant getCell(int index) const;

    void appendEmptyCells(int n);

private:
    std::vector<GenericCell> cells_;
};

}  // namespace zantry

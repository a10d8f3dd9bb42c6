#pragma once

#include "core/GenericTable.h"

namespace zantry {

// The class of the filter-set store. It adds nothing to GenericTable and archives the same
// body; it has its own class so that the archive can tell the two apart.
class PivotedTable : public GenericTable {
public:
    static const ArchiveClass
        kClass;  // stored as "CSimplePivotedTableData", derived from "CGenericTableData"
    const ArchiveClass& archiveClass() const override { return kClass; }
};

inline const ArchiveClass PivotedTable::kClass{
    "CSimplePivotedTableData", 1, true,
    []() -> std::unique_ptr<ArchiveObject> { return std::make_unique<PivotedTable>(); },
    &GenericTable::kClass};

}  // namespace zantry

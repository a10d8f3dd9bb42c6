#pragma once

#include "core/GenericTableData.h"

namespace zantry {

// The class of the filter-set store. It adds nothing to CGenericTableData and archives the same
// body; it has its own class so that the archive can tell the two apart.
class CSimplePivotedTableData : public CGenericTableData {
public:
    static const ArchiveClass kClass;  // "CSimplePivotedTableData", derived from CGenericTableData
    const ArchiveClass& archiveClass() const override { return kClass; }
};

inline const ArchiveClass CSimplePivotedTableData::kClass{
    "CSimplePivotedTableData", 1, true,
    []() -> std::unique_ptr<ArchiveObject> { return std::make_unique<CSimplePivotedTableData>(); },
    &CGenericTableData::kClass};

}  // namespace zantry

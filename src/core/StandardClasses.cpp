#include "core/DomainList.h"
#include "core/GenericData.h"
#include "core/GenericDataRow.h"
#include "core/GenericHeadings.h"
#include "core/GenericTableData.h"
#include "core/ObjectArchive.h"

namespace zantry {

const ClassRegistry& ClassRegistry::standard() {
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        r.add(DomainList::kClass);
        r.add(CGenericData::kClass);
        r.add(CGenericDataRow::kClass);
        r.add(CGenericHeadings::kClass);
        r.add(CGenericTableData::kClass);
        return r;
    }();
    return registry;
}

}  // namespace zantry

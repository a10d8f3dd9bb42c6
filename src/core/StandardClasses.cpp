/*
 * Builds the one registry that project archives use to match stored class names to classes.
 */
#include "core/DomainList.h"
#include "core/GenericCell.h"
#include "core/GenericHeadings.h"
#include "core/GenericRow.h"
#include "core/GenericTable.h"
#include "core/ObjectArchive.h"

namespace zantry {

const ClassRegistry& ClassRegistry::standard() {
    // Initialised once, even if several threads make the first call together, as background reads
    // may.
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        r.add(DomainList::kClass);
        r.add(GenericCell::kClass);
        r.add(GenericRow::kClass);
        r.add(GenericHeadings::kClass);
        r.add(GenericTable::kClass);
        return r;
    }();
    return registry;
}

}  // namespace zantry

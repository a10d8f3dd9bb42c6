#include "core/GenericData.h"

namespace zantry {

namespace {

std::unique_ptr<ArchiveObject> createData() {
    return std::make_unique<CGenericData>();
}

}  // namespace

const ArchiveClass CGenericData::kClass{"CGenericData", 1, true, &createData, nullptr};

void CGenericData::Store(ObjectArchive& ar) const {
    ar.WriteVariant(value_);
}

void CGenericData::Load(ObjectArchive& ar) {
    value_ = Variant();
    // A cell that fails to read is shown to the user and left empty; whatever follows in the
    // stream decides whether the rest of the load can go on.
    try {
        value_ = ar.ReadVariant();
    } catch (const ArchiveError& e) {
        ar.ReportError(e);
    }
}

}  // namespace zantry

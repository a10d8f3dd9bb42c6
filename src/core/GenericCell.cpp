#include "core/GenericCell.h"

namespace zantry {

namespace {

std::unique_ptr<ArchiveObject> createData() {
    return std::make_unique<GenericCell>();
}

}  // namespace

const ArchiveClass GenericCell::kClass{"CGenericData", 1, true, &createData, nullptr};

void GenericCell::store(ObjectArchive& ar) const {
    ar.writeVariant(value_);
}

void GenericCell::load(ObjectArchive& ar) {
    value_ = Variant();
    // A cell that fails to read is shown to the user and left empty; whatever follows in the
    // stream decides whether the rest of the load can go on.
    try {
        value_ = ar.readVariant();
    } catch (const ArchiveError& e) {
        ar.reportError(e);
    }
}

}  // namespace zantry

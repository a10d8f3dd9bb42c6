/*
 * Keeps a row's cells in a growable vector and moves them to and from an archive as a 32-bit count
 * followed by one object per cell. Reading past the end gives an empty value while writing past it
 * grows the row, so rows of one table may differ in length.
 */
#include "core/GenericDataRow.h"

namespace zantry {

namespace {

std::unique_ptr<ArchiveObject> createRow() {
    return std::make_unique<CGenericDataRow>();
}

// The smallest object record: a single tag word.
constexpr quint64 kMinObjectBytes = 2;

}  // namespace

const ArchiveClass CGenericDataRow::kClass{"CGenericDataRow", 1, true, &createRow, nullptr};

bool CGenericDataRow::SetCell(int index, const Variant& value) {
    if (index < 0) {
        return false;
    }
    // Writing index 5 to a row of two cells makes it six long, with cells 2 to 4 left empty.
    if (index >= cellCount()) {
        cells_.resize(size_t(index) + 1);
    }
    cells_[size_t(index)].setValue(value);
    return true;
}

Variant CGenericDataRow::GetCell(int index) const {
    const CGenericData* c = cell(index);
    return c ? c->value() : Variant();
}

void CGenericDataRow::appendEmptyCells(int n) {
    if (n > 0) {
        cells_.resize(cells_.size() + size_t(n));
    }
}

void CGenericDataRow::Store(ObjectArchive& ar) const {
    ar.WriteDword(quint32(cells_.size()));
    for (const CGenericData& c : cells_) {
        ar.WriteObject(&c);
    }
}

void CGenericDataRow::Load(ObjectArchive& ar) {
    cells_.clear();
    const quint32 count = ar.ReadDword();
    cells_.reserve(ar.RequireRemaining(count, kMinObjectBytes));
    for (quint32 i = 0; i < count; ++i) {
        const std::shared_ptr<ArchiveObject> obj = ar.ReadObject(&CGenericData::kClass);
        // A null object ends the load with an empty row, not a partial one.
        if (!obj) {
            cells_.clear();
            return;
        }
        const auto* data = dynamic_cast<const CGenericData*>(obj.get());
        if (!data) {
            throw ArchiveError(ArchiveErrorKind::BadClass);
        }
        // The archive may hand out the same cell again for a back-reference; each row keeps
        // its own copy.
        cells_.push_back(*data);
    }
}

}  // namespace zantry

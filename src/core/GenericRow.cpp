#include "core/GenericRow.h"

namespace zantry {

namespace {

std::unique_ptr<ArchiveObject> createRow() {
    return std::make_unique<GenericRow>();
}

// The smallest object record: a single tag word.
constexpr quint64 kMinObjectBytes = 2;

}  // namespace

const ArchiveClass GenericRow::kClass{"CGenericDataRow", 1, true, &createRow, nullptr};

bool GenericRow::setCell(int index, const Variant& value) {
    if (index < 0) {
        return false;
    }
    if (index >= cellCount()) {
        cells_.resize(size_t(index) + 1);
    }
    cells_[size_t(index)].setValue(value);
    return true;
}

Variant GenericRow::getCell(int index) const {
    const GenericCell* c = cell(index);
    return c ? c->value() : Variant();
}

void GenericRow::appendEmptyCells(int n) {
    if (n > 0) {
        cells_.resize(cells_.size() + size_t(n));
    }
}

void GenericRow::store(ObjectArchive& ar) const {
    ar.writeDword(quint32(cells_.size()));
    for (const GenericCell& c : cells_) {
        ar.writeObject(&c);
    }
}

void GenericRow::load(ObjectArchive& ar) {
    cells_.clear();
    const quint32 count = ar.readDword();
    cells_.reserve(ar.requireRemaining(count, kMinObjectBytes));
    for (quint32 i = 0; i < count; ++i) {
        bool reference = false;
        const std::shared_ptr<ArchiveObject> obj = ar.readObject(&GenericCell::kClass, &reference);
        // The program writes every cell once. A file of two-byte references to one cell would
        // otherwise claim a copy per reference: megabytes of file, gigabytes of memory.
        if (reference) {
            throw ArchiveError(ArchiveErrorKind::BadIndex);
        }
        if (!obj) {
            cells_.clear();
            return;
        }
        const auto* data = dynamic_cast<const GenericCell*>(obj.get());
        if (!data) {
            throw ArchiveError(ArchiveErrorKind::BadClass);
        }
        cells_.push_back(*data);
    }
}

}  // namespace zantry

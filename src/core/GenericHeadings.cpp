#include "core/GenericHeadings.h"

namespace zantry {

namespace {

std::unique_ptr<ArchiveObject> createHeadings() {
    return std::make_unique<CGenericHeadings>();
}

// The shortest archived string is an 8-bit one of length 0: a single byte.
constexpr quint64 kMinStringBytes = 1;

}  // namespace

const ArchiveClass CGenericHeadings::kClass{"CGenericHeadings", 1, true, &createHeadings, nullptr};

void CGenericHeadings::Store(ObjectArchive& ar) const {
    ar.WriteCount(quint64(names_.size()));
    for (const QString& name : names_) {
        ar.WriteString(name);
    }
}

void CGenericHeadings::Load(ObjectArchive& ar) {
    names_.clear();
    const quint64 count = ar.ReadCount();
    names_.reserve(qsizetype(ar.RequireRemaining(count, kMinStringBytes)));
    for (quint64 i = 0; i < count; ++i) {
        names_.append(ar.ReadString());
    }
}

}  // namespace zantry

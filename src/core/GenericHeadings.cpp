#include "core/GenericHeadings.h"

namespace zantry {

namespace {

std::unique_ptr<ArchiveObject> createHeadings() {
    return std::make_unique<GenericHeadings>();
}

// The shortest archived string is an 8-bit one of length 0: a single byte.
constexpr quint64 kMinStringBytes = 1;

}  // namespace

const ArchiveClass GenericHeadings::kClass{"CGenericHeadings", 1, true, &createHeadings, nullptr};

void GenericHeadings::store(ObjectArchive& ar) const {
    ar.writeCount(quint64(names_.size()));
    for (const QString& name : names_) {
        ar.writeString(name);
    }
}

void GenericHeadings::load(ObjectArchive& ar) {
    names_.clear();
    const quint64 count = ar.readCount();
    names_.reserve(qsizetype(ar.requireRemaining(count, kMinStringBytes)));
    for (quint64 i = 0; i < count; ++i) {
        names_.append(ar.readString());
    }
}

}  // namespace zantry

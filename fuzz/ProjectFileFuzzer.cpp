/*
 * Round-trips fuzzer input through project serialization: the bytes load into one document, that
 * document is stored, and the result loads into a second one for comparison. Input the first load
 * rejects ends the run normally, but saved bytes that fail to load, or that differ in what is
 * compared, abort it.
 */
#include <QBuffer>

#include <new>

#include "FuzzInput.h"
#include "core/DomainList.h"
#include "core/ObjectArchive.h"
#include "project/ProjectDocument.h"

using namespace zantry;

namespace {

QByteArray store(ProjectDocument& doc) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    ObjectArchive ar(out, ObjectArchive::Storing);
    doc.serialize(ar);
    // The archive is still alive when the return value is formed, so its output is flushed here
    // rather than left to its destructor.
    ar.flush();
    return bytes;
}

bool load(ProjectDocument& doc, QByteArray bytes) {
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    try {
        ObjectArchive ar(in, ObjectArchive::Loading);
        doc.serialize(ar);
        return true;
    } catch (const ArchiveError&) {
    } catch (const std::bad_alloc&) {
    }
    // Only these two exceptions count as rejected input; another type would escape and end the
    // run.
    return false;
}

}  // namespace

// A project that opens is saved again, and the saved bytes open to the same project.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ProjectDocument doc;
    if (!load(doc, fuzz::bytesOf(data, size))) {
        return 0;
    }
    const QByteArray saved = store(doc);
    ProjectDocument back;
    // Equal list counts are established first, so the index i used below is valid in both
    // documents.
    if (!load(back, saved) || back.listCount() != doc.listCount() ||
        back.sourceDataPath() != doc.sourceDataPath()) {
        std::abort();
    }
    for (int i = 0; i < doc.listCount(); ++i) {
        const DomainList& a = *doc.list(i);
        const DomainList& b = *back.list(i);
        if (a.count() != b.count()) {
            std::abort();
        }
        EntryBuffer ea;
        EntryBuffer eb;
        for (qsizetype j = 0; j < a.count(); ++j) {
            if (a.at(j, ea) != b.at(j, eb)) {
                std::abort();
            }
        }
    }
    return 0;
}

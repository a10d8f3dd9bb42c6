#include "project/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>

#include "core/ObjectArchive.h"
#include "core/SafeSave.h"
#include "project/ProjectDocument.h"

namespace zantry {

namespace {

// Project files run to hundreds of megabytes: they are read and written in large blocks.
constexpr int kProjectBuffer = 1 << 20;

// A list record read for its size: the count, then each entry passed over.
class CountedList : public ArchiveObject {
public:
    // Named as a list, and taken wherever one is asked for.
    static const ArchiveClass kClass;
    const ArchiveClass& archiveClass() const override { return kClass; }
    void store(ObjectArchive&) const override { throw ArchiveError(ArchiveErrorKind::Generic); }
    void load(ObjectArchive& ar) override {
        const quint64 n = ar.readCount();
        ar.requireRemaining(n, 1);
        // The usual record is handed out of the read buffer as it stands and costs no copy.
        QByteArrayView utf16le;
        QString text;
        for (quint64 k = 0; k < n; ++k) {
            ar.readStringBytes(utf16le, text);
        }
        size = qsizetype(n);
    }

    qsizetype size = 0;
};

std::unique_ptr<ArchiveObject> createCountedList() {
    return std::make_unique<CountedList>();
}

const ArchiveClass CountedList::kClass{DomainList::kClass.name, DomainList::kClass.schema,
                                       DomainList::kClass.versionable, &createCountedList,
                                       &DomainList::kClass};

// Lists are the only objects of a project body, so a reader that knows no other class fails on
// any other record just as the standard one does.
const ClassRegistry& countingRegistry() {
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        r.add(CountedList::kClass);
        return r;
    }();
    return registry;
}

QString archiveFailureText(const ArchiveError& e) {
    return e.kind() == ArchiveErrorKind::Device || e.kind() == ArchiveErrorKind::Generic
               ? translated(kFailedToOpenDocument)
               : translated(kUnexpectedFileFormat);
}

}  // namespace

QString readProjectContents(QIODevice& device, ProjectContents& contents) {
    try {
        ObjectArchive ar(device, ObjectArchive::Loading, ClassRegistry::standard(), kProjectBuffer);
        contents = ProjectDocument::readContents(ar);
    } catch (const ArchiveError& e) {
        contents = {};
        return archiveFailureText(e);
    } catch (const std::bad_alloc&) {
        contents = {};
        return translated(kFailedToOpenDocument);
    }
    return {};
}

QString readProjectListRecords(ObjectArchive& ar,
                               const std::function<void(ArchiveObject* list)>& take) {
    const auto count = qint16(ar.readWord());
    // A few bytes per null record could otherwise claim thousands of tabs.
    if (count > ProjectDocument::kMaxListCount) {
        throw ArchiveError(ArchiveErrorKind::BadIndex);
    }
    std::vector<const ArchiveObject*> seen;
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<ArchiveObject> obj = ar.readObject(&DomainList::kClass);
        if (!obj) {
            // A null record in place of a list is never written; read it as an empty list so
            // that the tabs stay in step with the count.
            take(nullptr);
            continue;
        }
        // The program writes every list once. A second reference to one would make two tabs
        // share it, and copying it for each of thousands of references could exhaust memory.
        if (std::find(seen.begin(), seen.end(), obj.get()) != seen.end()) {
            throw ArchiveError(ArchiveErrorKind::BadIndex);
        }
        seen.push_back(obj.get());
        take(obj.get());
    }
    try {
        return ar.readString();
    } catch (const ArchiveError& e) {
        if (e.kind() == ArchiveErrorKind::Device) {
            throw;
        }
        // Files without the trailing path (or with a broken one) still open.
        return {};
    }
}

QString readProjectSummary(const QString& path, ProjectSummary& summary) {
    summary = {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return fileOpenErrorText(path, false);
    }
    try {
        ObjectArchive ar(file, ObjectArchive::Loading, countingRegistry(), kProjectBuffer);
        summary.sourceDataPath = readProjectListRecords(ar, [&](ArchiveObject* list) {
            summary.listSizes.push_back(list ? static_cast<CountedList*>(list)->size : 0);
        });
    } catch (const ArchiveError& e) {
        summary = {};
        return archiveFailureText(e);
    } catch (const std::bad_alloc&) {
        summary = {};
        return translated(kFailedToOpenDocument);
    }
    return {};
}

void installProjectContents(ProjectDocument& doc, ProjectContents contents, const QString& path) {
    doc.removeAllLists();
    doc.adopt(std::move(contents));
    doc.setPathName(path);
    doc.setModified(false);
}

QString openProjectFile(ProjectDocument& doc, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const QString error = fileOpenErrorText(path, false);
        doc.onNewDocument();
        return error;
    }
    ProjectContents contents;
    const QString error = readProjectContents(file, contents);
    if (!error.isEmpty()) {
        doc.onNewDocument();
        return error;
    }
    installProjectContents(doc, std::move(contents), path);
    return {};
}

QString saveProjectFile(ProjectDocument& doc, const QString& path) {
    SafeSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return fileOpenErrorText(path, true);
    }
    try {
        ObjectArchive ar(file, ObjectArchive::Storing, ClassRegistry::standard(), kProjectBuffer);
        doc.serialize(ar);
        ar.flush();
    } catch (const ArchiveError&) {
        file.cancelWriting();
        return translated(kFailedToSaveDocument);
    }
    if (!commitSafely(file)) {
        return translated(kFailedToSaveDocument);
    }
    doc.setPathName(path);
    doc.setModified(false);
    return {};
}

}  // namespace zantry

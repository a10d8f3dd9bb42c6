#include "project/ProjectDocument.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

#include "core/ObjectArchive.h"
#include "core/TextRules.h"
#include "project/ProjectFile.h"

namespace zantry {

int ProjectDocument::addList() {
    lists_.push_back(std::make_unique<DomainList>());
    return listCount();
}

int ProjectDocument::appendList(DomainList list) {
    lists_.push_back(std::make_unique<DomainList>(std::move(list)));
    return listCount();
}

bool ProjectDocument::removeList(int index) {
    if (index < 0 || index >= listCount()) {
        return false;
    }
    lists_.erase(lists_.begin() + index);
    return true;
}

void ProjectDocument::removeAllLists() {
    while (!lists_.empty()) {
        lists_.pop_back();
    }
    sourceDataPath_.clear();
}

DomainList* ProjectDocument::list(int index) {
    return index >= 0 && index < listCount() ? lists_[size_t(index)].get() : nullptr;
}

const DomainList* ProjectDocument::list(int index) const {
    return index >= 0 && index < listCount() ? lists_[size_t(index)].get() : nullptr;
}

int ProjectDocument::findInList(int listIndex, QStringView text, int& position) const {
    const DomainList* l = list(listIndex);
    if (!l) {
        return -1;
    }
    const int count = int(l->count());
    if (position >= count || position < 0) {
        position = 0;
    }
    const int start = position;
    EntryBuffer buffer;
    for (int j = start; j < count; ++j) {
        ++position;
        if (text::containsIgnoreCase(l->at(j, buffer), text)) {
            return j;
        }
    }
    position = 0;
    for (int i = 0; i < start; ++i) {
        ++position;
        if (text::containsIgnoreCase(l->at(i, buffer), text)) {
            return i;
        }
    }
    return -1;
}

void ProjectDocument::setPathName(const QString& path) {
    pathName_ = path;
    title_ = path.isEmpty() ? translated(kDefaultTitle) : QFileInfo(path).fileName();
}

void ProjectDocument::postCommand(CommandId command) const {
    if (poster_) {
        poster_(command);
    }
}

void ProjectDocument::onNewDocument() {
    removeAllLists();
    currentList_ = -1;
    setPathName(QString());
    modified_ = false;
    postCommand(CommandId::EnsureList);
}

void ProjectDocument::serialize(ObjectArchive& ar) {
    if (ar.isStoring()) {
        store(ar);
    } else {
        load(ar);
    }
}

void ProjectDocument::store(ObjectArchive& ar) const {
    // The count is a word on disk, read back signed: more lists than that holds would come back
    // as none at all.
    if (lists_.size() > size_t(std::numeric_limits<qint16>::max())) {
        throw ArchiveError(ArchiveErrorKind::Generic);
    }
    ar.writeWord(quint16(lists_.size()));
    for (const auto& l : lists_) {
        ar.writeObject(l.get());
    }
    ar.writeString(sourceDataPath_);
}

void ProjectDocument::load(ObjectArchive& ar) {
    removeAllLists();
    adopt(readContents(ar));
}

ProjectContents ProjectDocument::readContents(ObjectArchive& ar) {
    ProjectContents contents;
    contents.sourceDataPath = readProjectListRecords(ar, [&](ArchiveObject* list) {
        contents.lists.push_back(
            list ? std::make_unique<DomainList>(std::move(*static_cast<DomainList*>(list)))
                 : std::make_unique<DomainList>());
    });
    return contents;
}

void ProjectDocument::adopt(ProjectContents contents) {
    lists_ = std::move(contents.lists);
    sourceDataPath_ = std::move(contents.sourceDataPath);
    postCommand(CommandId::RebuildTabs);
}

}  // namespace zantry

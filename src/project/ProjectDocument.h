#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <vector>

#include "commands/CommandId.h"
#include "core/DomainList.h"
#include "core/Translation.h"
#include "words/Dictionary.h"

namespace zantry {

class ObjectArchive;

// What a project file holds, read apart from the document so that the document is replaced only
// by a read that succeeded.
struct ProjectContents {
    std::vector<std::unique_ptr<DomainList>> lists;
    QString sourceDataPath;
};

// The one project document: its domain lists in tab order, the current list, and the path of
// the last imported source file.
class ProjectDocument {
public:
    static constexpr const char* kDefaultTitle = ZANTRY_TR_NOOP("Untitled");
    // The open-list limit: the window refuses to add a list beyond it, so no project the program
    // writes holds more, and a file that claims more is not one of ours.
    static constexpr int kMaxListCount = 91;

    ProjectDocument() = default;
    ProjectDocument(const ProjectDocument&) = delete;
    ProjectDocument& operator=(const ProjectDocument&) = delete;

    // Appends an empty list; returns the new list count.
    int addList();
    bool removeList(int index);
    // Deletes every list and forgets the source path.
    void removeAllLists();

    int listCount() const { return int(lists_.size()); }
    DomainList* list(int index);
    const DomainList* list(int index) const;
    // Appends a list that the caller built (output of an operation); returns the new count.
    int appendList(DomainList list);

    // Finds the next entry holding `text` (ignoring case), starting at `position` and wrapping
    // around; `position` moves past the hit so that repeating the call finds the next one.
    int findInList(int listIndex, QStringView text, int& position) const;

    int currentList() const { return currentList_; }
    void setCurrentList(int index) { currentList_ = index; }

    const QString& sourceDataPath() const { return sourceDataPath_; }
    void setSourceDataPath(const QString& path) { sourceDataPath_ = path; }

    bool isModified() const { return modified_; }
    void setModified(bool modified = true) { modified_ = modified; }

    const QString& pathName() const { return pathName_; }
    void setPathName(const QString& path);
    const QString& title() const { return title_; }

    // Writes or reads the project body. Reading replaces every list and the source path.
    void serialize(ObjectArchive& ar);
    // Reads a project body without touching any document; throws the archive's errors.
    static ProjectContents readContents(ObjectArchive& ar);
    // Replaces every list and the source path with what was read, and posts RebuildTabs.
    void adopt(ProjectContents contents);

    // The word lists of the splitter; filled from the settings, never saved with the project.
    Dictionary& dictionary() { return dictionary_; }
    const Dictionary& dictionary() const { return dictionary_; }

    // Where posted commands go; the command layer installs itself here. They run after the
    // current operation ends.
    void setCommandPoster(std::function<void(CommandId)> poster) { poster_ = std::move(poster); }
    void postCommand(CommandId command) const;

    // The reset of a new project: no lists, no path, "Untitled", unmodified; posts EnsureList.
    void onNewDocument();

private:
    void store(ObjectArchive& ar) const;
    void load(ObjectArchive& ar);

    std::vector<std::unique_ptr<DomainList>> lists_;
    int currentList_ = -1;
    QString sourceDataPath_;
    bool modified_ = false;
    QString pathName_;
    QString title_ = translated(kDefaultTitle);
    std::function<void(CommandId)> poster_;
    Dictionary dictionary_;
};

}  // namespace zantry

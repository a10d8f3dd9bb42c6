#pragma once

#include <QObject>
#include <QString>

#include <deque>
#include <memory>

#include "app/FontSetting.h"
#include "commands/CommandId.h"
#include "commands/TabModel.h"
#include "core/OutputTexts.h"

namespace zantry {

class CommandRegistry;
class ProjectDocument;
class DomainList;
class Interaction;
class ListViewState;
class ProgressFactory;
class SettingsStore;
class StatusPanes;

// Messages of the command layer, shown as they stand.
inline constexpr const char16_t* kTooManyLists =
    u"You have too many open lists. Please remove some.";
inline constexpr const char16_t* kRemoveListQuestion = u"Remove current list and it's contents?";
inline constexpr const char16_t* kDeleteAllQuestion =
    u"This will delete all entries from the current list. It can't be undone.\n\nAre you sure?";

// The section of the table font, shared by the font command and the list views that show it.
inline constexpr const char16_t* kTableFontSection = u"Domain Table Font";

// Where every command meets the project: the active list, the tabs kept in step with the lists,
// the three import and output switches, where run output goes, the status counts and which
// command is enabled. The main window owns one; the views and the actions follow its signals.
class CommandLayer : public QObject {
    Q_OBJECT
public:
    struct Seams {
        Interaction& interaction;
        ProgressFactory& progress;
        ListViewState& views;
        StatusPanes& status;
    };

    CommandLayer(ProjectDocument& doc, SettingsStore& settings, Seams seams);
    ~CommandLayer() override;

    // The views are made after the layer, as they show what it holds; until they are given
    // here, the layer answers as if no list had a view.
    void setViewState(ListViewState& views) { views_ = &views; }
    ProjectDocument& document() { return doc_; }
    SettingsStore& settings() { return settings_; }
    Interaction& interaction() { return seams_.interaction; }
    ProgressFactory& progressFactory() { return seams_.progress; }
    // The folder for the program's own files: the one the settings name, unless overridden.
    QString dataDirectory() const;
    void setDataDirectoryOverride(const QString& dir) { dataDirectoryOverride_ = dir; }
    const TabModel& tabs() const { return tabs_; }

    // The switches, read from settings when the layer is made and written by writeSettings().
    bool newListOnRun() const { return newListOnRun_; }
    bool allowIdn() const { return allowIdn_; }
    bool allowWords() const { return allowWords_; }
    void setNewListOnRun(bool on);
    // Sets both recognition switches, keeping "words on implies IDN on"; reading the settings
    // and the CLI's options both go through it.
    void setRecognition(bool allowWords, bool allowIdn);
    void toggleNewListOnRun();
    void toggleAllowWords();
    void toggleAllowIdn();
    void readSettings();
    void writeSettings();

    // State other features own that decides enabling and check marks.
    void setDictionaryPaneShown(bool shown);
    void setShowingAcronyms(bool acronyms);

    // Registers the handlers of the commands this layer carries out.
    void registerHandlers(CommandRegistry& registry);
    // Runs a command of this layer; returns false for ids it does not carry out. Commands the
    // document posted while it ran are carried out afterwards.
    bool execute(CommandId id);
    // The command table's enabling and check rules, as far as the layer can tell them.
    bool isEnabled(CommandId id) const;
    bool isChecked(CommandId id) const;

    // Commands posted by the document run after the current operation: queued here, carried
    // out by runPosted() (execute() calls it; the window calls it from its event loop).
    void post(CommandId id);
    void runPosted();

    // The active list and its index, or nullptr / -1.
    DomainList* activeList();
    int activeIndex() const;
    void selectTab(int index);

    void ensureList();
    void rebuildTabs();
    void addNewList();
    // Shows the too-many-lists message and returns false when no list may be added.
    bool checkOpenListLimit();
    // Before a run that produces a list: the limit (when output goes to a new list), then
    // EnsureList. False when the run must not start.
    bool beginRun();
    // Puts a run's result into a new list or back into the source list.
    void placeOutput(int sourceIndex, DomainList result);
    void updateStatusCounts();
    // Leaves a note in the status bar's message area.
    void showStatusNote(const QString& text);
    // Says that entries of a list were removed, reordered or replaced, so that a selection kept
    // by row numbers would now name other entries.
    void noteEntriesMoved(int listIndex);
    // Tells the views to redraw from the document.
    void refreshViews();

    // The list commands.
    void cloneList();
    void lowercase();
    void removeSpaces();
    void removeHyphens();
    void spacesToHyphens();
    void removeDuplicates();
    void deleteAll();
    void deleteSelected();
    void removeCurrentList();
    void setupTableFont();
    void openDropListsHelp();

Q_SIGNALS:
    // Tabs were added, removed or renamed: rebuild them from tabs().names().
    void tabsChanged();
    void currentTabChanged(int index);
    // Lists changed: redraw the views from the document.
    void viewsChanged();
    void tableFontChanged(const FontSetting& font);
    // Entries of a list were removed, reordered or replaced: its rows name other entries now.
    void entriesMoved(int listIndex);
    // A switch or a pane state that decides enabling or check marks changed.
    void switchesChanged();

private:
    bool hasEntries() const;
    void changed(bool countsChanged);

    ProjectDocument& doc_;
    SettingsStore& settings_;
    Seams seams_;
    ListViewState* views_;
    TabModel tabs_;
    std::deque<CommandId> posted_;
    bool runningPosted_ = false;
    QString dataDirectoryOverride_;
    bool newListOnRun_ = true;
    bool allowIdn_ = true;
    bool allowWords_ = false;
    bool dictionaryPaneShown_ = false;
    bool showingAcronyms_ = false;
};

}  // namespace zantry

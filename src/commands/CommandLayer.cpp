/*
 * Carries out the list commands and keeps the document, the tabs, the switches and the status
 * panes in step. execute looks an id up in kOwnCommands, calls its member and then runs the posted
 * commands, so what was posted during a command waits for its end. Tabs and document lists are
 * matched by index, so code that adds or removes one must do the same to the other. Runs that
 * produce a list are prepared by beginRun, and placeOutput stores a result. Signals tell the views
 * what to read again.
 */
#include "commands/CommandLayer.h"

#include <QSet>

#include "app/DataDirectory.h"
#include "app/FontSettingStore.h"
#include "app/Interaction.h"
#include "app/OpenUrl.h"
#include "app/Progress.h"
#include "app/Setting.h"
#include "app/SettingsStore.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandTable.h"
#include "commands/ListEditing.h"
#include "commands/ListViewState.h"
#include "commands/StatusPanes.h"
#include "project/ProjectDocument.h"

namespace zantry {

namespace {

// The last value is the one used when the store has no entry. Changing a key text would leave
// choices already saved under the old one unread.
constexpr Setting<bool> kNewListOnRunSetting{kSettingsSection, u"Create New List On Run", true};
constexpr Setting<bool> kAllowIdnSetting{kSettingsSection, u"Allow IDN Names", true};
constexpr Setting<bool> kAllowWordsSetting{kSettingsSection, u"Import Normal Words", false};
// A page that explains published drop lists of expiring domains.
const QString kDropListsPage = QStringLiteral("https://en.wikipedia.org/wiki/Domain_drop_catching");
// Ten entries are deleted without a question; from eleven on the user is asked.
constexpr int kDeleteAllAsksAbove = 10;

// The commands the layer carries out and the member that does each.
struct OwnCommand {
    CommandId id;
    void (CommandLayer::*run)();
};
// Both registerHandlers and execute go by this table, so a command added here is registered and
// can be run. The last two are meant for the queue.
constexpr OwnCommand kOwnCommands[] = {
    {CommandId::NewListOnRun, &CommandLayer::toggleNewListOnRun},
    {CommandId::AllowWords, &CommandLayer::toggleAllowWords},
    {CommandId::AllowIdn, &CommandLayer::toggleAllowIdn},
    {CommandId::DuplicateList, &CommandLayer::cloneList},
    {CommandId::Lowercase, &CommandLayer::lowercase},
    {CommandId::RemoveSpaces, &CommandLayer::removeSpaces},
    {CommandId::RemoveHyphens, &CommandLayer::removeHyphens},
    {CommandId::SpacesToHyphens, &CommandLayer::spacesToHyphens},
    {CommandId::RemoveDuplicates, &CommandLayer::removeDuplicates},
    {CommandId::DeleteAll, &CommandLayer::deleteAll},
    {CommandId::DeleteSelected, &CommandLayer::deleteSelected},
    {CommandId::RemoveList, &CommandLayer::removeCurrentList},
    {CommandId::TableFont, &CommandLayer::setupTableFont},
    {CommandId::DropListsHelp, &CommandLayer::openDropListsHelp},
    {CommandId::EnsureList, &CommandLayer::ensureList},
    {CommandId::RebuildTabs, &CommandLayer::rebuildTabs},
};

}  // namespace

CommandLayer::CommandLayer(ProjectDocument& doc, SettingsStore& settings, Seams seams)
    : doc_(doc), settings_(settings), seams_(seams), views_(&seams.views) {
    // The poster only queues. Running the command at once could rebuild the tabs in the middle of
    // the document operation that asked for it.
    doc_.setCommandPoster([this](CommandId id) { post(id); });
    seams_.status.setTotalText(QStringLiteral("Total: NA"));
    seams_.status.setSelectedText(QStringLiteral("Selected: NA"));
    // Nothing can be connected to this object yet, so the signal sent from here reaches nobody;
    // listeners have to read the switches themselves when they connect.
    readSettings();
}

CommandLayer::~CommandLayer() {
    // The poster holds a pointer to this layer, so the document must lose it before the layer is
    // gone.
    doc_.setCommandPoster({});
}

void CommandLayer::readSettings() {
    newListOnRun_ = kNewListOnRunSetting.get(settings_);
    // A store written by hand can hold words on and IDNs off; read it as the CLI does.
    setRecognition(kAllowWordsSetting.get(settings_), kAllowIdnSetting.get(settings_));
}

// The setters change only the members; a switch reaches the store when this is called.
void CommandLayer::writeSettings() {
    kNewListOnRunSetting.set(settings_, newListOnRun_);
    kAllowIdnSetting.set(settings_, allowIdn_);
    kAllowWordsSetting.set(settings_, allowWords_);
}

QString CommandLayer::dataDirectory() const {
    return dataDirectoryOverride_.isEmpty() ? getDataDirectory(settings_) : dataDirectoryOverride_;
}

void CommandLayer::setNewListOnRun(bool on) {
    newListOnRun_ = on;
    Q_EMIT switchesChanged();
}

// Keeps the rule that words on means IDNs on: (true, false) is stored as both on. The two toggles
// keep it as well.
void CommandLayer::setRecognition(bool allowWords, bool allowIdn) {
    allowWords_ = allowWords;
    allowIdn_ = allowIdn || allowWords;
    Q_EMIT switchesChanged();
}

void CommandLayer::setDictionaryPaneShown(bool shown) {
    dictionaryPaneShown_ = shown;
    Q_EMIT switchesChanged();
}

void CommandLayer::setShowingAcronyms(bool acronyms) {
    showingAcronyms_ = acronyms;
    Q_EMIT switchesChanged();
}

void CommandLayer::toggleNewListOnRun() {
    setNewListOnRun(!newListOnRun_);
}

// Switching words off does not bring back the earlier IDN switch: from IDNs off, turning words on
// and off again leaves IDNs on.
void CommandLayer::toggleAllowWords() {
    allowWords_ = !allowWords_;
    // Accepting plain words means accepting every name, international ones included.
    if (allowWords_) {
        allowIdn_ = true;
    }
    Q_EMIT switchesChanged();
}

void CommandLayer::toggleAllowIdn() {
    // While words are allowed the IDN switch stays on and cannot be turned off.
    allowIdn_ = allowWords_ ? true : !allowIdn_;
    Q_EMIT switchesChanged();
}

void CommandLayer::post(CommandId id) {
    posted_.push_back(id);
}

// A nested call returns at once, because the outer loop goes on until the queue is empty and so
// picks up what was posted meanwhile. Ids other than the two below are taken off the queue and
// dropped.
void CommandLayer::runPosted() {
    if (runningPosted_) {
        return;
    }
    runningPosted_ = true;
    while (!posted_.empty()) {
        const CommandId id = posted_.front();
        posted_.pop_front();
        if (id == CommandId::EnsureList) {
            ensureList();
        } else if (id == CommandId::RebuildTabs) {
            rebuildTabs();
        }
    }
    runningPosted_ = false;
}

// Gives -1 when the document's current index points at no list, so callers need to test only for a
// negative number.
int CommandLayer::activeIndex() const {
    const int i = doc_.currentList();
    return i >= 0 && i < doc_.listCount() ? i : -1;
}

DomainList* CommandLayer::activeList() {
    return doc_.list(doc_.currentList());
}

// The index is checked against the tabs, so a new list needs its tab before it can be selected.
// The document is switched before the signal goes out, so listeners already see the new list.
void CommandLayer::selectTab(int index) {
    if (index < 0 || index >= tabs_.count()) {
        return;
    }
    doc_.setCurrentList(index);
    Q_EMIT currentTabChanged(index);
    updateStatusCounts();
}

void CommandLayer::refreshViews() {
    Q_EMIT viewsChanged();
}

// Pass false when the number of entries stays the same, which leaves the status panes alone.
void CommandLayer::changed(bool countsChanged) {
    doc_.setModified(true);
    refreshViews();
    if (countsChanged) {
        updateStatusCounts();
    }
}

void CommandLayer::ensureList() {
    if (doc_.listCount() == 0) {
        // With no list in the document, leftover tabs would shift the match between tab and list,
        // so they go before the first list is added.
        tabs_.reset();
        Q_EMIT tabsChanged();
        addNewList();
        refreshViews();
    }
    updateStatusCounts();
}

// Names the tabs afresh from 1 in list order and makes the last list current. With no lists the
// current index becomes -1 and currentTabChanged is not sent.
void CommandLayer::rebuildTabs() {
    tabs_.reset();
    for (int i = 0; i < doc_.listCount(); ++i) {
        tabs_.append(TabModel::listName(i + 1));
    }
    Q_EMIT tabsChanged();
    doc_.setCurrentList(doc_.listCount() - 1);
    if (doc_.listCount() > 0) {
        Q_EMIT currentTabChanged(doc_.currentList());
    }
    refreshViews();
    updateStatusCounts();
}

// Tab and list are both added before tabsChanged, so a listener finds as many of one as before in
// relation to the other. The new list ends up active, which cloneList and placeOutput rely on.
void CommandLayer::addNewList() {
    tabs_.addNamed();
    doc_.addList();
    Q_EMIT tabsChanged();
    selectTab(doc_.listCount() - 1);
}

bool CommandLayer::checkOpenListLimit() {
    if (tabs_.count() >= ProjectDocument::kMaxListCount) {
        seams_.interaction.showMessage(QString::fromUtf16(kTooManyLists));
        return false;
    }
    return true;
}

// The limit is tested before the work starts, since placeOutput will need room for one more list.
// When results replace their source no room is needed.
bool CommandLayer::beginRun() {
    if (newListOnRun_ && !checkOpenListLimit()) {
        return false;
    }
    ensureList();
    return true;
}

// An empty result adds no list in new-list mode, but in place it empties the source. The source is
// found by index, and if that list no longer exists the result is dropped.
void CommandLayer::placeOutput(int sourceIndex, DomainList result) {
    if (newListOnRun_) {
        if (result.isEmpty()) {
            seams_.interaction.showMessage(QString::fromUtf16(kOutputIsEmpty));
        } else {
            addNewList();
            *activeList() = std::move(result);
            doc_.setModified(true);
        }
    } else if (DomainList* source = doc_.list(sourceIndex)) {
        *source = std::move(result);
        doc_.setModified(true);
        // Row numbers held for the replaced list no longer point at the same entries.
        noteEntriesMoved(sourceIndex);
    }
    refreshViews();
    updateStatusCounts();
}

void CommandLayer::showStatusNote(const QString& text) {
    seams_.status.showNote(text);
}

void CommandLayer::noteEntriesMoved(int listIndex) {
    Q_EMIT entriesMoved(listIndex);
}

void CommandLayer::updateStatusCounts() {
    const int index = activeIndex();
    // With no active list the panes keep their last texts, as does the selected count when the
    // list has no view.
    if (index < 0) {
        return;
    }
    seams_.status.setTotalText(QStringLiteral("Total: %1").arg(doc_.list(index)->count()));
    if (views_->hasView(index)) {
        seams_.status.setSelectedText(
            QStringLiteral("Selected: %1").arg(views_->selectedCount(index)));
    }
}

bool CommandLayer::hasEntries() const {
    const int index = activeIndex();
    if (index < 0) {
        return false;
    }
    // A view's row count takes precedence over the list, so a view showing no rows counts as empty
    // even if its list has entries.
    if (views_->hasView(index)) {
        return views_->viewRowCount(index) > 0;
    }
    return !doc_.list(index)->isEmpty();
}

bool CommandLayer::isEnabled(CommandId id) const {
    switch (commandInfo(id).enable) {
        case EnableRule::Always:
            return true;
        case EnableRule::HasEntries:
            return hasEntries();
        case EnableRule::HasSelection: {
            const int index = activeIndex();
            return index >= 0 && views_->selectedCount(index) > 0;
        }
        case EnableRule::MoreThanOneList:
            return doc_.listCount() > 1;
        case EnableRule::DictionaryPaneShown:
            return dictionaryPaneShown_;
        // These rules are not decided by this layer, so it answers false for them.
        case EnableRule::ListView:
        case EnableRule::ListControl:
        case EnableRule::Posted:
            return false;
    }
    return false;
}

bool CommandLayer::isChecked(CommandId id) const {
    switch (commandInfo(id).check) {
        case CheckRule::None:
            return false;
        case CheckRule::NewListOnRun:
            return newListOnRun_;
        case CheckRule::AllowWords:
            return allowWords_;
        case CheckRule::AllowIdn:
            return allowIdn_;
        case CheckRule::DictionaryPaneShown:
            return dictionaryPaneShown_;
        case CheckRule::ShowingAcronyms:
            return showingAcronyms_;
        // The layer holds no state for these checks and reports them as off.
        case CheckRule::ToolbarLabels:
        case CheckRule::LargeButtons:
        case CheckRule::SortDirection:
        case CheckRule::VisualTheme:
            return false;
    }
    return false;
}

void CommandLayer::registerHandlers(CommandRegistry& registry) {
    for (const OwnCommand& c : kOwnCommands) {
        // Posted commands get no handler, as they are run from the queue. The others go through
        // execute, so their handlers also empty the queue afterwards.
        if (commandInfo(c.id).enable != EnableRule::Posted) {
            registry.add(c.id, {[this, id = c.id] { execute(id); }, {}, {}});
        }
    }
}

bool CommandLayer::execute(CommandId id) {
    bool handled = false;
    for (const OwnCommand& c : kOwnCommands) {
        if (c.id == id) {
            (this->*c.run)();
            handled = true;
            break;
        }
    }
    // Runs even when the id is not in the table, so queued work is not held up by an unknown
    // command.
    runPosted();
    return handled;
}

void CommandLayer::openDropListsHelp() {
    openUrl(seams_.interaction, kDropListsPage);
}

void CommandLayer::cloneList() {
    if (!checkOpenListLimit()) {
        return;
    }
    ensureList();
    // Noted before addNewList makes the copy active. The new list goes to the end, so this index
    // still means the source.
    const int source = activeIndex();
    if (source < 0) {
        return;
    }
    addNewList();
    *activeList() = *doc_.list(source);
    changed(true);
}

// Edits the active list itself, whatever newListOnRun_ says, as do the other text edits below.
void CommandLayer::lowercase() {
    if (DomainList* list = activeList()) {
        auto progress = seams_.progress.createProgress();
        lowercaseEntries(*list, *progress);
        changed(false);
    }
}

void CommandLayer::removeSpaces() {
    if (DomainList* list = activeList()) {
        auto progress = seams_.progress.createProgress();
        removeCharacters(*list, u" ", *progress);
        changed(false);
    }
}

void CommandLayer::removeHyphens() {
    if (DomainList* list = activeList()) {
        auto progress = seams_.progress.createProgress();
        removeCharacters(*list, u"-", *progress);
        changed(false);
    }
}

void CommandLayer::spacesToHyphens() {
    if (DomainList* list = activeList()) {
        auto progress = seams_.progress.createProgress();
        // The qualifier picks the free function; the bare name would find this member, which takes
        // no arguments.
        zantry::spacesToHyphens(*list, *progress);
        changed(false);
    }
}

void CommandLayer::removeDuplicates() {
    if (DomainList* list = activeList()) {
        zantry::removeDuplicates(*list);
        // Entries after a removed one move up, so rows remembered by number are out of date.
        noteEntriesMoved(activeIndex());
        changed(true);
    }
}

void CommandLayer::deleteAll() {
    DomainList* list = activeList();
    if (!list) {
        return;
    }
    if (list->count() > kDeleteAllAsksAbove &&
        seams_.interaction.askYesNoCancel(QString::fromUtf16(kDeleteAllQuestion)) != Answer::Yes) {
        return;
    }
    list->clear();
    noteEntriesMoved(activeIndex());
    changed(true);
}

void CommandLayer::deleteSelected() {
    DomainList* list = activeList();
    if (!list) {
        return;
    }
    const QList<int> rows = views_->selectedRows(activeIndex());
    // One pass over the list rather than a removal per selected row.
    const QSet<int> doomed(rows.begin(), rows.end());
    if (!doomed.isEmpty()) {
        // Keeps the rows not in the set: with rows 1 and 3 selected out of five, rows 0, 2 and 4
        // stay in their order.
        list->keepIf([&](qsizetype i) { return !doomed.contains(int(i)); });
        noteEntriesMoved(activeIndex());
    }
    changed(true);
}

void CommandLayer::removeCurrentList() {
    // The last list cannot be removed, so at least one is left when the next index is worked out
    // below.
    if (doc_.listCount() <= 1) {
        return;
    }
    const int index = activeIndex();
    if (index < 0) {
        return;
    }
    if (hasEntries() &&
        seams_.interaction.askYesNoCancel(QString::fromUtf16(kRemoveListQuestion)) != Answer::Yes) {
        return;
    }
    tabs_.remove(index);
    doc_.removeList(index);
    Q_EMIT tabsChanged();
    // Moves to the list on the left: removing index 2 selects 1, and removing index 0 selects the
    // new 0.
    const int next = std::clamp(index - 1, 0, doc_.listCount() - 1);
    doc_.setCurrentList(next);
    Q_EMIT currentTabChanged(next);
    changed(true);
}

void CommandLayer::setupTableFont() {
    const FontSetting current = loadFontSetting(settings_, QString::fromUtf16(kTableFontSection));
    const std::optional<FontSetting> chosen = seams_.interaction.chooseFont(current);
    if (!chosen) {
        return;
    }
    // Only the font is taken from the dialog; the stored colour is kept, both in the settings and
    // in the signal.
    saveFontSetting(settings_, *chosen, QString::fromUtf16(kTableFontSection), current.color);
    FontSetting applied = *chosen;
    applied.color = current.color;
    Q_EMIT tableFontChanged(applied);
}

}  // namespace zantry

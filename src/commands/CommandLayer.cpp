#include "commands/CommandLayer.h"

#include <QSet>

#include "app/DataDirectory.h"
#include "app/FontSettingStore.h"
#include "app/Interaction.h"
#include "app/OpenUrl.h"
#include "app/SettingsStore.h"
#include "commands/CommandTable.h"
#include "commands/ListEditing.h"
#include "commands/ListViewState.h"
#include "commands/Progress.h"
#include "commands/StatusPanes.h"
#include "core/ProjectDocument.h"

namespace zantry {

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kTableFontSection = QStringLiteral("Domain Table Font");
// A page that explains published drop lists of expiring domains.
const QString kDropListsPage = QStringLiteral("https://en.wikipedia.org/wiki/Domain_drop_catching");
constexpr int kMaxTabsBeforeRefusing = 90;
constexpr int kDeleteAllAsksAbove = 10;

}  // namespace

CommandLayer::CommandLayer(ProjectDocument& doc, SettingsStore& settings, Seams seams)
    : doc_(doc), settings_(settings), seams_(seams) {
    doc_.setCommandPoster([this](int id) { post(id); });
    seams_.status.setTotalText(QStringLiteral("Total: NA"));
    seams_.status.setSelectedText(QStringLiteral("Selected: NA"));
    readSettings();
}

CommandLayer::~CommandLayer() {
    doc_.setCommandPoster({});
}

void CommandLayer::readSettings() {
    newListOnRun_ =
        settings_.getSettingInt(kSettings, QString::fromUtf16(kKeyNewListOnRun), 1) != 0;
    allowIdn_ = settings_.getSettingInt(kSettings, QString::fromUtf16(kKeyAllowIdn), 1) != 0;
    allowWords_ = settings_.getSettingInt(kSettings, QString::fromUtf16(kKeyAllowWords), 0) != 0;
}

void CommandLayer::writeSettings() {
    settings_.writeSettingInt(kSettings, QString::fromUtf16(kKeyNewListOnRun), newListOnRun_);
    settings_.writeSettingInt(kSettings, QString::fromUtf16(kKeyAllowIdn), allowIdn_);
    settings_.writeSettingInt(kSettings, QString::fromUtf16(kKeyAllowWords), allowWords_);
}

QString CommandLayer::dataDirectory() const {
    return dataDirectoryOverride_.isEmpty() ? getDataDirectory(settings_) : dataDirectoryOverride_;
}

void CommandLayer::setRecognition(bool allowWords, bool allowIdn) {
    allowWords_ = allowWords;
    allowIdn_ = allowIdn || allowWords;
}

void CommandLayer::toggleNewListOnRun() {
    newListOnRun_ = !newListOnRun_;
}

void CommandLayer::toggleAllowWords() {
    allowWords_ = !allowWords_;
    // Accepting plain words means accepting every name, international ones included.
    if (allowWords_) {
        allowIdn_ = true;
    }
}

void CommandLayer::toggleAllowIdn() {
    allowIdn_ = allowWords_ ? true : !allowIdn_;
}

void CommandLayer::post(int id) {
    posted_.push_back(id);
}

void CommandLayer::runPosted() {
    if (runningPosted_) {
        return;
    }
    runningPosted_ = true;
    while (!posted_.empty()) {
        const int id = posted_.front();
        posted_.pop_front();
        if (id == cmd::kEnsureList) {
            ensureList();
        } else if (id == cmd::kRebuildTabs) {
            rebuildTabs();
        }
    }
    runningPosted_ = false;
}

int CommandLayer::activeIndex() const {
    const int i = doc_.currentList();
    return i >= 0 && i < doc_.listCount() ? i : -1;
}

DomainList* CommandLayer::activeList() {
    return doc_.list(doc_.currentList());
}

void CommandLayer::selectTab(int index) {
    if (index < 0 || index >= tabs_.count()) {
        return;
    }
    doc_.setCurrentList(index);
    if (listener_) {
        listener_->currentTabChanged(index);
    }
    updateStatusCounts();
}

void CommandLayer::refreshViews() {
    if (listener_) {
        listener_->viewsChanged();
    }
}

void CommandLayer::changed(bool countsChanged) {
    doc_.setModified(true);
    refreshViews();
    if (countsChanged) {
        updateStatusCounts();
    }
}

void CommandLayer::ensureList() {
    if (doc_.listCount() == 0) {
        tabs_.reset();
        if (listener_) {
            listener_->tabsChanged();
        }
        addNewList();
        refreshViews();
    }
    updateStatusCounts();
}

void CommandLayer::rebuildTabs() {
    tabs_.reset();
    for (int i = 0; i < doc_.listCount(); ++i) {
        tabs_.append(TabModel::listName(i + 1));
    }
    if (listener_) {
        listener_->tabsChanged();
    }
    doc_.setCurrentList(doc_.listCount() - 1);
    if (listener_ && doc_.listCount() > 0) {
        listener_->currentTabChanged(doc_.currentList());
    }
    refreshViews();
    updateStatusCounts();
}

void CommandLayer::addNewList() {
    tabs_.addNamed();
    doc_.addList();
    if (listener_) {
        listener_->tabsChanged();
    }
    selectTab(doc_.listCount() - 1);
}

bool CommandLayer::checkOpenListLimit() {
    if (tabs_.count() > kMaxTabsBeforeRefusing) {
        seams_.interaction.showMessage(QString::fromUtf16(kTooManyLists));
        return false;
    }
    return true;
}

bool CommandLayer::beginRun() {
    if (newListOnRun_ && !checkOpenListLimit()) {
        return false;
    }
    ensureList();
    return true;
}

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
    }
    refreshViews();
    updateStatusCounts();
}

void CommandLayer::updateStatusCounts() {
    const int index = activeIndex();
    if (index < 0) {
        return;
    }
    seams_.status.setTotalText(QStringLiteral("Total: %1").arg(doc_.list(index)->count()));
    if (seams_.views.hasView(index)) {
        seams_.status.setSelectedText(
            QStringLiteral("Selected: %1").arg(seams_.views.selectedCount(index)));
    }
}

bool CommandLayer::hasEntries() const {
    const int index = activeIndex();
    if (index < 0) {
        return false;
    }
    if (seams_.views.hasView(index)) {
        return seams_.views.viewRowCount(index) > 0;
    }
    return !doc_.list(index)->isEmpty();
}

bool CommandLayer::isEnabled(int id) const {
    const CommandInfo* info = findCommand(id);
    if (!info) {
        return false;
    }
    switch (info->enable) {
        case EnableRule::Always:
            return true;
        case EnableRule::HasEntries:
            return hasEntries();
        case EnableRule::HasSelection: {
            const int index = activeIndex();
            return index >= 0 && seams_.views.selectedCount(index) > 0;
        }
        case EnableRule::MoreThanOneList:
            return doc_.listCount() > 1;
        case EnableRule::DictionaryPaneShown:
            return dictionaryPaneShown_;
        case EnableRule::Posted:
            return false;
    }
    return false;
}

bool CommandLayer::isChecked(int id) const {
    const CommandInfo* info = findCommand(id);
    if (!info) {
        return false;
    }
    switch (info->check) {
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
    }
    return false;
}

bool CommandLayer::execute(int id) {
    bool handled = true;
    switch (id) {
        case cmd::kNewListOnRun:
            toggleNewListOnRun();
            break;
        case cmd::kAllowWords:
            toggleAllowWords();
            break;
        case cmd::kAllowIdn:
            toggleAllowIdn();
            break;
        case cmd::kDuplicateList:
            cloneList();
            break;
        case cmd::kLowercase:
            lowercase();
            break;
        case cmd::kRemoveSpaces:
            removeSpaces();
            break;
        case cmd::kRemoveHyphens:
            removeHyphens();
            break;
        case cmd::kSpacesToHyphens:
            spacesToHyphens();
            break;
        case cmd::kRemoveDuplicates:
            removeDuplicates();
            break;
        case cmd::kDeleteAll:
            deleteAll();
            break;
        case cmd::kDeleteSelected:
            deleteSelected();
            break;
        case cmd::kRemoveList:
            removeCurrentList();
            break;
        case cmd::kTableFont:
            setupTableFont();
            break;
        case cmd::kDropListsHelp:
            openUrl(seams_.interaction, kDropListsPage);
            break;
        case cmd::kEnsureList:
            ensureList();
            break;
        case cmd::kRebuildTabs:
            rebuildTabs();
            break;
        default:
            handled = false;
    }
    runPosted();
    return handled;
}

void CommandLayer::cloneList() {
    if (!checkOpenListLimit()) {
        return;
    }
    ensureList();
    const int source = activeIndex();
    if (source < 0) {
        return;
    }
    addNewList();
    *activeList() = *doc_.list(source);
    changed(true);
}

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
        zantry::spacesToHyphens(*list, *progress);
        changed(false);
    }
}

void CommandLayer::removeDuplicates() {
    if (DomainList* list = activeList()) {
        zantry::removeDuplicates(*list);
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
    changed(true);
}

void CommandLayer::deleteSelected() {
    DomainList* list = activeList();
    if (!list) {
        return;
    }
    const QList<int> rows = seams_.views.selectedRows(activeIndex());
    // One pass over the list rather than a removal per selected row.
    const QSet<int> doomed(rows.begin(), rows.end());
    if (!doomed.isEmpty()) {
        list->keepIf([&](qsizetype i) { return !doomed.contains(int(i)); });
    }
    changed(true);
}

void CommandLayer::removeCurrentList() {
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
    if (listener_) {
        listener_->tabsChanged();
    }
    const int next = std::clamp(index - 1, 0, doc_.listCount() - 1);
    doc_.setCurrentList(next);
    if (listener_) {
        listener_->currentTabChanged(next);
    }
    changed(true);
}

void CommandLayer::setupTableFont() {
    const FontSetting current = loadFontSetting(settings_, kTableFontSection);
    const std::optional<FontSetting> chosen = seams_.interaction.chooseFont(current);
    if (!chosen) {
        return;
    }
    saveFontSetting(settings_, *chosen, kTableFontSection, current.color);
    if (listener_) {
        FontSetting applied = *chosen;
        applied.color = current.color;
        listener_->tableFontChanged(applied);
    }
}

}  // namespace zantry

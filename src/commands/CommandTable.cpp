#include "commands/CommandTable.h"

#include <QStringView>

#include <array>

namespace zantry {

namespace {

using E = EnableRule;
using C = CheckRule;

constexpr std::array kCommands{
    CommandInfo{cmd::kNew, u"&New\tCtrl+N", u"Create a new document\nNew", E::Always, C::None,
                "project"},
    CommandInfo{cmd::kOpen, u"&Open...\tCtrl+O", u"Open an existing document\nOpen", E::Always,
                C::None, "project"},
    CommandInfo{cmd::kSave, u"&Save\tCtrl+S", u"Save the active document\nSave", E::Always, C::None,
                "project"},
    CommandInfo{cmd::kSaveAs, u"Save &As...", u"Save the active document with a new name\nSave As",
                E::Always, C::None, "project"},
    CommandInfo{cmd::kExit, u"E&xit", u"Quit the application; prompts to save documents\nExit",
                E::Always, C::None, "app"},
    CommandInfo{cmd::kAddDomains, u"Add Domain List...\tCtrl+A", u"Add to domain list\nAdd",
                E::Always, C::None, "import"},
    CommandInfo{cmd::kImport, u"Import Domain List...\tCtrl+I", u"Import into domain list\nImport",
                E::Always, C::None, "import"},
    CommandInfo{cmd::kFilterSetup, u"Filter Setup...",
                u"Setup filters for the domain list\nFilters", E::Always, C::None, "filter"},
    CommandInfo{cmd::kPostFilterSetup, u"Post Filter Setup...",
                u"Setup post-filter processing\nPost Proc", E::Always, C::None, "filter"},
    CommandInfo{cmd::kRunFilter, u"Run Filter", u"Run the domain filter\nRun Filter", E::HasEntries,
                C::None, "filter"},
    CommandInfo{cmd::kRunBatchFilter, u"Run Batch Filter", u"Run the batch filter\nBatch Filter",
                E::Always, C::None, "filter"},
    CommandInfo{cmd::kSplitIntoWords, u"Split into Words", u"Split into Words\nWord Split",
                E::HasEntries, C::None, "words"},
    CommandInfo{cmd::kMisspell, u"Misspell Generator", u"Misspelling Generator\nMisspell",
                E::HasEntries, C::None, "misspell"},
    CommandInfo{cmd::kDuplicateList, u"Duplicate List", u"Make a copy of the list\nClone List",
                E::HasEntries, C::None, "commands"},
    CommandInfo{cmd::kExportList, u"Export Domain List...",
                u"Export all domain names in list\nExport", E::HasEntries, C::None, "export"},
    CommandInfo{cmd::kExportSource, u"",
                u"Export original input rows that contain the domains in list\nExport Source",
                E::HasEntries, C::None, "export"},
    CommandInfo{cmd::kNewListOnRun, u"New List on Filter Run",
                u"Output Filtered Domains to a New List\nOutput New", E::Always, C::NewListOnRun,
                "commands"},
    CommandInfo{cmd::kAllowWords, u"Allow Words",
                u"Allow regular words to be imported\nAllow Words", E::Always, C::AllowWords,
                "commands"},
    CommandInfo{cmd::kAllowIdn, u"Allow IDN", u"Allow IDNs to be imported\nAllow IDN", E::Always,
                C::AllowIdn, "commands"},
    CommandInfo{cmd::kLowercase, u"Convert to Lowercase",
                u"Convert all entries to lowercase\nLowercase", E::HasEntries, C::None, "commands"},
    CommandInfo{cmd::kRemoveSpaces, u"Remove all Spaces",
                u"Remove spaces from all entries\nRemove Spaces", E::HasEntries, C::None,
                "commands"},
    CommandInfo{cmd::kSpacesToHyphens, u"Replace Spaces with Hyphens",
                u"Replace Spaces with Hyphens\nInsert Hyphens", E::HasEntries, C::None, "commands"},
    CommandInfo{cmd::kRemoveHyphens, u"Remove Hyphens", u"Remove All Hyphens\nRemove Hyphens",
                E::HasEntries, C::None, "commands"},
    CommandInfo{cmd::kRemoveDuplicates, u"Delete Duplicate Entries",
                u"Remove all the duplicate keywords from the list\nDuplicate", E::HasEntries,
                C::None, "commands"},
    CommandInfo{cmd::kDeleteAll, u"Delete All Entries",
                u"Delete all the domain names in list\nDelete All", E::HasEntries, C::None,
                "commands"},
    CommandInfo{cmd::kDeleteSelected, u"Delete Selected Entries",
                u"Delete selected entries\nDelete", E::HasSelection, C::None, "commands"},
    CommandInfo{cmd::kRemoveList, u"Delete Full List", u"Remove the current domain list\nRemove",
                E::MoreThanOneList, C::None, "commands"},
    CommandInfo{cmd::kTableFont, u"Setup Table Font...", u"", E::Always, C::None, "commands"},
    CommandInfo{cmd::kDropListsHelp, u"Domain Drop Lists...", u"Domain drop lists\nDrop Lists",
                E::Always, C::None, "commands"},
    CommandInfo{cmd::kEditTlds, u"", u"Edit domain TLD list\nDomain TLDs", E::Always, C::None,
                "import"},
    CommandInfo{cmd::kDictionary, u"Dictionary", u"View dictionary words\nDictionary", E::Always,
                C::DictionaryPaneShown, "words"},
    // Always enabled: the check mark alone tells which list the pane shows.
    CommandInfo{cmd::kViewAcronyms, u"View Acronyms", u"View Acronym Dictionary\nView Acronyms",
                E::Always, C::ShowingAcronyms, "words"},
    CommandInfo{cmd::kFindInDictionary, u"Find in Dictionary...", u"", E::DictionaryPaneShown,
                C::None, "words"},
    CommandInfo{cmd::kCopySelectedDictionaryRows, u"", u"", E::DictionaryPaneShown, C::None,
                "words"},
    CommandInfo{cmd::kCopyAllDictionaryRows, u"", u"", E::DictionaryPaneShown, C::None, "words"},
    CommandInfo{cmd::kEditDictionary, u"Edit Dictionary...",
                u"Edit dictionary words to ignore\nQuick Edit", E::Always, C::None, "words"},
    CommandInfo{cmd::kSetupDictionaries, u"Setup Dictionaries...",
                u"Select the dictionaries to load\nDict. Setup", E::Always, C::None, "words"},
    CommandInfo{cmd::kCustomizeWordSplit, u"Customize Word Split...",
                u"Specify custom list of split phrases\nSplit Phrases", E::Always, C::None,
                "words"},
    CommandInfo{cmd::kEnsureList, u"", u"", E::Posted, C::None, "commands"},
    CommandInfo{cmd::kRebuildTabs, u"", u"", E::Posted, C::None, "commands"},
};

}  // namespace

std::span<const CommandInfo> commandTable() {
    return kCommands;
}

const CommandInfo* findCommand(int id) {
    for (const CommandInfo& c : kCommands) {
        if (c.id == id) {
            return &c;
        }
    }
    return nullptr;
}

QString shortLabel(const CommandInfo& info) {
    const QStringView tip(info.tooltip);
    const qsizetype lf = tip.indexOf(u'\n');
    return lf < 0 ? QString() : tip.sliced(lf + 1).toString();
}

QString longPrompt(const CommandInfo& info) {
    const QStringView tip(info.tooltip);
    const qsizetype lf = tip.indexOf(u'\n');
    return (lf < 0 ? tip : tip.first(lf)).toString();
}

}  // namespace zantry

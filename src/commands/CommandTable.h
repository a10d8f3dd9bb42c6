#pragma once

#include <QString>

#include <span>

namespace zantry {

// When a command is enabled.
enum class EnableRule {
    Always,
    HasEntries,           // the active list's view shows at least one entry
    HasSelection,         // at least one entry of the active list's view is selected
    MoreThanOneList,      // the project holds more than one list
    DictionaryPaneShown,  // the dictionary pane is shown
    Posted,               // posted by the document, never offered to the user
};

// When a command shows a check mark.
enum class CheckRule {
    None,
    NewListOnRun,
    AllowWords,
    AllowIdn,
    DictionaryPaneShown,
    ShowingAcronyms,
};

struct CommandInfo {
    int id;
    const char16_t* menuText;  // "" when the command has no menu item
    const char16_t* tooltip;   // long prompt, line feed, short label; "" when none
    EnableRule enable;
    CheckRule check;
    const char* owner;  // the feature whose code carries the command out
};

// Command ids of the project, list and switch commands.
namespace cmd {
inline constexpr int kNew = 57600;
inline constexpr int kOpen = 57601;
inline constexpr int kSave = 57603;
inline constexpr int kSaveAs = 57604;
inline constexpr int kExit = 57665;
inline constexpr int kAddDomains = 32771;
inline constexpr int kImport = 32772;
inline constexpr int kFilterSetup = 32773;
inline constexpr int kPostFilterSetup = 32774;
inline constexpr int kRunFilter = 32775;
inline constexpr int kRunBatchFilter = 32816;
inline constexpr int kSplitIntoWords = 32788;
inline constexpr int kMisspell = 32817;
inline constexpr int kDuplicateList = 32794;
inline constexpr int kExportList = 32776;
inline constexpr int kExportSource = 32807;
inline constexpr int kNewListOnRun = 32779;
inline constexpr int kAllowWords = 32782;
inline constexpr int kAllowIdn = 32783;
inline constexpr int kLowercase = 32801;
inline constexpr int kRemoveSpaces = 32802;
inline constexpr int kSpacesToHyphens = 32804;
inline constexpr int kRemoveHyphens = 32805;
inline constexpr int kRemoveDuplicates = 2122;
inline constexpr int kDeleteAll = 32800;
inline constexpr int kDeleteSelected = 32777;
inline constexpr int kRemoveList = 32778;
inline constexpr int kTableFont = 32815;
inline constexpr int kDropListsHelp = 32784;
inline constexpr int kEditTlds = 32787;
inline constexpr int kDictionary = 32790;
inline constexpr int kViewAcronyms = 32791;
inline constexpr int kFindInDictionary = 32812;
inline constexpr int kCopySelectedDictionaryRows = 32813;
inline constexpr int kCopyAllDictionaryRows = 32814;
inline constexpr int kEditDictionary = 32792;
inline constexpr int kSetupDictionaries = 32793;
inline constexpr int kCustomizeWordSplit = 32795;
inline constexpr int kEnsureList = 32780;
inline constexpr int kRebuildTabs = 32781;
}  // namespace cmd

// Every command the command layer knows, in menu order.
std::span<const CommandInfo> commandTable();
// The entry of a command, or nullptr.
const CommandInfo* findCommand(int id);

// The short label of a tooltip (after the line feed) and its long prompt (before it).
QString shortLabel(const CommandInfo& info);
QString longPrompt(const CommandInfo& info);

}  // namespace zantry

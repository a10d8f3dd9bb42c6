#include "ui/CommandBarLayout.h"

#include <array>

#include "commands/CommandTable.h"

namespace zantry {

namespace {

using K = MenuEntry::Kind;
using namespace framecmd;

constexpr MenuEntry cmdEntry(int id) {
    return MenuEntry{K::Command, id, u"", {}};
}
constexpr MenuEntry sep() {
    return MenuEntry{K::Separator, 0, u"", {}};
}

constexpr std::array kExtraTexts = {
    ExtraCommandText{kFind, u"&Find...\tCtrl+F", u"Find a domain name in the list\nFind"},
    ExtraCommandText{kCopySelection, u"Copy Selection",
                     u"Copy the selected domain names to the clipboard\nCopy"},
    ExtraCommandText{kCopyAllRows, u"Copy All Rows",
                     u"Copy all the domain names in the list to the clipboard\nCopy All"},
    ExtraCommandText{kOpenInBrowser, u"Open in Browser",
                     u"Open the selected domain name in the web browser\nBrowse"},
    ExtraCommandText{kSelectHighlighted, u"Select Highlighted",
                     u"Select the names that could not be split into words\nSelect Highlighted"},
    ExtraCommandText{kInvertSelection, u"Invert Selection", u"Invert the selection\nInvert"},
    ExtraCommandText{kSortOnSplitStatus, u"Sort on Word Split Status",
                     u"Put the names marked by word splitting first\nSort"},
    ExtraCommandText{kSelectAll, u"Select All", u"Select every entry\nSelect All"},
    ExtraCommandText{kUnselectAll, u"UnSelect All", u"Clear the selection\nUnSelect All"},
    ExtraCommandText{kAbout, u"&About Zantry Pro...",
                     u"Display program information, version number and copyright\nAbout"},
    ExtraCommandText{kToolbarLabels, u"Toolbar &Labels",
                     u"Show the labels under the toolbar buttons\nLabels"},
    ExtraCommandText{kLargeButtons, u"&Large Toolbar Buttons",
                     u"Show large toolbar buttons\nLarge Buttons"},
};

constexpr std::array kFileMenu = {
    cmdEntry(cmd::kNew),
    cmdEntry(cmd::kOpen),
    cmdEntry(cmd::kSave),
    cmdEntry(cmd::kSaveAs),
    sep(),
    MenuEntry{K::RecentFiles, 0, u"", {}},
    sep(),
    cmdEntry(cmd::kExit),
};

constexpr std::array kEditMenu = {
    cmdEntry(kFind),
    sep(),
    cmdEntry(kCopySelection),
    cmdEntry(kCopyAllRows),
    sep(),
    cmdEntry(kSelectAll),
    cmdEntry(kSelectHighlighted),
    cmdEntry(kUnselectAll),
    cmdEntry(kInvertSelection),
    sep(),
    // The Edit menu repeats Delete Selected under its own text.
    MenuEntry{K::Command, cmd::kDeleteSelected, u"Delete Selected Domains", {}},
    sep(),
    cmdEntry(kOpenInBrowser),
};

constexpr std::array kListMenu = {
    cmdEntry(cmd::kAddDomains),
    cmdEntry(cmd::kImport),
    sep(),
    cmdEntry(cmd::kLowercase),
    cmdEntry(cmd::kRemoveSpaces),
    cmdEntry(cmd::kSpacesToHyphens),
    cmdEntry(cmd::kRemoveHyphens),
    cmdEntry(cmd::kRemoveDuplicates),
    sep(),
    cmdEntry(cmd::kDeleteSelected),
    cmdEntry(cmd::kDeleteAll),
    sep(),
    cmdEntry(cmd::kDuplicateList),
    cmdEntry(cmd::kRemoveList),
    sep(),
    cmdEntry(kSortOnSplitStatus),
    sep(),
    cmdEntry(cmd::kSplitIntoWords),
    cmdEntry(cmd::kMisspell),
    sep(),
    cmdEntry(cmd::kExportList),
};

constexpr std::array kFilterMenu = {
    cmdEntry(cmd::kFilterSetup), cmdEntry(cmd::kPostFilterSetup), sep(),
    cmdEntry(cmd::kRunFilter),   cmdEntry(cmd::kRunBatchFilter),
};

constexpr std::array kOptionsMenu = {
    cmdEntry(cmd::kNewListOnRun), cmdEntry(cmd::kAllowWords), cmdEntry(cmd::kAllowIdn), sep(),
    cmdEntry(cmd::kTableFont),
};

constexpr std::array kViewMenu = {
    MenuEntry{K::ToggleBar, 0, u"Standard", {}},
    MenuEntry{K::ToggleBar, 0, u"Sidebar", {}},
    MenuEntry{K::ToggleBar, 0, u"Status Bar", {}},
    sep(),
    cmdEntry(kToolbarLabels),
    cmdEntry(kLargeButtons),
    sep(),
    cmdEntry(cmd::kDictionary),
    cmdEntry(cmd::kViewAcronyms),
};

constexpr std::array kHelpMenu = {
    cmdEntry(cmd::kDropListsHelp),
    sep(),
    cmdEntry(kAbout),
};

constexpr std::array kMainMenu = {
    MenuDef{u"&File", kFileMenu},       MenuDef{u"&Edit", kEditMenu},
    MenuDef{u"&List", kListMenu},       MenuDef{u"F&ilter", kFilterMenu},
    MenuDef{u"&Options", kOptionsMenu}, MenuDef{u"&View", kViewMenu},
    MenuDef{u"&Help", kHelpMenu},
};

constexpr std::array kStandard = {
    cmd::kNew,
    cmd::kOpen,
    cmd::kSave,
    0,
    cmd::kAddDomains,
    cmd::kImport,
    0,
    cmd::kFilterSetup,
    cmd::kPostFilterSetup,
    cmd::kRunFilter,
    cmd::kRunBatchFilter,
    cmd::kSplitIntoWords,
    cmd::kMisspell,
    0,
    cmd::kExportList,
    cmd::kExportSource,
    0,
    cmd::kRemoveList,
    cmd::kDuplicateList,
    0,
    cmd::kDictionary,
};

constexpr std::array kSidebar = {
    cmd::kLowercase,
    cmd::kRemoveSpaces,
    cmd::kSpacesToHyphens,
    cmd::kRemoveHyphens,
    0,
    cmd::kDeleteAll,
    cmd::kDeleteSelected,
    cmd::kRemoveDuplicates,
    0,
    32808,
};

constexpr std::array kImportButtonMenu = {cmd::kAllowWords, cmd::kAllowIdn};

}  // namespace

std::span<const ExtraCommandText> extraCommandTexts() {
    return kExtraTexts;
}

const ExtraCommandText* findExtraCommand(int id) {
    for (const ExtraCommandText& e : kExtraTexts) {
        if (e.id == id) {
            return &e;
        }
    }
    return nullptr;
}

std::span<const MenuDef> mainMenu() {
    return kMainMenu;
}
std::span<const int> standardToolbar() {
    return kStandard;
}
std::span<const int> sidebarToolbar() {
    return kSidebar;
}
std::span<const int> importButtonMenu() {
    return kImportButtonMenu;
}

}  // namespace zantry

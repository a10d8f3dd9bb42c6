/*
 * Lays down the content and order of the main menu, the toolbars and the button drop-downs as
 * compile-time tables, and hands them out as spans. CommandBars walks the menu and toolbar spans
 * in its constructor and turns the ids into shared actions. Menus need entries with a kind,
 * because they also hold bar toggles and the recent-file slot; toolbars are plain ids, where None
 * stands for a separator. The tables have static storage, so the spans stay valid for the whole
 * run.
 */
#include "ui/CommandBarLayout.h"

#include <array>

#include "core/Translation.h"

namespace zantry {

namespace {

using K = MenuEntry::Kind;
using I = CommandId;

// The empty text matters: CommandBars::fillMenu then adds the command's shared action itself,
// while any other text makes it build a separate item.
constexpr MenuEntry cmdEntry(CommandId id) {
    return MenuEntry{K::Command, id, "", {}};
}
constexpr MenuEntry sep() {
    return MenuEntry{K::Separator, I::None, "", {}};
}

// The RecentFiles entry only marks a place: the files are inserted after it, before the separator
// that follows. With no files the two separators meet and the menu shows them as one.
constexpr std::array kFileMenu = {
    cmdEntry(I::New),
    cmdEntry(I::Open),
    cmdEntry(I::Save),
    cmdEntry(I::SaveAs),
    sep(),
    MenuEntry{K::RecentFiles, I::None, "", {}},
    sep(),
    cmdEntry(I::SendToTray),
    cmdEntry(I::Exit),
};

constexpr std::array kEditMenu = {
    cmdEntry(I::Find),
    sep(),
    cmdEntry(I::CopySelection),
    cmdEntry(I::CopyAllRows),
    sep(),
    cmdEntry(I::SelectAll),
    cmdEntry(I::SelectHighlighted),
    cmdEntry(I::UnselectAll),
    cmdEntry(I::InvertSelection),
    sep(),
    // The Edit menu repeats Delete Selected under its own text.
    MenuEntry{K::Command, I::DeleteSelected, ZANTRY_TR_NOOP("&Delete Selected Domains"), {}},
    sep(),
    cmdEntry(I::OpenInBrowser),
};

constexpr std::array kListMenu = {
    cmdEntry(I::AddDomains),
    cmdEntry(I::Import),
    sep(),
    cmdEntry(I::Lowercase),
    cmdEntry(I::RemoveSpaces),
    cmdEntry(I::SpacesToHyphens),
    cmdEntry(I::RemoveHyphens),
    cmdEntry(I::RemoveDuplicates),
    sep(),
    cmdEntry(I::DeleteSelected),
    cmdEntry(I::DeleteAll),
    sep(),
    cmdEntry(I::DuplicateList),
    cmdEntry(I::CompareLists),
    cmdEntry(I::RemoveList),
    sep(),
    cmdEntry(I::SortOnSplitStatus),
    sep(),
    cmdEntry(I::SplitIntoWords),
    cmdEntry(I::Misspell),
    cmdEntry(I::WatchLookalikes),
    sep(),
    cmdEntry(I::ExportList),
};

constexpr std::array kFilterMenu = {
    cmdEntry(I::FilterSetup), cmdEntry(I::PostFilterSetup), sep(),
    cmdEntry(I::RunFilter),   cmdEntry(I::RunBatchFilter),
};

constexpr std::array kOptionsMenu = {
    cmdEntry(I::NewListOnRun), cmdEntry(I::AllowWords), cmdEntry(I::AllowIdn), sep(),
    cmdEntry(I::TableFont),
};

// A toggle finds its bar by text: without the ampersand "S&idebar" becomes "Sidebar", which must
// equal that toolbar's window title. Text that matches neither toolbar, as "Status Bar" does, is
// tied to the status bar.
constexpr std::array kViewMenu = {
    MenuEntry{K::ToggleBar, I::None, ZANTRY_TR_NOOP("&Standard"), {}},
    MenuEntry{K::ToggleBar, I::None, ZANTRY_TR_NOOP("S&idebar"), {}},
    MenuEntry{K::ToggleBar, I::None, ZANTRY_TR_NOOP("Status &Bar"), {}},
    sep(),
    cmdEntry(I::ToolbarLabels),
    cmdEntry(I::LargeButtons),
};

// Read twice, for the menu bar and for the drop-down of the Dictionary button, so a change here
// shows in both.
constexpr std::array kDictionaryMenu = {
    cmdEntry(I::Dictionary),         cmdEntry(I::ViewAcronyms),
    cmdEntry(I::FindInDictionary),   sep(),
    cmdEntry(I::EditDictionary),     cmdEntry(I::SetupDictionaries),
    cmdEntry(I::CustomizeWordSplit),
};

constexpr std::array kStylesMenu = {
    cmdEntry(I::BlueTheme),     cmdEntry(I::SilverTheme),      cmdEntry(I::BlackTheme),
    cmdEntry(I::AquaTheme),     cmdEntry(I::LightBlueTheme),   cmdEntry(I::SolitudeTheme),
    cmdEntry(I::DarkGrayTheme), cmdEntry(I::ModernWhiteTheme), sep(),
    cmdEntry(I::Themes),
};

constexpr std::array kHelpMenu = {
    cmdEntry(I::DropListsHelp), sep(),
    cmdEntry(I::HomePage),      cmdEntry(I::KnowledgeBase),
    cmdEntry(I::Extras),        sep(),
    cmdEntry(I::Share),         cmdEntry(I::FacebookPage),
    cmdEntry(I::TwitterFollow), cmdEntry(I::RssFeeds),
    cmdEntry(I::SpecialOffers), sep(),
    cmdEntry(I::About),
};

// The captions without ampersands are also the keys of CommandBars::menu(). setRibbonMode asks for
// "File", "Edit" and others by these words, so a renamed menu would drop out of the ribbon.
constexpr std::array kMainMenu = {
    MenuDef{ZANTRY_TR_NOOP("&File"), kFileMenu},
    MenuDef{ZANTRY_TR_NOOP("&Edit"), kEditMenu},
    MenuDef{ZANTRY_TR_NOOP("&List"), kListMenu},
    MenuDef{ZANTRY_TR_NOOP("F&ilter"), kFilterMenu},
    MenuDef{ZANTRY_TR_NOOP("&Options"), kOptionsMenu},
    MenuDef{ZANTRY_TR_NOOP("&View"), kViewMenu},
    MenuDef{ZANTRY_TR_NOOP("&Styles"), kStylesMenu},
    MenuDef{ZANTRY_TR_NOOP("&Dictionary"), kDictionaryMenu},
    MenuDef{ZANTRY_TR_NOOP("&Help"), kHelpMenu},
};

// Import, ExportList and Dictionary have to stay in this list for their drop-downs to appear,
// because CommandBars hangs those menus on the buttons this toolbar makes for them.
constexpr std::array kStandard = {
    I::New,           I::Open,           I::Save,
    I::None,          I::AddDomains,     I::Import,
    I::None,          I::FilterSetup,    I::PostFilterSetup,
    I::RunFilter,     I::RunBatchFilter, I::SplitIntoWords,
    I::Misspell,      I::None,           I::ExportList,
    I::ExportSource,  I::None,           I::RemoveList,
    I::DuplicateList, I::None,           I::Dictionary,
};

constexpr std::array kSidebar = {
    I::Lowercase, I::RemoveSpaces,   I::SpacesToHyphens,  I::RemoveHyphens, I::None,
    I::DeleteAll, I::DeleteSelected, I::RemoveDuplicates, I::None,          I::Themes,
};

// The loops that read this list and the next add actions and nothing else, so None would not
// become a separator here as it does in a toolbar.
constexpr std::array kImportButtonMenu = {I::AllowWords, I::AllowIdn};
constexpr std::array kExportButtonMenu = {I::ExportList, I::ExportSource, I::ExportAllCsv,
                                          I::ExportSelectedCsv};

// The tab bar's context menu: the commands on the list whose tab was clicked.
constexpr std::array kTabBarMenu = {
    I::AddDomains, I::Import,   I::None,         I::DuplicateList, I::RemoveList,
    I::None,       I::NextList, I::PreviousList, I::None,          I::ExportList,
};

}  // namespace

std::span<const MenuDef> mainMenu() {
    return kMainMenu;
}
std::span<const CommandId> standardToolbar() {
    return kStandard;
}
std::span<const CommandId> sidebarToolbar() {
    return kSidebar;
}
std::span<const CommandId> importButtonMenu() {
    return kImportButtonMenu;
}
std::span<const CommandId> exportButtonMenu() {
    return kExportButtonMenu;
}
std::span<const MenuEntry> dictionaryButtonMenu() {
    return kDictionaryMenu;
}
std::span<const CommandId> tabBarMenu() {
    return kTabBarMenu;
}

}  // namespace zantry

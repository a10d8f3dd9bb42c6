#pragma once

#include <span>

namespace zantry {

// Commands of the list views and of the frame that the command table does not carry: their
// menu texts and tooltips (long prompt, line feed, short label).
struct ExtraCommandText {
    int id;
    const char16_t* menuText;
    const char16_t* tooltip;
};

// One entry of a menu: a command, a separator (0), a submenu, or the recent-file slots.
struct MenuEntry {
    enum Kind { Command, Separator, Submenu, RecentFiles, ToggleBar };
    Kind kind;
    int id = 0;                        // Command
    const char16_t* text = u"";        // Submenu caption; ToggleBar: which bar
    std::span<const MenuEntry> items;  // Submenu
};

struct MenuDef {
    const char16_t* caption;
    std::span<const MenuEntry> items;
};

// Ids of the frame's own commands.
namespace framecmd {
inline constexpr int kAbout = 57664;
inline constexpr int kFind = 57636;
inline constexpr int kCopySelection = 2240;
inline constexpr int kCopyAllRows = 2241;
inline constexpr int kOpenInBrowser = 1453;
inline constexpr int kSelectHighlighted = 32803;
inline constexpr int kInvertSelection = 1458;
inline constexpr int kSortOnSplitStatus = 32806;
inline constexpr int kSelectAll = 1456;
inline constexpr int kUnselectAll = 1457;
inline constexpr int kToolbarLabels = 59500;
inline constexpr int kLargeButtons = 59501;
}  // namespace framecmd

std::span<const ExtraCommandText> extraCommandTexts();
const ExtraCommandText* findExtraCommand(int id);

// The main menu, in order.
std::span<const MenuDef> mainMenu();
// The "Standard" and "Sidebar" toolbars: command ids in button order, 0 for a separator.
std::span<const int> standardToolbar();
std::span<const int> sidebarToolbar();
// The menu that drops down from the "Import" button.
std::span<const int> importButtonMenu();

}  // namespace zantry

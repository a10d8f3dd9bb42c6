#pragma once

#include <span>

#include "commands/CommandId.h"

namespace zantry {

// One entry of a menu: a command, a separator, a submenu, the recent-file slots or a bar toggle.
struct MenuEntry {
    enum Kind { Command, Separator, Submenu, RecentFiles, ToggleBar };
    Kind kind;
    CommandId id = CommandId::None;    // Command
    const char* text = "";             // Submenu caption; ToggleBar: which bar; Command: an
                                       // item of its own beside the command's
    std::span<const MenuEntry> items;  // Submenu
};

struct MenuDef {
    const char* caption;
    std::span<const MenuEntry> items;
};

// The main menu, in order.
std::span<const MenuDef> mainMenu();
// The "Standard" and "Sidebar" toolbars: commands in button order, None for a separator.
std::span<const CommandId> standardToolbar();
std::span<const CommandId> sidebarToolbar();
// The menu that drops down from the "Import" button.
std::span<const CommandId> importButtonMenu();
// What the Standard toolbar's "Export" button drops down.
std::span<const CommandId> exportButtonMenu();
// The menu that drops down from the "Dictionary" button: the Dictionary menu.
std::span<const MenuEntry> dictionaryButtonMenu();
std::span<const CommandId> tabBarMenu();

}  // namespace zantry

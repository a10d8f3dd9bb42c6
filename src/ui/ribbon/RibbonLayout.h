#pragma once

#include <span>

#include "commands/CommandId.h"

namespace zantry {

// One control of a ribbon group. A large button may drop down more commands beside its own
// (a split button); a stack puts up to three small buttons or check boxes above each other.
struct RibbonControl {
    enum Kind { Large, Split, Stack, Checks };
    Kind kind;
    std::span<const CommandId> ids;
    // The caption of each command in `ids`, nullptr for the command's short label; "&&" shows
    // one "&".
    std::span<const char* const> captions = {};
};

struct RibbonGroupDef {
    const char* caption;
    std::span<const RibbonControl> controls;
};

// What the client area shows while a tab is selected.
enum class RibbonTabView { DomainLists, Dictionary };

struct RibbonTabDef {
    const char* caption;
    RibbonTabView view;
    std::span<const RibbonGroupDef> groups;
};

// The ribbon's tabs, in order.
std::span<const RibbonTabDef> ribbonTabs();
// The commands at the right edge of the tab row.
std::span<const CommandId> ribbonEdgeCommands();
// The command the application menu adds before its last item, with a separator.
CommandId ribbonAppMenuExtra();

}  // namespace zantry

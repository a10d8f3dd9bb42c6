#pragma once

#include <QString>

#include <span>

#include "commands/CommandId.h"

namespace zantry {

// When a command is enabled.
enum class EnableRule {
    Always,
    HasEntries,           // the active list's view shows at least one entry
    HasSelection,         // at least one entry of the active list's view is selected
    MoreThanOneList,      // the project holds more than one list
    DictionaryPaneShown,  // the dictionary pane is shown
    ListView,             // the active tab's view decides (DomainListView::isCommandEnabled)
    ListControl,          // the list whose menu shows it decides (TableView::isCommandEnabled)
    Posted,               // posted by the document, never offered to the user
};

// When a command shows a check mark; None leaves it uncheckable.
enum class CheckRule {
    None,
    NewListOnRun,
    AllowWords,
    AllowIdn,
    DictionaryPaneShown,
    ShowingAcronyms,
    ToolbarLabels,  // the command bars decide
    LargeButtons,   // the command bars decide
    SortDirection,  // the header decides for the column it was opened on
    VisualTheme,    // the theme in use decides
};

// One row of the command table. Texts are marked with ZANTRY_TR_NOOP and shown through the
// accessors below; "" when the command has none.
struct CommandInfo {
    CommandId id;
    const char* menuText;  // with its & mnemonic
    const char* shortcut;  // portable key text, "Ctrl+N"
    const char* tooltip;   // long prompt, line feed, short label (the toolbar text)
    // The text of its item in a list's context or header menu, where that differs.
    const char* altText;
    const char* icon;  // a name under resources/icons
    EnableRule enable;
    CheckRule check;

    bool checkable() const { return check != CheckRule::None; }
};

// Every command of the program, in menu order.
std::span<const CommandInfo> commandTable();
// The entry of a command; every CommandId has one.
const CommandInfo& commandInfo(CommandId id);
// The entry of a stored command number, or nullptr.
const CommandInfo* findCommand(int number);

// The texts of a command, translated.
QString menuText(const CommandInfo& info);
QString altMenuText(const CommandInfo& info);  // altText, or the menu text
QString shortLabel(const CommandInfo& info);   // the tooltip after its line feed
QString longPrompt(const CommandInfo& info);   // the tooltip before it

}  // namespace zantry

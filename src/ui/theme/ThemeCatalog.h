#pragma once

#include <QColor>

#include <span>

#include "commands/CommandId.h"

namespace zantry {

// The colours one look is drawn with. Every text colour is readable on the background it is
// drawn over: text on window, base and bar; accentText on accent; statusText on statusBar;
// toolTipText on toolTip.
struct ThemeColors {
    QColor window;         // dialogs, panes and the space around the views
    QColor bar;            // menu bar, toolbars, tab strip and pane captions
    QColor base;           // lists and edit boxes
    QColor alternateBase;  // every other row of a list
    QColor text;
    QColor mutedText;  // disabled items, captions of groups
    QColor border;
    QColor hover;  // a button or item under the pointer
    QColor accent;
    QColor accentText;
    QColor statusBar;
    QColor statusText;
    QColor toolTip;
    QColor toolTipText;
};

// One of the eight visual themes of the "Styles" menu.
struct Theme {
    CommandId id;
    const char* menuText;    // without its access key
    const char* definition;  // the theme's name as the settings of older versions knew it
    int iconSize;            // the command icons' size when the large buttons are off
    bool dark;
};

inline constexpr CommandId kDefaultTheme = CommandId::BlueTheme;

// The themes in the order of the "Styles" menu.
std::span<const Theme> themes();
// The theme of a command number, or nullptr.
const Theme* findTheme(int id);
// The colours of a theme; `darkDesktop` gives the default theme its dark form.
ThemeColors themeColors(const Theme& theme, bool darkDesktop);

}  // namespace zantry

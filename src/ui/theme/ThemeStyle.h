#pragma once

#include <QPalette>
#include <QString>

#include "ui/theme/ThemeCatalog.h"

namespace zantry {

// The palette that draws a theme over the Fusion style: widgets that no style-sheet rule names
// (dialogs, edit boxes, headers, check boxes) follow it.
QPalette themePalette(const ThemeColors& colors);

// The style-sheet rules for what the palette alone draws flat or in the wrong colour: the menu
// bar, toolbars and their buttons, list tabs, pane captions, the status bar, tool tips and the
// ribbon.
QString themeStyleSheet(const ThemeColors& colors);

// The contrast ratio of two colours as the web's accessibility guidelines define it, from 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

}  // namespace zantry

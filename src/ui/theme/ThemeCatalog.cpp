/*
 * Holds the fixed table of visual themes and the fourteen colours of each. A command number goes
 * through findTheme to a table entry, and themeColors then picks the colours by that entry's id,
 * so a new theme needs both a row in kThemes and a case in the switch. The table lives for the
 * whole run, so the span and the pointers handed out stay valid and must not be freed.
 */
#include "ui/theme/ThemeCatalog.h"

#include <array>

#include "core/Translation.h"

namespace zantry {

namespace {

using I = CommandId;

// The order of the rows is the order of the menu. The array's size is deduced, so a new row needs
// no other change here.
constexpr std::array kThemes{
    Theme{I::BlueTheme, ZANTRY_TR_NOOP("Blue Theme"), "OFFICE2007BLUE.INI", 16, false},
    Theme{I::SilverTheme, ZANTRY_TR_NOOP("Silver Theme"), "OFFICE2007SILVER.INI", 16, false},
    Theme{I::BlackTheme, ZANTRY_TR_NOOP("Black Theme"), "OFFICE2007BLACK.INI", 16, true},
    Theme{I::AquaTheme, ZANTRY_TR_NOOP("Aqua Theme"), "OFFICE2007AQUA.INI", 16, false},
    Theme{I::LightBlueTheme, ZANTRY_TR_NOOP("Light Blue"), "OFFICE2010BLUE.INI", 16, false},
    Theme{I::SolitudeTheme, ZANTRY_TR_NOOP("Solitude"), "OFFICE2010SILVER.INI", 16, false},
    Theme{I::DarkGrayTheme, ZANTRY_TR_NOOP("Dark Gray"), "OFFICE2010BLACK.INI", 16, true},
    Theme{I::ModernWhiteTheme, ZANTRY_TR_NOOP("Modern White"), "OFFICE2013WHITE.INI", 20, false},
};

QColor c(const char* name) {
    // Text that is no colour gives an invalid QColor and no error, so a typing mistake shows up
    // only on screen.
    return QColor(QLatin1String(name));
}

// window, bar, base, alternateBase, text, mutedText, border, hover, accent, accentText,
// statusBar, statusText, toolTip, toolTipText
ThemeColors colors(const char* const (&v)[14]) {
    // The values are matched by position alone and share one type, so two swapped entries still
    // compile. More than fourteen are refused by the compiler; fewer leave null pointers, which
    // become invalid colours.
    return ThemeColors{c(v[0]), c(v[1]), c(v[2]), c(v[3]),  c(v[4]),  c(v[5]),  c(v[6]),
                       c(v[7]), c(v[8]), c(v[9]), c(v[10]), c(v[11]), c(v[12]), c(v[13])};
}

}  // namespace

std::span<const Theme> themes() {
    return kThemes;
}

// Takes an int because the number may come from the settings, where it need not name a theme;
// callers must check for nullptr.
const Theme* findTheme(int id) {
    for (const Theme& t : kThemes) {
        if (int(t.id) == id) {
            return &t;
        }
    }
    return nullptr;
}

ThemeColors themeColors(const Theme& theme, bool darkDesktop) {
    switch (theme.id) {
        case I::BlueTheme:
            // The other themes ignore the desktop. Here the window goes from #eef3fa to #1f2630,
            // whose lightness of about 0.15 also makes themePalette choose its dark shades.
            if (darkDesktop) {
                return colors({"#1f2630", "#19202a", "#161c24", "#1c232c", "#e3e9f1", "#8c99aa",
                               "#34404f", "#2a3746", "#2f6bc4", "#ffffff", "#2a5ea8", "#ffffff",
                               "#2a3441", "#e3e9f1"});
            }
            return colors({"#eef3fa", "#dfe9f6", "#ffffff", "#f3f7fc", "#1b2633", "#7a8899",
                           "#b9cbe3", "#cde0f6", "#2f6fc0", "#ffffff", "#2f6fc0", "#ffffff",
                           "#ffffff", "#1b2633"});
        case I::SilverTheme:
            // The status bar is light in this theme, so its text is the dark #202124 and not the
            // white used on the accent.
            return colors({"#f0f1f3", "#e3e6ea", "#ffffff", "#f5f6f7", "#202124", "#80858c",
                           "#c4c8ce", "#d3d8df", "#4f6178", "#ffffff", "#d9dde2", "#202124",
                           "#ffffff", "#202124"});
        case I::BlackTheme:
            return colors({"#2b2b2b", "#1f1f1f", "#1e1e1e", "#262626", "#e8e8e8", "#8a8a8a",
                           "#454545", "#3a3a3a", "#2f6bc4", "#ffffff", "#111111", "#dddddd",
                           "#333333", "#eeeeee"});
        case I::AquaTheme:
            return colors({"#eef8f8", "#d8eeee", "#ffffff", "#f0f9f9", "#15302f", "#6f8c8b",
                           "#a8d2d3", "#c3e6e6", "#0c7478", "#ffffff", "#0c7478", "#ffffff",
                           "#ffffff", "#15302f"});
        case I::LightBlueTheme:
            // Bar and base are both white here, so a selected tab differs from its neighbours only
            // by its accent border.
            return colors({"#f5f9fd", "#ffffff", "#ffffff", "#f4f8fc", "#1d2a38", "#7d8a99",
                           "#c9dcf0", "#e1edf9", "#1565c0", "#ffffff", "#e3eefa", "#1d2a38",
                           "#ffffff", "#1d2a38"});
        case I::SolitudeTheme:
            return colors({"#f3f4f6", "#fafafa", "#ffffff", "#f6f7f8", "#2b2f36", "#858b94",
                           "#d3d6db", "#e6e9ed", "#4a5a70", "#ffffff", "#e6e8eb", "#2b2f36",
                           "#ffffff", "#2b2f36"});
        case I::DarkGrayTheme:
            return colors({"#3c3f41", "#313335", "#2b2d2f", "#313335", "#dfe1e5", "#8f959c",
                           "#55595d", "#4a4e52", "#4b6eaf", "#ffffff", "#2b2d2f", "#dfe1e5",
                           "#4a4d50", "#eeeeee"});
        case I::ModernWhiteTheme:
        // Sharing the default label gives each path a return value; an id without a case of its
        // own would be drawn in these colours.
        default:
            return colors({"#ffffff", "#ffffff", "#ffffff", "#f7f7f7", "#262626", "#8a8a8a",
                           "#d4d4d4", "#e5eefa", "#2b579a", "#ffffff", "#2b579a", "#ffffff",
                           "#ffffff", "#262626"});
    }
}

}  // namespace zantry

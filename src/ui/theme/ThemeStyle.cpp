/*
 * Turns one ThemeColors into the two things Qt draws widgets by: a QPalette and a style sheet
 * text. Both builders work from their argument alone and hand the result back without applying it,
 * so the caller has to set both from the same colours for palette-drawn and sheet-drawn widgets to
 * match. They share the mix helper for in-between shades. The contrast calculation stands apart
 * and feeds neither of them.
 */
#include "ui/theme/ThemeStyle.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace zantry {

namespace {

QColor mix(const QColor& a, const QColor& b, double share) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * share),
                            float(a.greenF() + (b.greenF() - a.greenF()) * share),
                            float(a.blueF() + (b.blueF() - a.blueF()) * share));
}

// HSL lightness is the mean of the largest and smallest channel, not perceived brightness: a green
// of (0, 0.9, 0) has 0.45 and counts as dark, though luminance() gives it about 0.56.
bool isDark(const QColor& color) {
    return color.lightnessF() < 0.5;
}

// Relative luminance from 0 for black to 1 for white: each channel is made linear first, then
// weighted by how bright the eye sees it. The weights add up to 1.
double luminance(const QColor& color) {
    const auto channel = [](double v) {
        // Undoes the sRGB curve, which is a straight line near black and a power above it: a
        // channel of 0.5 becomes about 0.214.
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

// Gives "#rrggbb", which style sheets accept; alpha is dropped, so a translucent theme colour
// comes out opaque in the rules.
QString name(const QColor& color) {
    return color.name(QColor::HexRgb);
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The 0.05 also
    // keeps black from dividing by zero: white on black is 1.05 / 0.05 = 21, and equal colours
    // give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// setColor without a group writes the role for the active, inactive and disabled groups alike. The
// Disabled overrides therefore have to come after the general ones, or they would be overwritten.
QPalette themePalette(const ThemeColors& c) {
    // The window colour alone decides whether shades are derived for a dark or a light theme.
    const bool dark = isDark(c.window);
    QPalette p;
    // lighter(125) multiplies the HSV value by 1.25, which lifts buttons off a dark bar; a pure
    // black bar stays black.
    const QColor button = dark ? c.bar.lighter(125) : c.bar;
    p.setColor(QPalette::Window, c.window);
    p.setColor(QPalette::WindowText, c.text);
    p.setColor(QPalette::Base, c.base);
    p.setColor(QPalette::AlternateBase, c.alternateBase);
    p.setColor(QPalette::Text, c.text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, c.text);
    p.setColor(QPalette::BrightText, dark ? QColor(Qt::white) : QColor(Qt::black));
    p.setColor(QPalette::Highlight, c.accent);
    p.setColor(QPalette::HighlightedText, c.accentText);
    p.setColor(QPalette::ToolTipBase, c.toolTip);
    p.setColor(QPalette::ToolTipText, c.toolTipText);
    p.setColor(QPalette::PlaceholderText, c.mutedText);
    p.setColor(QPalette::Link, dark ? c.accent.lighter(150) : c.accent);
    p.setColor(QPalette::LinkVisited, dark ? c.accent.lighter(130) : c.accent.darker(120));
    // Fusion draws bevels and frames from these.
    p.setColor(QPalette::Light, dark ? button.lighter(130) : QColor(Qt::white));
    // Reads Light back from the palette, so Light must be set before this line.
    p.setColor(QPalette::Midlight, mix(button, p.color(QPalette::Light), 0.5));
    p.setColor(QPalette::Mid, c.border);
    p.setColor(QPalette::Dark, dark ? c.border.darker(150) : c.border.darker(130));
    p.setColor(QPalette::Shadow, dark ? QColor(0, 0, 0) : c.border.darker(200));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, c.mutedText);
    }
    // A disabled selection fades halfway into the window, so it still shows but does not compete
    // with an active one.
    p.setColor(QPalette::Disabled, QPalette::Highlight, mix(c.accent, c.window, 0.5));
    // A disabled field is greyed towards the borders, so that it does not look ready for typing.
    p.setColor(QPalette::Disabled, QPalette::Base, mix(c.base, c.border, 0.5));
    // Sixty percent of the way to the window: a button channel of 100 on a window of 50 becomes
    // 70.
    p.setColor(QPalette::Disabled, QPalette::Button, mix(button, c.window, 0.6));
    // A selection keeps its full colour when its window loses the focus.
    p.setColor(QPalette::Inactive, QPalette::Highlight, c.accent);
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, c.accentText);
    return p;
}

QString themeStyleSheet(const ThemeColors& c) {
    // A quarter of the way from the hover colour to the accent, so that a pressed or checked
    // button stands out from one merely under the mouse.
    const QColor pressed = mix(c.hover, c.accent, 0.25);
    const QColor selectedTab = c.base;
    // Order matters: of rules that are equally specific, the later one wins. The pressed and
    // checked rule follows the hover rule, so a checked button keeps its look under the mouse.
    QStringList rules;
    // Each rule fills its own %1, %2 and %3 in one arg() call, so the numbering starts afresh with
    // every rule and the arguments must stay in the order of the places.
    rules << QStringLiteral("QMenuBar { background: %1; color: %2; border-bottom: 1px solid %3; }")
                 .arg(name(c.bar), name(c.text), name(c.border))
          << QStringLiteral("QMenuBar::item { background: transparent; padding: 4px 9px; }")
          << QStringLiteral("QMenuBar::item:selected { background: %1; border-radius: 3px; }")
                 .arg(name(c.hover))
          << QStringLiteral("QMenuBar::item:pressed { background: %1; color: %2; }")
                 .arg(name(c.accent), name(c.accentText))
          << QStringLiteral("QMenu { border: 1px solid %1; }").arg(name(c.border))
          << QStringLiteral(
                 "QToolBar { background: %1; border: none; spacing: 0px; padding: 1px; }")
                 .arg(name(c.bar))
          << QStringLiteral(
                 "QToolBar::separator { background: %1; width: 1px; height: 1px; "
                 "margin: 4px 3px; }")
                 .arg(name(c.border))
          << QStringLiteral(
                 "QToolBar QToolButton { color: %1; background: transparent; "
                 "border: 1px solid transparent; border-radius: 4px; padding: 1px; }")
                 .arg(name(c.text))
          << QStringLiteral("QToolBar QToolButton:hover { background: %1; border-color: %2; }")
                 .arg(name(c.hover), name(c.border))
          << QStringLiteral(
                 "QToolBar QToolButton:pressed, QToolBar QToolButton:checked "
                 "{ background: %1; border-color: %2; }")
                 .arg(name(pressed), name(c.accent))
          << QStringLiteral("QToolBar QToolButton:disabled { color: %1; }").arg(name(c.mutedText))
          << QStringLiteral("QToolBar QToolButton[popupMode=\"1\"] { padding-right: 14px; }")
          << QStringLiteral("QToolBar QToolButton::menu-button { border: none; width: 13px; }")
          << QStringLiteral(
                 "QToolBar QToolButton::menu-button:hover { border-left: 1px solid "
                 "%1; }")
                 .arg(name(c.border))
          << QStringLiteral("QTabWidget::pane { border: 1px solid %1; }").arg(name(c.border))
          << QStringLiteral(
                 "QTabBar::tab { background: %1; color: %2; border: 1px solid %3; "
                 "padding: 4px 10px; margin-right: 1px; }")
                 .arg(name(c.bar), name(c.text), name(c.border))
          << QStringLiteral("QTabBar::tab:selected { background: %1; border-color: %2; }")
                 .arg(name(selectedTab), name(c.accent))
          << QStringLiteral("QTabBar::tab:!selected:hover { background: %1; }").arg(name(c.hover))
          << QStringLiteral("QDockWidget { color: %1; }").arg(name(c.text))
          << QStringLiteral(
                 "QDockWidget::title { background: %1; padding: 4px 6px; "
                 "border-bottom: 1px solid %2; }")
                 .arg(name(c.bar), name(c.border))
          << QStringLiteral("QStatusBar { background: %1; color: %2; }")
                 .arg(name(c.statusBar), name(c.statusText))
          << QStringLiteral("QStatusBar QLabel { color: %1; }").arg(name(c.statusText))
          << QStringLiteral("QStatusBar::item { border: none; }")
          << QStringLiteral(
                 "QToolTip { background: %1; color: %2; border: 1px solid %3; "
                 "padding: 3px; }")
                 .arg(name(c.toolTip), name(c.toolTipText), name(c.border))
          // The ribbon draws with the palette; these rules give it the bars' colours.
          << QStringLiteral("#Ribbon, #RibbonTabBar { background: %1; color: %2; }")
                 .arg(name(c.bar), name(c.text))
          << QStringLiteral("#RibbonGroup { border-right: 1px solid %1; }").arg(name(c.border))
          << QStringLiteral("#RibbonGroupCaption { color: %1; }").arg(name(c.text))
          << QStringLiteral("#RibbonAppButton { background: %1; color: %2; }")
                 .arg(name(c.accent), name(c.accentText));
    return rules.join(QLatin1Char('\n'));
}

}  // namespace zantry

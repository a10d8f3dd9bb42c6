/*
 * Draws the whole application in one look: a theme from the catalogue with the skin's colours laid
 * over it. The public setters each change one part of the state and then call apply(), which
 * rebuilds everything from colors() and announces it. theme_ and scheme_ are kept apart, so
 * changing one leaves the other in force. theme_ starts at the default and is replaced only by an
 * entry that was found, so it can be dereferenced without a check.
 */
#include "ui/theme/ThemeEngine.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QToolTip>

#include "app/Setting.h"
#include "ui/theme/ThemeStyle.h"

namespace zantry {

namespace {

constexpr Setting<qint32> kVisualThemeSetting{kSettingsSection, u"Visual Theme",
                                              qint32(kDefaultTheme)};

// The members a colour scheme may replace, by the names its [Colors] section uses.
constexpr std::pair<const char*, QColor ThemeColors::*> kSchemeFields[] = {
    {"Window", &ThemeColors::window},       {"Bar", &ThemeColors::bar},
    {"Base", &ThemeColors::base},           {"AlternateBase", &ThemeColors::alternateBase},
    {"Text", &ThemeColors::text},           {"MutedText", &ThemeColors::mutedText},
    {"Border", &ThemeColors::border},       {"Hover", &ThemeColors::hover},
    {"Accent", &ThemeColors::accent},       {"AccentText", &ThemeColors::accentText},
    {"StatusBar", &ThemeColors::statusBar}, {"StatusText", &ThemeColors::statusText},
    {"ToolTip", &ThemeColors::toolTip},     {"ToolTipText", &ThemeColors::toolTipText},
};

}  // namespace

bool desktopIsDark() {
    static const bool dark = QApplication::palette().color(QPalette::Window).lightnessF() < 0.5;
    return dark;
}

ThemeEngine::ThemeEngine(SettingsStore& settings, bool darkDesktop, QObject* parent)
    : QObject(parent),
      settings_(settings),
      darkDesktop_(darkDesktop),
      theme_(findTheme(int(kDefaultTheme))) {}

ThemeColors ThemeEngine::colors() const {
    ThemeColors colors = themeColors(*theme_, darkDesktop_);
    for (const auto& [key, member] : kSchemeFields) {
        // A missing key gives an invalid colour, and the theme's own stays. Keys are compared with
        // case, so "accent" does not replace Accent.
        const QColor color = scheme_.value(QLatin1String(key));
        if (color.isValid()) {
            colors.*member = color;
        }
    }
    return colors;
}

void ThemeEngine::setTheme(CommandId id) {
    const Theme* theme = findTheme(int(id));
    if (!theme) {
        return;
    }
    theme_ = theme;
    kVisualThemeSetting.set(settings_, int(id));
    apply();
}

void ThemeEngine::setSchemeColors(const QMap<QString, QColor>& colors) {
    scheme_ = colors;
    apply();
}

void ThemeEngine::applyStored() {
    const Theme* theme = findTheme(kVisualThemeSetting.get(settings_));
    // Only the theme in use falls back; the unknown number stays in the settings until setTheme
    // stores another.
    theme_ = theme ? theme : findTheme(int(kDefaultTheme));
    apply();
}

void ThemeEngine::apply() {
    const ThemeColors c = colors();
    // Replacing the style makes Qt polish the widgets anew, so it is done only when another style
    // is in use. The application takes ownership of the new one.
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    const QPalette palette = themePalette(c);
    QApplication::setPalette(palette);
    // Tool tips have a palette of their own, which the application's palette does not replace.
    QToolTip::setPalette(palette);
    qApp->setStyleSheet(themeStyleSheet(c));
    // Emitted last, so that receivers already find the new palette and style sheet in place.
    Q_EMIT applied();
}

}  // namespace zantry

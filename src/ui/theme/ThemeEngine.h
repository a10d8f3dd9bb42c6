#pragma once

#include <QColor>
#include <QMap>
#include <QObject>

#include "commands/CommandId.h"
#include "ui/theme/ThemeCatalog.h"

namespace zantry {

class SettingsStore;

// True when the desktop drew its windows dark before the program set a palette of its own. Taken
// once, the first time it is asked, so it must be asked before the first theme is applied.
bool desktopIsDark();

// Applies one visual theme to the whole program at once: the Fusion style, the application
// palette and a style sheet, so that bars, panes, the status bar, tool tips, dialogs and the
// lists' default row colours change together. A colour scheme of the skin package is laid over
// the theme's colours. The theme in use is kept in "Visual Theme".
class ThemeEngine : public QObject {
    Q_OBJECT
public:
    explicit ThemeEngine(SettingsStore& settings, bool darkDesktop = desktopIsDark(),
                         QObject* parent = nullptr);

    const Theme& theme() const { return *theme_; }
    // The command icons' size when the large toolbar buttons are off.
    int iconSize() const { return theme_->iconSize; }
    // The theme's colours with the colour scheme laid over them.
    ThemeColors colors() const;

    // Applies and stores a theme; an unknown number leaves everything as it is.
    void setTheme(CommandId id);
    // Colours by the ThemeColors member they replace ("Accent", "StatusBar", ...); names that
    // are not members are ignored.
    void setSchemeColors(const QMap<QString, QColor>& colors);
    // Applies the theme stored in "Visual Theme" (the default one when it names none).
    void applyStored();

Q_SIGNALS:
    void applied();

private:
    void apply();

    SettingsStore& settings_;
    bool darkDesktop_;
    const Theme* theme_;
    QMap<QString, QColor> scheme_;
};

}  // namespace zantry

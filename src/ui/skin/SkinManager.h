#pragma once

#include <QString>
#include <QStringList>

#include "ui/skin/SkinPackage.h"

namespace zantry {

class SettingsStore;
class ThemeEngine;

// The file name of the package carried inside the program.
inline constexpr const char16_t* kDefaultSkinFileName = u"quarrion.wvstyles";
// The scheme entry that lays no colours over the theme.
inline constexpr const char16_t* kSystemDefaultScheme = u"System Default";

// The skin of the main window: the package in "Skin Style" with the colour scheme in
// "Color Scheme", laid over the visual theme. The default package lives in the "styles" folder
// of the data directory (the program's own folder is read-only here) and is written there again
// whenever it is missing and once in each run.
class SkinManager {
public:
    SkinManager(SettingsStore& settings, ThemeEngine& theme, QString dataDirectory);

    // "" when there is no data directory.
    QString defaultPackagePath() const;
    // Writes the default package into the "styles" folder when it is missing, and the first time
    // in this object's life. False when it could not be written.
    bool ensureDefaultPackage();

    // Reads "Skin Style" and "Color Scheme" and lays the scheme over the theme. A package that is
    // missing or cannot be read gives way to the default one.
    void load();

    // The package in use and its schemes, as the dialog lists them.
    QString packagePath() const { return packagePath_; }
    const SkinPackage& package() const { return package_; }
    QString scheme() const;
    // The scheme's index in the dialog's list: 0 for "System Default", then the package's order.
    int schemeSelection() const;

    // The dialog's "Default Style": the default package with "System Default".
    void useDefaultStyle();
    // The dialog's "Load Style From File...": false, changing nothing, when the file is no
    // package or holds no scheme.
    bool usePackage(const QString& path);
    // Chooses a scheme by its index in the dialog's list.
    void selectScheme(int selection);

private:
    void applyScheme();

    SettingsStore& settings_;
    ThemeEngine& theme_;
    QString dataDirectory_;
    bool writtenThisRun_ = false;
    QString packagePath_;
    SkinPackage package_;
};

}  // namespace zantry

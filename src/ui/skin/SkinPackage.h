#pragma once

#include <QColor>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace zantry {

// A skin package: a ZIP archive whose members with names ending in "_INI" are colour schemes,
// INI texts whose [Colors] section names the colours laid over the visual theme
// (Accent=#2f6fc0). The member "THEMES_INI" describes the package and is no scheme.
struct SkinPackage {
    // The scheme file names as the dialog and "Color Scheme" know them ("normalblue.ini"),
    // in order of those names.
    QStringList schemes;
    // The colours of each scheme, by scheme file name.
    QMap<QString, QMap<QString, QColor>> colors;
};

// The package at `path`, or nothing when it cannot be read as one: not a ZIP archive, too many
// or too large members (a package is a few kilobytes), or a file that cannot be unpacked.
std::optional<SkinPackage> readSkinPackage(const QString& path);

// The scheme file name of a member, or "" when the member is no scheme: "_INI" at the end
// replaced by ".ini", lower-cased, and "themes.ini" left out.
QString schemeFileName(const QString& memberName);

// How the dialog shows a scheme: "normal" and ".ini" removed and each word capitalised
// ("normalblue.ini" gives "Blue", "normal dark teal.ini" gives "Dark Teal").
QString schemeDisplayName(const QString& fileName);

}  // namespace zantry

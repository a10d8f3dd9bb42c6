#pragma once

#include <QIODevice>
#include <QSettings>

namespace zantry {

// The settings file format: INI-style, with integers and strings kept apart as the registry
// keeps DWORD and text values.
//
//   [Settings]
//   "Run Count"=dword:0000000c
//   "Data Directory"="/home/me/zantry data"
//
// Names in the map are "section/key". Reading is lenient: a line that makes no sense is skipped
// and an unquoted key or value is taken as it stands. Writing fails when the device does, a
// full disk included.
bool readKindedIni(QIODevice& device, QSettings::SettingsMap& map);
bool writeKindedIni(QIODevice& device, const QSettings::SettingsMap& map);

}  // namespace zantry

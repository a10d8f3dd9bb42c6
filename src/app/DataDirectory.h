#pragma once

#include <QString>
#include <QStringView>

#include "app/SettingsStore.h"

namespace zantry {

// The program's folder under the user's roaming application-data folder.
inline constexpr QStringView kProductFolderName = u"Zantry";

// The user's roaming application-data folder: %APPDATA% on Windows, the generic data location
// (~/.local/share) elsewhere; "" when it cannot be determined.
QString appDataRoot();

// The product folder under `appDataRoot`, created when missing, ending with the platform's
// separator; "" when `appDataRoot` is empty.
QString getAppDataFolder(const QString& appDataRoot);
QString getAppDataFolder();

// The folder for the program's own files: the setting "Data Directory", else the product folder.
// It ends with the platform's separator and is created (one level) when missing. The setting is
// only ever read.
QString getDataDirectory(const SettingsStore& settings, const QString& appDataRoot);
QString getDataDirectory(const SettingsStore& settings);

// True when `path` ends with a folder separator of this platform.
bool endsWithSeparator(const QString& path);

}  // namespace zantry

#pragma once

#include <QString>

#include <optional>

#include "app/Interaction.h"
#include "app/SettingsStore.h"
#include "core/Translation.h"

namespace zantry {

// Filters and extensions shared by several features.
inline constexpr const char* kTextFilesFilter =
    ZANTRY_TR_NOOP("Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
inline const QString kTextFilesExtension = QStringLiteral("txt");
inline constexpr const char* kCsvFilesFilter =
    ZANTRY_TR_NOOP("CSV Files (*.csv)|*.csv|All Files (*.*)|*.*||");
inline const QString kCsvFilesExtension = QStringLiteral("csv");

// Where file choosers start until a folder has been used: the user's home folder, ending with
// the platform's separator. (The program's own folder, where its files once lived, is a system
// folder here.)
QString defaultFileFolder();

// Shows an open or save dialog that starts in the folder last used for `extension` (at first
// `defaultFolder`) and remembers the folder of the chosen file for next time. Nothing when the
// user cancels.
std::optional<QString> promptForFile(SettingsStore& settings, Interaction& ui, bool open,
                                     const QString& extension, const QString& filter,
                                     const QString& title, const QString& defaultFolder);
std::optional<QString> promptForFile(SettingsStore& settings, Interaction& ui, bool open,
                                     const QString& extension, const QString& filter,
                                     const QString& title);

// Makes the folder of `path` the one the choosers for `extension` start in.
void rememberFileFolder(SettingsStore& settings, const QString& path, const QString& extension);

}  // namespace zantry

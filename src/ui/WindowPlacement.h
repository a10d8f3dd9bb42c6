#pragma once

#include <QString>

class QWidget;

namespace zantry {

class SettingsStore;

// Resizable dialogs remember where they were: value "WindowPlacement" in a section named after
// the dialog. A stored placement that no longer fits any screen is ignored.
void restoreWindowPlacement(QWidget& window, const SettingsStore& settings, const QString& section);
void saveWindowPlacement(const QWidget& window, SettingsStore& settings, const QString& section);

}  // namespace zantry

#pragma once

#include <QString>

#include "app/FontSetting.h"
#include "app/SettingsStore.h"

namespace zantry {

// Longest face name a font setting keeps, as in the Windows logical font description.
inline constexpr qsizetype kMaxFaceNameLength = 31;

// Reads the font block of `section`; absent keys take the defaults of FontSetting.
FontSetting loadFontSetting(const SettingsStore& settings, const QString& section);

// Writes every key of the font block, the colour from `font.color`.
void saveFontSetting(SettingsStore& settings, const FontSetting& font, const QString& section);
// Same, with the colour given apart from the font.
void saveFontSetting(SettingsStore& settings, const FontSetting& font, const QString& section,
                     quint32 color);

}  // namespace zantry

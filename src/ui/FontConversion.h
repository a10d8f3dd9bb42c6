#pragma once

#include <QColor>
#include <QFont>

#include "app/FontSetting.h"

namespace zantry {

// A stored font as a QFont: a negative height is a character height in pixels, a positive one
// a cell height (taken as the pixel size too), 0 the default size; weights share Qt's scale.
QFont toQFont(const FontSetting& setting);
// The chosen QFont written over `base`, whose colour and other fields are kept.
FontSetting fromQFont(const QFont& font, const FontSetting& base);

// Colours are stored as 0x00BBGGRR.
QColor toQColor(quint32 bgr);
quint32 fromQColor(const QColor& color);

}  // namespace zantry

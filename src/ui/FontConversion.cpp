/*
 * Converts stored font and colour settings to Qt's types and back, field by field and without
 * keeping state.
 */
#include "ui/FontConversion.h"

#include <algorithm>
#include <cstdlib>

namespace zantry {

QFont toQFont(const FontSetting& setting) {
    QFont font(setting.faceName);
    if (setting.height != 0) {
        font.setPixelSize(std::max(1, std::abs(setting.height)));
    }
    if (setting.weight > 0) {
        // Weights outside 100 to 900 are pulled to the nearer end; zero or less keeps the QFont
        // default.
        font.setWeight(QFont::Weight(std::clamp(setting.weight, 100, 900)));
    }
    font.setItalic(setting.italic != 0);
    font.setUnderline(setting.underline != 0);
    font.setStrikeOut(setting.strikeOut != 0);
    return font;
}

FontSetting fromQFont(const QFont& font, const FontSetting& base) {
    FontSetting out = base;
    out.faceName = font.family().left(31);
    if (font.pixelSize() > 0) {
        // The minus sign marks a character height, which toQFont reads back as the same pixel
        // size.
        out.height = -font.pixelSize();
    } else {
        // Points to pixels at the 96 dots per inch the stored heights assume.
        out.height = -qRound(font.pointSizeF() * 96.0 / 72.0);
    }
    out.width = 0;
    out.weight = font.weight();
    out.italic = font.italic() ? 1 : 0;
    out.underline = font.underline() ? 1 : 0;
    out.strikeOut = font.strikeOut() ? 1 : 0;
    return out;
}

QColor toQColor(quint32 bgr) {
    // Red sits in the lowest byte, so 0x0000FF is pure red.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

quint32 fromQColor(const QColor& color) {
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

}  // namespace zantry

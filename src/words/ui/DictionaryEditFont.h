#pragma once

#include <QFont>

namespace zantry {

// The font of the dictionary dialogs' text boxes: 16-pixel Verdana.
inline QFont dictionaryEditFont() {
    QFont font(QStringLiteral("verdana"));
    font.setPixelSize(16);
    return font;
}

}  // namespace zantry

#pragma once

#include <QString>
#include <QtGlobal>

namespace zantry {

// A font as the settings store keeps it: the fields of a Windows logical font description and
// a text colour (0x00BBGGRR). The desktop face maps it onto QFont.
struct FontSetting {
    qint32 height = -12;
    qint32 width = 0;
    qint32 escapement = 0;
    qint32 orientation = 0;
    qint32 weight = 800;
    quint8 italic = 0;
    quint8 underline = 0;
    quint8 strikeOut = 0;
    quint8 charSet = 0;
    quint8 outPrecision = 0;
    quint8 clipPrecision = 0;
    quint8 quality = 0;
    quint8 pitchAndFamily = 0;
    QString faceName = QStringLiteral("Arial");
    quint32 color = 0;

    friend bool operator==(const FontSetting&, const FontSetting&) = default;
};

}  // namespace zantry

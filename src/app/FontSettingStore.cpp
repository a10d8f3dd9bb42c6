#include "app/FontSettingStore.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

// The keys name the fields of the Windows logical font description they were saved from.
struct IntField {
    QString key;
    qint32 FontSetting::*field;
};
struct ByteField {
    QString key;
    quint8 FontSetting::*field;
};

const IntField kIntFields[] = {
    {u"Font lfHeight"_s, &FontSetting::height},
    {u"Font lfWidth"_s, &FontSetting::width},
    {u"Font lfEscapement"_s, &FontSetting::escapement},
    {u"Font lfOrientation"_s, &FontSetting::orientation},
    {u"Font lfWeight"_s, &FontSetting::weight},
};
const ByteField kByteFields[] = {
    {u"Font lfItalic"_s, &FontSetting::italic},
    {u"Font lfUnderline"_s, &FontSetting::underline},
    {u"Font lfStrikeOut"_s, &FontSetting::strikeOut},
    {u"Font lfCharSet"_s, &FontSetting::charSet},
    {u"Font lfOutPrecision"_s, &FontSetting::outPrecision},
    {u"Font lfClipPrecision"_s, &FontSetting::clipPrecision},
    {u"Font lfQuality"_s, &FontSetting::quality},
    {u"Font lfPitchAndFamily"_s, &FontSetting::pitchAndFamily},
};
const QString kFaceNameKey = u"Font lfFaceName"_s;
const QString kColorKey = u"Font Color"_s;

}  // namespace

FontSetting loadFontSetting(const SettingsStore& settings, const QString& section) {
    const FontSetting defaults;
    FontSetting font;
    for (const IntField& f : kIntFields) {
        font.*f.field = settings.getSettingInt(section, f.key, defaults.*f.field);
    }
    for (const ByteField& f : kByteFields) {
        font.*f.field =
            static_cast<quint8>(settings.getSettingInt(section, f.key, defaults.*f.field));
    }
    font.faceName = settings.getSettingString(section, kFaceNameKey, defaults.faceName)
                        .left(kMaxFaceNameLength);
    font.color = static_cast<quint32>(
        settings.getSettingInt(section, kColorKey, static_cast<qint32>(defaults.color)));
    return font;
}

void saveFontSetting(SettingsStore& settings, const FontSetting& font, const QString& section) {
    saveFontSetting(settings, font, section, font.color);
}

void saveFontSetting(SettingsStore& settings, const FontSetting& font, const QString& section,
                     quint32 color) {
    for (const IntField& f : kIntFields) {
        settings.writeSettingInt(section, f.key, font.*f.field);
    }
    for (const ByteField& f : kByteFields) {
        settings.writeSettingInt(section, f.key, font.*f.field);
    }
    settings.writeSettingString(section, kFaceNameKey, font.faceName.left(kMaxFaceNameLength));
    settings.writeSettingInt(section, kColorKey, static_cast<qint32>(color));
}

}  // namespace zantry

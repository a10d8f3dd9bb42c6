/*
 * Maps a FontSetting to and from its keys in one section of the settings store. The numeric fields
 * go through two tables that pair a key and default with a member, and loading and saving walk the
 * same tables, so a field added there is covered both ways. The face name and the colour are
 * handled by hand because they need cutting or a cast.
 */
#include "app/FontSettingStore.h"

#include "app/Setting.h"

namespace zantry {
namespace {

// The keys name the fields of the Windows logical font description they were saved from. The
// section is the font's owner's; the defaults are those of FontSetting.
constexpr SettingField<FontSetting, qint32> kIntFields[] = {
    {{nullptr, u"Font lfHeight", -12}, &FontSetting::height},
    {{nullptr, u"Font lfWidth", 0}, &FontSetting::width},
    {{nullptr, u"Font lfEscapement", 0}, &FontSetting::escapement},
    {{nullptr, u"Font lfOrientation", 0}, &FontSetting::orientation},
    {{nullptr, u"Font lfWeight", 800}, &FontSetting::weight},
};
// These members are single bytes but are kept in the store as qint32, the third template argument.
constexpr SettingField<FontSetting, quint8, qint32> kByteFields[] = {
    {{nullptr, u"Font lfItalic", 0}, &FontSetting::italic},
    {{nullptr, u"Font lfUnderline", 0}, &FontSetting::underline},
    {{nullptr, u"Font lfStrikeOut", 0}, &FontSetting::strikeOut},
    {{nullptr, u"Font lfCharSet", 0}, &FontSetting::charSet},
    {{nullptr, u"Font lfOutPrecision", 0}, &FontSetting::outPrecision},
    {{nullptr, u"Font lfClipPrecision", 0}, &FontSetting::clipPrecision},
    {{nullptr, u"Font lfQuality", 0}, &FontSetting::quality},
    {{nullptr, u"Font lfPitchAndFamily", 0}, &FontSetting::pitchAndFamily},
};
constexpr Setting<QString> kFaceNameSetting{nullptr, u"Font lfFaceName", u"Arial"};
// The store holds the colour as a signed number and the casts keep its bits: 0xFFFFFFFF is saved
// as -1 and loads as 0xFFFFFFFF again.
constexpr Setting<qint32> kColorSetting{nullptr, u"Font Color", 0};

}  // namespace

FontSetting loadFontSetting(const SettingsStore& settings, const QString& section) {
    FontSetting font;
    getFieldsIn(settings, section, font, kIntFields, kByteFields);
    // Cut on loading as well as on saving, because the stored text may be longer: of a
    // 40-character name the first 31 remain.
    font.faceName = kFaceNameSetting.getIn(settings, section).left(kMaxFaceNameLength);
    font.color = static_cast<quint32>(kColorSetting.getIn(settings, section));
    return font;
}

void saveFontSetting(SettingsStore& settings, const FontSetting& font, const QString& section) {
    saveFontSetting(settings, font, section, font.color);
}

// Here font.color is ignored and `color` is written under the same key, so the next load returns
// it as the font's colour.
void saveFontSetting(SettingsStore& settings, const FontSetting& font, const QString& section,
                     quint32 color) {
    setFieldsIn(settings, section, font, kIntFields, kByteFields);
    kFaceNameSetting.setIn(settings, section, font.faceName.left(kMaxFaceNameLength));
    kColorSetting.setIn(settings, section, static_cast<qint32>(color));
}

}  // namespace zantry

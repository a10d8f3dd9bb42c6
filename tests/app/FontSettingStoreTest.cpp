/*
 * Checks that a FontSetting survives being saved to a settings section and loaded again, and what
 * happens to missing, oversized or wrong-kind values. Each test has its own in-memory store, so
 * nothing carries over between them.
 */
#include <gtest/gtest.h>

#include "app/FontSettingStore.h"
#include "app/MemorySettingsStore.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

TEST(FontSettingStore, EmptySectionGivesArialExtraBold) {
    MemorySettingsStore settings;
    const FontSetting font = loadFontSetting(settings, u"Domain Table Font"_s);
    EXPECT_EQ(font, FontSetting());
    EXPECT_EQ(font.faceName, u"Arial"_s);
    EXPECT_EQ(font.height, -12);
    EXPECT_EQ(font.weight, 800);
    EXPECT_EQ(font.color, 0u);
    // Loading supplies the defaults without writing them to the store.
    EXPECT_EQ(settings.size(), 0);
}

TEST(FontSettingStore, SavesEveryKeyAndLoadsItBack) {
    MemorySettingsStore settings;
    FontSetting font;
    font.height = -15;
    font.width = 3;
    font.escapement = 900;
    font.orientation = 450;
    font.weight = 400;
    // The three flags get 1, 2 and 3 instead of the same value, so keys swapped among them would
    // show in the comparison below.
    font.italic = 1;
    font.underline = 2;
    font.strikeOut = 3;
    font.charSet = 204;
    font.outPrecision = 5;
    font.clipPrecision = 6;
    font.quality = 7;
    font.pitchAndFamily = 0x31;
    font.faceName = u"DejaVu Sans Mono"_s;
    font.color = 0x00FF8000;

    saveFontSetting(settings, font, u"List Font"_s);
    // Fourteen font fields and the color, with one key each.
    EXPECT_EQ(settings.size(), 15);
    EXPECT_EQ(settings.getSettingInt(u"List Font"_s, u"Font lfPitchAndFamily"_s, 0), 0x31);
    EXPECT_EQ(settings.getSettingInt(u"List Font"_s, u"Font Color"_s, 0), 0x00FF8000);
    // The section was written as "List Font"; reading it in lower case shows that the case of
    // section names does not matter.
    EXPECT_EQ(loadFontSetting(settings, u"list font"_s), font);

    // The fourth argument takes the place of font.color, so 0x000000FF is stored instead of
    // 0x00FF8000.
    saveFontSetting(settings, font, u"List Font"_s, 0x000000FF);
    EXPECT_EQ(loadFontSetting(settings, u"List Font"_s).color, 0x000000FFu);
}

TEST(FontSettingStore, ByteFieldsKeepTheLowEightBitsAndFaceNamesAreCut) {
    MemorySettingsStore settings;
    settings.writeSettingInt(u"F"_s, u"Font lfItalic"_s, 0x1FF);
    settings.writeSettingInt(u"F"_s, u"Font lfCharSet"_s, -1);
    settings.writeSettingInt(u"F"_s, u"Font lfWeight"_s, 0x12345);  // not a byte field
    settings.writeSettingString(u"F"_s, u"Font lfFaceName"_s, QString(40, u'x'));
    settings.writeSettingString(u"F"_s, u"Font lfHeight"_s, u"-20"_s);  // wrong kind
    const FontSetting font = loadFontSetting(settings, u"F"_s);
    // 0x1FF loses its ninth bit and gives 0xFF; the low eight bits of -1 are 0xFF as well.
    EXPECT_EQ(font.italic, 0xFF);
    EXPECT_EQ(font.charSet, 0xFF);
    EXPECT_EQ(font.weight, 0x12345);
    EXPECT_EQ(font.faceName, QString(31, u'x'));
    // Text under a number key counts as absent, so the default height applies and not -20.
    EXPECT_EQ(font.height, -12);

    FontSetting longName;
    // One character over the limit of 31. The stored string is read directly, so the cut on
    // loading cannot hide a missing cut on saving.
    longName.faceName = QString(32, u'y');
    saveFontSetting(settings, longName, u"G"_s);
    EXPECT_EQ(settings.getSettingString(u"G"_s, u"Font lfFaceName"_s, QString()),
              QString(31, u'y'));
}

}  // namespace
}  // namespace zantry

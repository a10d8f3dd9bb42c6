/*
 * Checks that filter settings pass through a settings store unchanged, with one key for each
 * field, and that the TLD length switch is read and written by its own pair of functions.
 */
#include <gtest/gtest.h>

#include "app/MemorySettingsStore.h"
#include "filter/FilterSettings.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

TEST(FilterSettings, EmptyStoreGivesDefaults) {
    MemorySettingsStore store;
    EXPECT_EQ(loadFilterSettings(store), FilterSettings{});
    EXPECT_EQ(FilterSettings{}.minLength, 5);
    EXPECT_EQ(FilterSettings{}.maxLength, 20);
    EXPECT_FALSE(storedExcludeTldLength(store));
    // Loading only reads: the defaults are not written back into the store.
    EXPECT_EQ(store.size(), 0);
}

TEST(FilterSettings, RoundTripUsesTheColumnNamesAsKeys) {
    FilterSettings v;
    // 300, -2 and the 7 below must return as they are. Plain settings are not clamped or reduced
    // to 0 and 1, unlike the byte cells of a filter set file.
    v.minLength = 300;
    v.maxLength = -2;
    v.repeatedCharCheck = 1;
    v.unwantedCharacters = u"0-9"_s;
    v.wantedTlds = u"com\r\nnet"_s;
    v.useWordAtStart = 1;
    v.useWordAnywhere = 7;
    v.useWordAtEnd = 1;
    v.wordAtStart = u"a"_s;
    v.wordAnywhere = u"b"_s;
    v.wordAtEnd = u"c"_s;
    v.ignoreAtStart = u"d"_s;
    v.ignoreAnywhere = u"e"_s;
    v.ignoreAtEnd = u"f"_s;
    v.exactMatch = 1;
    v.idnMode = FilterSettings::ExcludeIdns;
    MemorySettingsStore store;
    saveFilterSettings(store, v);
    EXPECT_EQ(loadFilterSettings(store), v);
    EXPECT_EQ(store.size(), 16);  // "Exclude TLD Length" is not among them
    // Section and key are found regardless of case.
    EXPECT_EQ(store.getSettingInt(u"settings"_s, u"min domain length"_s, 0), 300);
    EXPECT_EQ(store.getSettingString(u"Settings"_s, u"Ignore At End"_s, {}), u"f"_s);

    setExcludeTldLength(store, true);
    EXPECT_TRUE(storedExcludeTldLength(store));
    EXPECT_EQ(store.getSettingInt(u"Settings"_s, u"Exclude TLD Length"_s, 0), 1);
}

}  // namespace
}  // namespace zantry

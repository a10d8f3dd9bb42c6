/*
 * Moves the kind switches between the settings store and a MisspellKinds. Loading and saving walk
 * the same table, so they cannot pair a setting with different members.
 */
#include "misspell/MisspellKinds.h"

namespace zantry {

namespace {

// A kind without a row here would come back from every load with its struct default and would not
// be saved.
constexpr SettingField<MisspellKinds, bool> kKindFields[] = {
    {kMisspellDuplicateSetting, &MisspellKinds::duplicate},
    {kMisspellSwappedSetting, &MisspellKinds::swapped},
    {kMisspellMissingSetting, &MisspellKinds::missing},
    {kMisspellQwertySetting, &MisspellKinds::qwerty},
    {kMisspellVowelSwapSetting, &MisspellKinds::vowelSwap},
    {kMisspellBitFlipSetting, &MisspellKinds::bitFlip},
    {kMisspellAdditionSetting, &MisspellKinds::addition},
    {kMisspellHyphenSetting, &MisspellKinds::hyphen},
    {kMisspellLookalikeSetting, &MisspellKinds::lookalike},
};

}  // namespace

MisspellKinds loadMisspellKinds(const SettingsStore& settings) {
    MisspellKinds kinds;
    getFields(settings, kinds, kKindFields);
    return kinds;
}

void saveMisspellKinds(SettingsStore& settings, const MisspellKinds& kinds) {
    setFields(settings, kinds, kKindFields);
}

}  // namespace zantry

/*
 * Defines the choice of typing-error kinds and the settings it is stored under. The struct carries
 * that choice from the store to the settings dialog and on to the generator, and the load and save
 * functions convert between the two forms. Each default stands both in the struct and in its
 * setting, and the two agree, so a change to one belongs in the other as well.
 */
#pragma once

#include "app/Setting.h"

namespace zantry {

class SettingsStore;

// Which typing errors the generator makes. The first four are the classic kinds, all on by
// default; the others are what brand owners look for as well and are asked for per run.
struct MisspellKinds {
    bool missing = true;
    bool swapped = true;
    bool duplicate = true;
    bool qwerty = true;
    bool vowelSwap = false;
    bool bitFlip = false;
    bool addition = false;
    bool hyphen = false;
    bool lookalike = false;

    // The defaulted comparison takes in each member, so a kind added later is compared without
    // further work.
    friend bool operator==(const MisspellKinds&, const MisspellKinds&) = default;
};

// The quoted text is the key the choice is stored under. Rewording it cuts the link to values
// saved under the old text, even if the wording in the dialog stays the same.
inline constexpr Setting<bool> kMisspellDuplicateSetting{kSettingsSection,
                                                         u"Misspell Duplicate Chars", true};
inline constexpr Setting<bool> kMisspellSwappedSetting{kSettingsSection, u"Misspell Swapped Chars",
                                                       true};
inline constexpr Setting<bool> kMisspellMissingSetting{kSettingsSection, u"Misspell Missing Chars",
                                                       true};
inline constexpr Setting<bool> kMisspellQwertySetting{kSettingsSection, u"Misspell Qwerty Chars",
                                                      true};
inline constexpr Setting<bool> kMisspellVowelSwapSetting{kSettingsSection, u"Misspell Vowel Swap",
                                                         false};
inline constexpr Setting<bool> kMisspellBitFlipSetting{kSettingsSection, u"Misspell Bit Flips",
                                                       false};
inline constexpr Setting<bool> kMisspellAdditionSetting{kSettingsSection, u"Misspell Added Chars",
                                                        false};
inline constexpr Setting<bool> kMisspellHyphenSetting{kSettingsSection, u"Misspell Hyphens", false};
inline constexpr Setting<bool> kMisspellLookalikeSetting{kSettingsSection, u"Misspell Lookalikes",
                                                         false};

MisspellKinds loadMisspellKinds(const SettingsStore& settings);
void saveMisspellKinds(SettingsStore& settings, const MisspellKinds& kinds);

}  // namespace zantry

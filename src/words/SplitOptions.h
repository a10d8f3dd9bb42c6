#pragma once

#include "app/Setting.h"

namespace zantry {

class SettingsStore;

// How Split into Words formats and filters its output; the options dialog and the command read
// them from the settings afresh on every run.
struct SplitOptions {
    enum Sort : int { NoSort = 0, AscendingWordCount = 1, DescendingWordCount = 2 };
    // Documented: the shortest-first search from both ends. Ranked: the cheapest reading by
    // how common each word is.
    enum Mode : int { Documented = 0, Ranked = 1 };

    bool hideUnsplit = false;
    bool highlightUnsplit = true;
    bool showAsKeywords = true;
    bool showTlds = true;
    // 0 turns either limit off.
    qint32 minWords = 1;
    qint32 maxWords = 3;
    qint32 sortAfterSplit = NoSort;
    qint32 splitMode = Documented;

    Mode mode() const { return splitMode == Ranked ? Ranked : Documented; }

    static SplitOptions load(const SettingsStore& settings);
    void save(SettingsStore& settings) const;
    // New settings read names the ranked way, which reads more names as a person does than the
    // documented search on every kind of name of the labelled set; a store written before keeps
    // the documented default, and a store that holds a mode keeps it.
    static void setNewSettingsMode(SettingsStore& settings);
};

inline constexpr Setting<qint32> kSplitModeSetting{kSettingsSection, u"Split Mode",
                                                   SplitOptions::Documented};
inline constexpr SettingField<SplitOptions, bool> kSplitSwitchSettings[] = {
    {{kSettingsSection, u"Hide Unsplit Domains", false}, &SplitOptions::hideUnsplit},
    {{kSettingsSection, u"Highlight Unsplit Domains", true}, &SplitOptions::highlightUnsplit},
    {{kSettingsSection, u"Show as Keywords", true}, &SplitOptions::showAsKeywords},
    {{kSettingsSection, u"Show TLDs After Split", true}, &SplitOptions::showTlds},
};
inline constexpr SettingField<SplitOptions, qint32> kSplitNumberSettings[] = {
    {{kSettingsSection, u"Minimum Words in Domain", 1}, &SplitOptions::minWords},
    {{kSettingsSection, u"Maximum Words in Domain", 3}, &SplitOptions::maxWords},
    {{kSettingsSection, u"Sort After Split", 0}, &SplitOptions::sortAfterSplit},
    {kSplitModeSetting, &SplitOptions::splitMode},
};

inline SplitOptions SplitOptions::load(const SettingsStore& settings) {
    SplitOptions options;
    getFields(settings, options, kSplitSwitchSettings, kSplitNumberSettings);
    return options;
}

inline void SplitOptions::save(SettingsStore& settings) const {
    setFields(settings, *this, kSplitSwitchSettings, kSplitNumberSettings);
}

inline void SplitOptions::setNewSettingsMode(SettingsStore& settings) {
    if (!settings.read(kSplitModeSetting.section(), kSplitModeSetting.key()).has_value()) {
        kSplitModeSetting.set(settings, Ranked);
    }
}

}  // namespace zantry

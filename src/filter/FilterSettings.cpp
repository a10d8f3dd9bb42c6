/*
 * Ties the members of FilterSettings to their settings keys in three tables, one for each kind of
 * member. Loading and saving pass the same tables, so an entry added to one of them takes part in
 * both directions. "Exclude TLD Length" has its own setting and its own pair of functions.
 */
#include "filter/FilterSettings.h"

#include "app/Setting.h"

namespace zantry {

namespace {

using namespace filterkey;

// The current values are kept under the filter sets' column names; the defaults are those of
// FilterSettings.
constexpr SettingField<FilterSettings, qint16, qint32> kShortFields[] = {
    {{kSettingsSection, kMinLength, 5}, &FilterSettings::minLength},
    {{kSettingsSection, kMaxLength, 20}, &FilterSettings::maxLength},
    {{kSettingsSection, kIdnMode, FilterSettings::ExtractAll}, &FilterSettings::idnMode},
};
// The member type is a template argument, so the 32-bit flags cannot share the table of the 16-bit
// numbers.
constexpr SettingField<FilterSettings, qint32> kIntFields[] = {
    {{kSettingsSection, kRepeatedCharCheck, 0}, &FilterSettings::repeatedCharCheck},
    {{kSettingsSection, kUseWordAtStart, 0}, &FilterSettings::useWordAtStart},
    {{kSettingsSection, kUseWordAnywhere, 0}, &FilterSettings::useWordAnywhere},
    {{kSettingsSection, kUseWordAtEnd, 0}, &FilterSettings::useWordAtEnd},
    {{kSettingsSection, kExactMatch, 0}, &FilterSettings::exactMatch},
};
constexpr SettingField<FilterSettings, QString> kTextFields[] = {
    {{kSettingsSection, kUnwantedCharacters}, &FilterSettings::unwantedCharacters},
    {{kSettingsSection, kWantedTlds}, &FilterSettings::wantedTlds},
    {{kSettingsSection, kWordAtStart}, &FilterSettings::wordAtStart},
    {{kSettingsSection, kWordAnywhere}, &FilterSettings::wordAnywhere},
    {{kSettingsSection, kWordAtEnd}, &FilterSettings::wordAtEnd},
    {{kSettingsSection, kIgnoreAtStart}, &FilterSettings::ignoreAtStart},
    {{kSettingsSection, kIgnoreAnywhere}, &FilterSettings::ignoreAnywhere},
    {{kSettingsSection, kIgnoreAtEnd}, &FilterSettings::ignoreAtEnd},
};

// Not a member of FilterSettings, so callers must read and write it separately, as the setup model
// does in open() and accept().
constexpr Setting<bool> kExcludeTldLengthSetting{kSettingsSection, kExcludeTldLength, false};

}  // namespace

// A criterion missing from the tables would keep its member default here, whatever the store
// holds.
FilterSettings loadFilterSettings(const SettingsStore& settings) {
    FilterSettings v;
    getFields(settings, v, kShortFields, kIntFields, kTextFields);
    return v;
}

void saveFilterSettings(SettingsStore& settings, const FilterSettings& v) {
    setFields(settings, v, kShortFields, kIntFields, kTextFields);
}

bool storedExcludeTldLength(const SettingsStore& settings) {
    return kExcludeTldLengthSetting.get(settings);
}

void setExcludeTldLength(SettingsStore& settings, bool on) {
    kExcludeTldLengthSetting.set(settings, on);
}

}  // namespace zantry

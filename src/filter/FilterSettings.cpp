#include "filter/FilterSettings.h"

#include "app/SettingsStore.h"

namespace zantry {

namespace {

const QString kSection = QStringLiteral("Settings");

QString key(const char16_t* name) {
    return QString::fromUtf16(name);
}

}  // namespace

FilterSettings loadFilterSettings(const SettingsStore& settings) {
    using namespace filterkey;
    const FilterSettings defaults;
    auto readInt = [&](const char16_t* name, qint32 defaultValue) {
        return settings.getSettingInt(kSection, key(name), defaultValue);
    };
    auto readText = [&](const char16_t* name) {
        return settings.getSettingString(kSection, key(name), QString());
    };
    FilterSettings v;
    v.minLength = static_cast<qint16>(readInt(kMinLength, defaults.minLength));
    v.maxLength = static_cast<qint16>(readInt(kMaxLength, defaults.maxLength));
    v.repeatedCharCheck = readInt(kRepeatedCharCheck, 0);
    v.unwantedCharacters = readText(kUnwantedCharacters);
    v.wantedTlds = readText(kWantedTlds);
    v.useWordAtStart = readInt(kUseWordAtStart, 0);
    v.useWordAnywhere = readInt(kUseWordAnywhere, 0);
    v.useWordAtEnd = readInt(kUseWordAtEnd, 0);
    v.wordAtStart = readText(kWordAtStart);
    v.wordAnywhere = readText(kWordAnywhere);
    v.wordAtEnd = readText(kWordAtEnd);
    v.ignoreAtStart = readText(kIgnoreAtStart);
    v.ignoreAnywhere = readText(kIgnoreAnywhere);
    v.ignoreAtEnd = readText(kIgnoreAtEnd);
    v.exactMatch = readInt(kExactMatch, 0);
    v.idnMode = static_cast<qint16>(readInt(kIdnMode, FilterSettings::ExtractAll));
    return v;
}

void saveFilterSettings(SettingsStore& settings, const FilterSettings& v) {
    using namespace filterkey;
    auto writeInt = [&](const char16_t* name, qint32 value) {
        settings.writeSettingInt(kSection, key(name), value);
    };
    auto writeText = [&](const char16_t* name, const QString& value) {
        settings.writeSettingString(kSection, key(name), value);
    };
    writeInt(kMinLength, v.minLength);
    writeInt(kMaxLength, v.maxLength);
    writeInt(kRepeatedCharCheck, v.repeatedCharCheck);
    writeText(kUnwantedCharacters, v.unwantedCharacters);
    writeText(kWantedTlds, v.wantedTlds);
    writeInt(kUseWordAtStart, v.useWordAtStart);
    writeInt(kUseWordAnywhere, v.useWordAnywhere);
    writeInt(kUseWordAtEnd, v.useWordAtEnd);
    writeText(kWordAtStart, v.wordAtStart);
    writeText(kWordAnywhere, v.wordAnywhere);
    writeText(kWordAtEnd, v.wordAtEnd);
    writeText(kIgnoreAtStart, v.ignoreAtStart);
    writeText(kIgnoreAnywhere, v.ignoreAnywhere);
    writeText(kIgnoreAtEnd, v.ignoreAtEnd);
    writeInt(kExactMatch, v.exactMatch);
    writeInt(kIdnMode, v.idnMode);
}

bool storedExcludeTldLength(const SettingsStore& settings) {
    return settings.getSettingInt(kSection, key(filterkey::kExcludeTldLength), 0) != 0;
}

void setExcludeTldLength(SettingsStore& settings, bool on) {
    settings.writeSettingInt(kSection, key(filterkey::kExcludeTldLength), on ? 1 : 0);
}

}  // namespace zantry

#pragma once

#include <QString>
#include <QtGlobal>

namespace zantry {

class SettingsStore;

// The current filter criteria. Run Filter always filters with these; a filter set is one named
// row of the same values in the filter-set store. Widths follow the stored record: the length
// bounds and the IDN mode are 16-bit, the flags 32-bit (zero is off).
struct FilterSettings {
    enum IdnMode : qint16 { ExtractAll = 0, ExtractOnlyIdns = 1, ExcludeIdns = 2 };

    qint16 minLength = 5;
    qint16 maxLength = 20;
    qint32 repeatedCharCheck = 0;
    QString unwantedCharacters;
    QString wantedTlds;
    qint32 useWordAtStart = 0;
    qint32 useWordAnywhere = 0;
    qint32 useWordAtEnd = 0;
    QString wordAtStart;
    QString wordAnywhere;
    QString wordAtEnd;
    QString ignoreAtStart;
    QString ignoreAnywhere;
    QString ignoreAtEnd;
    qint32 exactMatch = 0;
    qint16 idnMode = ExtractAll;

    friend bool operator==(const FilterSettings&, const FilterSettings&) = default;
};

// Column names of a filter set, which are also the settings keys of the current values.
namespace filterkey {
inline constexpr const char16_t* kName = u"Name";
inline constexpr const char16_t* kMinLength = u"Min Domain length";
inline constexpr const char16_t* kMaxLength = u"Max Domain length";
inline constexpr const char16_t* kRepeatedCharCheck = u"Repeated Char Check";
inline constexpr const char16_t* kWantedTlds = u"Wanted TLDs";
inline constexpr const char16_t* kUseWordAtStart = u"Use Word At Start";
inline constexpr const char16_t* kUseWordAnywhere = u"Use Word Anywhere";
inline constexpr const char16_t* kUseWordAtEnd = u"Use Word At End";
inline constexpr const char16_t* kWordAnywhere = u"Word Anywhere";
inline constexpr const char16_t* kWordAtStart = u"Word At Start";
inline constexpr const char16_t* kWordAtEnd = u"Word At End";
inline constexpr const char16_t* kIgnoreAnywhere = u"Ignore Anywhere";
inline constexpr const char16_t* kIgnoreAtStart = u"Ignore At Start";
inline constexpr const char16_t* kIgnoreAtEnd = u"Ignore At End";
inline constexpr const char16_t* kExactMatch = u"Do Exact Match Filter";
inline constexpr const char16_t* kIdnMode = u"Filter On IDN";
inline constexpr const char16_t* kExcludeTldLength = u"Exclude TLD Length";
inline constexpr const char16_t* kUnwantedCharacters = u"Unwanted Characters";
}  // namespace filterkey

// Reads and writes the current values under section "Settings" ("Exclude TLD Length" is not
// among them: it lives only in the store).
FilterSettings loadFilterSettings(const SettingsStore& settings);
void saveFilterSettings(SettingsStore& settings, const FilterSettings& values);
bool storedExcludeTldLength(const SettingsStore& settings);
void setExcludeTldLength(SettingsStore& settings, bool on);

}  // namespace zantry

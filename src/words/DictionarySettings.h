#pragma once

#include "app/Setting.h"
#include "words/Dictionary.h"

namespace zantry {

class SettingsStore;

// One of the six sources of the word list: which list its choice key selects ("Default" the
// built-in one, "None" nothing, anything else the file its custom key names).
struct DictionarySource {
    Setting<QString> choice;
    Setting<QString> customFile;
    BuiltInList builtIn;
    ListKind kind;
};

inline constexpr DictionarySource kDictionarySources[] = {
    {{kSettingsSection, u"Main Dictionary", u"Default"},
     {kSettingsSection, u"Main Custom Dictionary"},
     BuiltInList::Main,
     ListKind::Words},
    {{kSettingsSection, u"Tech Dictionary", u"Default"},
     {kSettingsSection, u"Tech Custom Dictionary"},
     BuiltInList::Tech,
     ListKind::Words},
    {{kSettingsSection, u"Places Dictionary", u"Default"},
     {kSettingsSection, u"Places Custom Dictionary"},
     BuiltInList::Places,
     ListKind::Words},
    {{kSettingsSection, u"Acronyms Dictionary", u"Default"},
     {kSettingsSection, u"Acronyms Custom Dictionary"},
     BuiltInList::Acronyms,
     ListKind::Acronyms},
    {{kSettingsSection, u"Names Dictionary", u"Default"},
     {kSettingsSection, u"Names Custom Dictionary"},
     BuiltInList::Names,
     ListKind::Words},
    {{kSettingsSection, u"Brands Dictionary", u"Default"},
     {kSettingsSection, u"Brands Custom Dictionary"},
     BuiltInList::Brands,
     ListKind::Words},
};

inline constexpr Setting<QString> kExtraDictionariesSetting{kSettingsSection,
                                                            u"Extra Dictionaries"};
inline constexpr Setting<QString> kUnusedDictionariesSetting{kSettingsSection,
                                                             u"Unused Dictionaries"};
inline constexpr Setting<QString> kDictAddWordsSetting{kSettingsSection, u"Dict Add Words"};
inline constexpr Setting<QString> kDictIgnoreWordsSetting{kSettingsSection, u"Dict Ignore Words"};
// "-" stands for the built-in phrases; an empty value means no phrases at all.
inline constexpr Setting<QString> kDictCustomSplitsSetting{kSettingsSection, u"Dict Custom Splits",
                                                           u"-"};

// The text the custom phrases dialog starts with: the stored phrases, or the built-in ones,
// trimmed, while "-" stands for them.
QString customSplitPhrasesText(const SettingsStore& settings);

// Empties the dictionary and fills it from the settings: the six sources in order, the extra
// files, the added words, the ignored words, then the split phrases.
void loadDictionaries(Dictionary& dictionary, const SettingsStore& settings);

}  // namespace zantry

#pragma once

#include <QString>

namespace zantry {

class SettingsStore;

// The rules of the accepted-TLD list editor, which a multi-line dialog shows. The list is only
// kept here; recognising names does not consult it.
class TldListEditor {
public:
    static constexpr const char16_t* kSection = u"Settings";
    static constexpr const char16_t* kKey = u"TLD List";
    static constexpr const char16_t* kTitle = u"Edit TLD List";
    static constexpr const char16_t* kPrompt =
        u"Please type in all the TLDs and ccTLDs that should be accepted while importing domain "
        u"names.Separate each entry with a space, comma, line-feed or semicolon.";

    // The list the editor starts from when none is stored: six lines separated by CR LF.
    static QString builtInText();

    explicit TldListEditor(SettingsStore& settings);

    // The stored list, or the built-in one when that is empty.
    const QString& startText() const { return startText_; }

    // OK with the dialog's text: stores it trimmed unless it equals the start text apart from
    // letter case. True when something was stored.
    bool accept(const QString& text);

private:
    SettingsStore& settings_;
    QString startText_;
};

}  // namespace zantry

#pragma once

#include <QString>

#include "app/Setting.h"
#include "core/Translation.h"

namespace zantry {

// The rules of the accepted-TLD list editor, which a multi-line dialog shows. The list is only
// kept here; recognising names does not consult it.
class TldListEditor {
public:
    static constexpr Setting<QString> kListSetting{kSettingsSection, u"TLD List"};
    static constexpr const char* kTitle = ZANTRY_TR_NOOP("Edit TLD List");
    static constexpr const char* kPrompt = ZANTRY_TR_NOOP(
        "Please type in all the TLDs and ccTLDs that should be accepted while importing domain "
        "names.Separate each entry with a space, comma, line-feed or semicolon.");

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

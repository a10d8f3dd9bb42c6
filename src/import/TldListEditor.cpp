/*
 * Reads the starting text once, at construction, and writes the setting back only when the
 * dialog's text differs from it.
 */
#include "import/TldListEditor.h"

#include "core/TextRules.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {

QString TldListEditor::builtInText() {
    return u"com net org edu co.uk com.au ca co.in in\r\n"
           u"guru tips domains solutions support institute\r\n"
           u"repair today photos photography camera\r\n"
           u"technology management company directory\r\n"
           u"de fr info biz aero coop name ws nl nu nz\r\n"
           u"us tw se eu asia mobi cn it hk be ch tv ie"_s;
}

TldListEditor::TldListEditor(SettingsStore& settings) : settings_(settings) {
    startText_ = kListSetting.get(settings_);
    if (startText_.isEmpty()) {
        startText_ = builtInText();
    }
}

bool TldListEditor::accept(const QString& text) {
    if (text::equalsFoldAscii(text, startText_)) {
        return false;
    }
    // A text of blanks only is stored empty, so the next editor starts from the built-in list
    // again.
    kListSetting.set(settings_, text.trimmed());
    return true;
}

}  // namespace zantry

#pragma once

#include <QString>

#include <optional>

#include "app/FontSetting.h"
#include "core/Clipboard.h"

namespace zantry {

enum class Answer { Yes, No, Cancel };

struct FileDialogRequest {
    bool open = true;          // an open dialog, or a save dialog
    QString initialPath;       // folder + "*." + extension: the dialog opens in that folder
    QString defaultExtension;  // added when the user types none
    QString filter;            // "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"
    QString title;
};

// Everything the core asks of the person in front of the program: message boxes with exact
// texts, questions, file and font choosers, the clipboard and the desktop's web browser.
// The desktop program shows real dialogs, zantry-cli answers from its options, tests script it.
class Interaction : public Clipboard {
public:
    // A message box with an OK button. Line feeds in the text are line breaks.
    virtual void showMessage(const QString& text) = 0;
    // A question with Yes, No and Cancel.
    virtual Answer askYesNoCancel(const QString& text) = 0;
    // An open or save dialog; nothing when cancelled. A save dialog asks before overwriting.
    virtual std::optional<QString> chooseFile(const FileDialogRequest& request) = 0;
    // The platform font chooser (screen fonts); nothing when cancelled.
    virtual std::optional<FontSetting> chooseFont(const FontSetting& initial) = 0;
    // Asks the desktop to open a web address with its default handler.
    virtual bool openUrlOnDesktop(const QString& url) = 0;
};

}  // namespace zantry

#pragma once

#include <initializer_list>

class QAbstractButton;
class QDialog;
class QDialogButtonBox;
class QPlainTextEdit;

namespace zantry {

// The OK and Cancel buttons of a settings dialog, named "ok" and "cancel" for tests and tied
// to the dialog's accept and reject.
QDialogButtonBox* okCancelButtons(QDialog& dialog);

// Lets the keyboard finish a dialog whose multi-line boxes take Return for new lines: Tab leaves
// each box instead of typing a tab, Ctrl+Return presses OK, and OK and Cancel answer Alt+O and
// Alt+C.
void confirmFromKeyboard(QDialog& dialog, QAbstractButton* ok, QAbstractButton* cancel,
                         std::initializer_list<QPlainTextEdit*> boxes);
// The same for a dialog whose buttons come from okCancelButtons.
void confirmFromKeyboard(QDialog& dialog, QDialogButtonBox& buttons,
                         std::initializer_list<QPlainTextEdit*> boxes);

}  // namespace zantry

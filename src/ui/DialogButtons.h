#pragma once

class QDialog;
class QDialogButtonBox;

namespace zantry {

// The OK and Cancel buttons of a settings dialog, named "ok" and "cancel" for tests and tied
// to the dialog's accept and reject.
QDialogButtonBox* okCancelButtons(QDialog& dialog);

}  // namespace zantry

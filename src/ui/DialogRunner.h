#pragma once

#include <QDialog>

namespace zantry {

// Shows modal dialogs. The desktop program runs them; widget tests replace this to work a
// dialog's controls the way a person would, then close it, without an event loop of its own.
class DialogRunner {
public:
    virtual ~DialogRunner() = default;
    // Returns QDialog::Accepted or QDialog::Rejected.
    virtual int run(QDialog& dialog) { return dialog.exec(); }
};

}  // namespace zantry

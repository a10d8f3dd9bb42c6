#pragma once

#include <QDialog>

#include <deque>
#include <functional>
#include <stdexcept>

#include "ui/DialogRunner.h"

namespace zantry::testing {

// Plays the person in front of modal dialogs: each dialog the code opens is handed, visible but
// without an event loop, to the next scripted step, which works its controls (clicking OK runs the
// dialog's own OK logic) and returns the result to report, usually dialog.result(). A dialog
// nobody scripted is rejected and recorded in `unexpected`.
class ScriptedDialogs : public DialogRunner {
public:
    using Step = std::function<int(QDialog&)>;

    int run(QDialog& dialog) override {
        if (steps.empty()) {
            unexpected.append(dialog.windowTitle());
            return QDialog::Rejected;
        }
        Step step = std::move(steps.front());
        steps.pop_front();
        shown.append(dialog.windowTitle());
        dialog.show();
        const int result = step(dialog);
        dialog.hide();
        return result;
    }

    std::deque<Step> steps;
    QStringList shown;       // captions of the dialogs that ran, in order
    QStringList unexpected;  // captions of dialogs that had no step
};

}  // namespace zantry::testing

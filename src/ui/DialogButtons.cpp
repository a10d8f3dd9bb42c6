/*
 * Wires up the buttons that finish a dialog and the keys that press them. The confirmFromKeyboard
 * overload for a button box only looks up its two buttons; the one for single buttons does the
 * work.
 */
#include "ui/DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

namespace zantry {

QDialogButtonBox* okCancelButtons(QDialog& dialog) {
    // Made without a parent, so the caller has to add it to the dialog, whose layout then takes
    // ownership.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

void confirmFromKeyboard(QDialog& dialog, QAbstractButton* ok, QAbstractButton* cancel,
                         std::initializer_list<QPlainTextEdit*> boxes) {
    for (QPlainTextEdit* box : boxes) {
        box->setTabChangesFocus(true);
    }
    if (ok) {
        ok->setText(QDialog::tr("&OK"));
        // Qt tells the main Return key from the keypad's Enter, so each needs a shortcut of its
        // own.
        for (const QKeySequence& keys :
             {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
            auto* press = new QShortcut(keys, &dialog);
            // With ok as the context object, the connection ends with the button and the captured
            // pointer is not used after it.
            QObject::connect(press, &QShortcut::activated, ok, [ok] {
                if (ok->isEnabled()) {
                    ok->click();
                }
            });
        }
    }
    if (cancel) {
        cancel->setText(QDialog::tr("&Cancel"));
    }
}

void confirmFromKeyboard(QDialog& dialog, QDialogButtonBox& buttons,
                         std::initializer_list<QPlainTextEdit*> boxes) {
    // button() gives nullptr for a button the box lacks, and the other overload skips it.
    confirmFromKeyboard(dialog, buttons.button(QDialogButtonBox::Ok),
                        buttons.button(QDialogButtonBox::Cancel), boxes);
}

}  // namespace zantry

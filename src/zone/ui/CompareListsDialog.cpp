/*
 * Builds the Compare Lists window from the list names and a starting choice, and reads the user's
 * choice back from its controls. The constructor sets two combo boxes and three radio buttons from
 * the start values; choice() maps their state back to the same struct. Nothing is checked or
 * stored here, so the same list may stand in both boxes.
 */
#include "zone/ui/CompareListsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/DialogButtons.h"

namespace zantry {

CompareListsDialog::CompareListsDialog(const QStringList& listNames,
                                       const CompareListsChoice& start, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("CompareListsDlg"));
    setWindowTitle(translated(kCompareListsCaption));

    older_ = new QComboBox(this);
    older_->setObjectName(QStringLiteral("olderCombo"));
    older_->addItems(listNames);
    // The position in the box is also the list's index in the project, here and in choice(), so
    // listNames must be in the order of the project's lists and the boxes must not be sorted.
    older_->setCurrentIndex(start.older);
    newer_ = new QComboBox(this);
    newer_->setObjectName(QStringLiteral("newerCombo"));
    newer_->addItems(listNames);
    newer_->setCurrentIndex(start.newer);
    // Room for a long list name, and for the caption in the title bar.
    for (QComboBox* box : {older_, newer_}) {
        box->setMinimumWidth(fontMetrics().averageCharWidth() * 32);
    }
    auto* form = new QFormLayout;
    auto* olderLabel = new QLabel(tr("O&lder list:"), this);
    // The buddy makes the label's mnemonic, Alt+L, move the focus to the box.
    olderLabel->setBuddy(older_);
    auto* newerLabel = new QLabel(tr("&Newer list:"), this);
    newerLabel->setBuddy(newer_);
    form->addRow(olderLabel, older_);
    form->addRow(newerLabel, newer_);

    auto* names = new QGroupBox(tr("The new list gets the names"), this);
    // The three buttons share this group box as their parent, which is what makes Qt keep them
    // exclusive: checking one clears the others.
    dropped_ = new QRadioButton(tr("&Dropped: only in the older list"), names);
    dropped_->setObjectName(QStringLiteral("droppedRadio"));
    added_ = new QRadioButton(tr("&Added: only in the newer list"), names);
    added_->setObjectName(QStringLiteral("addedRadio"));
    both_ = new QRadioButton(tr("In &both lists"), names);
    both_->setObjectName(QStringLiteral("bothRadio"));
    auto* radios = new QVBoxLayout(names);
    radios->addWidget(dropped_);
    radios->addWidget(added_);
    radios->addWidget(both_);
    // Each side checks one button, so the dialog does not open without a selection.
    switch (start.side) {
        case CompareSide::OnlyFirst:
            dropped_->setChecked(true);
            break;
        case CompareSide::OnlySecond:
            added_->setChecked(true);
            break;
        case CompareSide::Both:
            both_->setChecked(true);
            break;
    }

    QDialogButtonBox* buttons = okCancelButtons(*this);
    confirmFromKeyboard(*this, *buttons, {});
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(names);
    layout->addWidget(buttons);
    // Holds the window at the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    older_->setFocus();
}

CompareListsChoice CompareListsDialog::choice() const {
    CompareListsChoice c;
    c.older = older_->currentIndex();
    c.newer = newer_->currentIndex();
    // Dropped is the fallback and is not asked itself, which matches the default side of
    // CompareListsChoice.
    c.side = added_->isChecked()  ? CompareSide::OnlySecond
             : both_->isChecked() ? CompareSide::Both
                                  : CompareSide::OnlyFirst;
    return c;
}

}  // namespace zantry

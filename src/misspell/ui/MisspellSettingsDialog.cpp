/*
 * Builds the dialog from a set of kinds and reads its boxes back into a new set. The boxes start
 * out as children of the dialog and are then laid out in two groups, the classic kinds directly
 * and the others inside a group box. Nothing is stored here: the caller reads kinds() after the
 * dialog is accepted.
 */
#include "misspell/ui/MisspellSettingsDialog.h"
#include "ui/DialogButtons.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zantry {

using namespace misspelltext;

MisspellSettingsDialog::MisspellSettingsDialog(const MisspellKinds& current, QWidget* parent)
    : QDialog(parent),
      duplicate_(addCheck(kDuplicateCheck, "duplicate", current.duplicate)),
      swapped_(addCheck(kSwappedCheck, "swapped", current.swapped)),
      missing_(addCheck(kMissingCheck, "missing", current.missing)),
      qwerty_(addCheck(kQwertyCheck, "qwerty", current.qwerty)),
      vowelSwap_(addCheck(kVowelSwapCheck, "vowelSwap", current.vowelSwap, kVowelSwapTip)),
      bitFlip_(addCheck(kBitFlipCheck, "bitFlip", current.bitFlip, kBitFlipTip)),
      addition_(addCheck(kAdditionCheck, "addition", current.addition, kAdditionTip)),
      hyphen_(addCheck(kHyphenCheck, "hyphen", current.hyphen, kHyphenTip)),
      lookalike_(addCheck(kLookalikeCheck, "lookalike", current.lookalike, kLookalikeTip)) {
    setWindowTitle(translated(kCaption));
    setObjectName(u"MisspellSettingsDlg"_s);

    // The kinds beyond the classic four are set apart, so that nobody mistakes them for what the
    // generator has always made.
    auto* more = new QGroupBox(translated(kMoreKindsGroup));
    more->setObjectName(u"moreKinds"_s);
    auto* moreLayout = new QVBoxLayout(more);
    // Adding a box to this layout makes the group box its parent in place of the dialog; the
    // member pointers stay valid.
    for (QCheckBox* box : {vowelSwap_, bitFlip_, addition_, hyphen_, lookalike_}) {
        moreLayout->addWidget(box);
    }

    QDialogButtonBox* buttons = okCancelButtons(*this);

    auto* top = new QVBoxLayout(this);
    for (QCheckBox* box : {duplicate_, swapped_, missing_, qwerty_}) {
        top->addWidget(box);
    }
    top->addSpacing(6);
    top->addWidget(more);
    // The fixed size below is taken from the size hint, so a new widget has to be added before
    // that point to be counted.
    top->addWidget(buttons);
    // Wide enough that the caption is not cut off in the title bar.
    setFixedSize(std::max(sizeHint().width(), 280), sizeHint().height());
}

// Reports the boxes as they stand, confirmed or not. A kind left out here would return its struct
// default, whatever its box shows.
MisspellKinds MisspellSettingsDialog::kinds() const {
    MisspellKinds k;
    k.duplicate = duplicate_->isChecked();
    k.swapped = swapped_->isChecked();
    k.missing = missing_->isChecked();
    k.qwerty = qwerty_->isChecked();
    k.vowelSwap = vowelSwap_->isChecked();
    k.bitFlip = bitFlip_->isChecked();
    k.addition = addition_->isChecked();
    k.hyphen = hyphen_->isChecked();
    k.lookalike = lookalike_->isChecked();
    return k;
}

// Takes the untranslated text and translates it here. The object name is not translated, so a
// lookup by name works in any language. Without a tip, as for the classic kinds, the box gets no
// tooltip.
QCheckBox* MisspellSettingsDialog::addCheck(const char* text, const char* objectName, bool checked,
                                            const char* tip) {
    auto* box = new QCheckBox(translated(text), this);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setChecked(checked);
    if (tip) {
        box->setToolTip(translated(tip));
    }
    return box;
}

}  // namespace zantry

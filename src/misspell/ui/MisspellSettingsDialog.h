/*
 * Holds the texts of the misspell settings dialog and the dialog class that shows them as check
 * boxes. The constructor turns a MisspellKinds into box states and kinds() turns the states back,
 * so the struct is all that callers exchange with it.
 */
#pragma once

#include <QDialog>

#include "core/Translation.h"
#include "misspell/MisspellKinds.h"

class QCheckBox;

namespace zantry {

namespace misspelltext {
// These are source texts marked for translation, not translated ones. Each has to go through
// translated() where it is shown.
inline constexpr const char* kCaption = ZANTRY_TR_NOOP("Misspell Settings");
inline constexpr const char* kDuplicateCheck = ZANTRY_TR_NOOP("Duplicate Characters");
inline constexpr const char* kSwappedCheck = ZANTRY_TR_NOOP("Swapped Characters");
inline constexpr const char* kMissingCheck = ZANTRY_TR_NOOP("Missing Characters");
inline constexpr const char* kQwertyCheck = ZANTRY_TR_NOOP("QWERTY Keyboard Errors");
inline constexpr const char* kMoreKindsGroup = ZANTRY_TR_NOOP("More Kinds of Typing Errors");
inline constexpr const char* kVowelSwapCheck = ZANTRY_TR_NOOP("Vowel Swaps");
inline constexpr const char* kBitFlipCheck = ZANTRY_TR_NOOP("Bit Flips");
inline constexpr const char* kAdditionCheck = ZANTRY_TR_NOOP("Added Characters");
inline constexpr const char* kHyphenCheck = ZANTRY_TR_NOOP("Inserted Hyphens");
inline constexpr const char* kLookalikeCheck = ZANTRY_TR_NOOP("Look-alike Characters");
inline constexpr const char* kVowelSwapTip = ZANTRY_TR_NOOP("A vowel replaced by another vowel");
inline constexpr const char* kBitFlipTip =
    ZANTRY_TR_NOOP("One bit of a character flipped, where that gives a host character");
// The generator adds at the end and nowhere else: "shop" gives "shopa" but not "sahop".
inline constexpr const char* kAdditionTip =
    ZANTRY_TR_NOOP("A letter or digit added at the end of the name");
inline constexpr const char* kHyphenTip = ZANTRY_TR_NOOP("A hyphen put between two characters");
// Sums up the look-alike table of the generator, so a pair added or removed there calls for a
// change here.
inline constexpr const char* kLookalikeTip =
    ZANTRY_TR_NOOP("Characters that look alike: rn/m, vv/w, cl/d, l/1/i, o/0, Cyrillic letters");
}  // namespace misspelltext

// The "Misspell Settings" dialog: one check box per kind of typing error, the four classic kinds
// first. kinds() reads the boxes; the caller stores them when the dialog is confirmed.
class MisspellSettingsDialog : public QDialog {
    Q_OBJECT
public:
    // The values are copied into the boxes, so `current` need not outlive the call.
    explicit MisspellSettingsDialog(const MisspellKinds& current, QWidget* parent = nullptr);

    MisspellKinds kinds() const;

private:
    // Called from the constructor's initialiser list, while later members are still unset, so it
    // must not use the box pointers.
    QCheckBox* addCheck(const char* text, const char* objectName, bool checked,
                        const char* tip = nullptr);

    // Qt's parent ownership deletes the boxes, so these pointers are not freed here. They are
    // initialised in the order declared, whatever order the constructor lists them in.
    QCheckBox* duplicate_;
    QCheckBox* swapped_;
    QCheckBox* missing_;
    QCheckBox* qwerty_;
    QCheckBox* vowelSwap_;
    QCheckBox* bitFlip_;
    QCheckBox* addition_;
    QCheckBox* hyphen_;
    QCheckBox* lookalike_;
};

}  // namespace zantry

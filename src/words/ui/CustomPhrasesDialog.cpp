/*
 * Edits the custom phrases as plain text, one box loaded from the settings when the dialog is
 * built. The text stays in the box until the dialog finishes, and `done` writes it back only on
 * acceptance. The settings store is held by reference, so it must outlive the dialog.
 */
#include "words/ui/CustomPhrasesDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/DialogButtons.h"
#include "ui/WindowPlacement.h"
#include "words/DictionarySettings.h"
#include "words/ui/DictionaryEditFont.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {

using namespace customphrasestext;

CustomPhrasesDialog::CustomPhrasesDialog(SettingsStore& settings, QWidget* parent)
    : QDialog(parent), settings_(settings), phrases_(new QPlainTextEdit) {
    setWindowTitle(translated(kCaption));
    setObjectName(u"CustomSplitsDlg"_s);
    setSizeGripEnabled(true);
    phrases_->setObjectName(u"phrases"_s);
    phrases_->setFont(dictionaryEditFont());
    phrases_->setPlainText(customSplitPhrasesText(settings));

    auto* above = new QLabel(translated(kAbove));
    above->setWordWrap(true);
    auto* below = new QLabel(translated(kBelow));
    below->setWordWrap(true);
    QDialogButtonBox* buttons = okCancelButtons(*this);
    confirmFromKeyboard(*this, *buttons, {phrases_});

    auto* top = new QVBoxLayout(this);
    top->addWidget(above);
    top->addWidget(phrases_, 1);
    top->addWidget(below);
    top->addWidget(buttons);
    resize(520, 460);
    // Comes after `resize`, so that a restored placement can replace the default size.
    restoreWindowPlacement(*this, settings_, QString::fromUtf16(kPlacementSection));
}

// Both accepting and rejecting end here, so the window placement is saved either way while the
// text is stored on OK alone.
void CustomPhrasesDialog::done(int result) {
    if (result == QDialog::Accepted) {
        kDictCustomSplitsSetting.set(settings_, phrases_->toPlainText());
    }
    saveWindowPlacement(*this, settings_, QString::fromUtf16(kPlacementSection));
    QDialog::done(result);
}

}  // namespace zantry

/*
 * Edits two word texts side by side in memory: the words to add and the words to ignore. Both
 * boxes are loaded from the settings during construction and read back in `done`, which stores
 * them together on acceptance. Cancelling leaves both stored texts as they were.
 */
#include "words/ui/QuickEditorDialog.h"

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

using namespace quickeditortext;

namespace {

// The box is created without a parent; it gets one when the constructor puts it into the dialog's
// layout.
QPlainTextEdit* wordBox(const QString& text, const QString& name) {
    auto* box = new QPlainTextEdit(text);
    box->setObjectName(name);
    box->setFont(dictionaryEditFont());
    return box;
}

}  // namespace

QuickEditorDialog::QuickEditorDialog(SettingsStore& settings, QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      addWords_(wordBox(kDictAddWordsSetting.get(settings), u"addWords"_s)),
      ignoreWords_(wordBox(kDictIgnoreWordsSetting.get(settings), u"ignoreWords"_s)) {
    setWindowTitle(translated(kCaption));
    setObjectName(u"DictionaryWordsDlg"_s);
    setSizeGripEnabled(true);

    QDialogButtonBox* buttons = okCancelButtons(*this);
    confirmFromKeyboard(*this, *buttons, {addWords_, ignoreWords_});

    auto* top = new QVBoxLayout(this);
    top->addWidget(new QLabel(translated(kAddLabel)));
    // Both boxes have a stretch of 1, so they share the extra height evenly.
    top->addWidget(addWords_, 1);
    top->addWidget(new QLabel(translated(kIgnoreLabel)));
    top->addWidget(ignoreWords_, 1);
    top->addWidget(buttons);
    resize(520, 440);
    restoreWindowPlacement(*this, settings_, QString::fromUtf16(kPlacementSection));
}

// Accepting and rejecting both pass through here, so the placement is saved in either case.
void QuickEditorDialog::done(int result) {
    if (result == QDialog::Accepted) {
        kDictAddWordsSetting.set(settings_, addWords_->toPlainText());
        kDictIgnoreWordsSetting.set(settings_, ignoreWords_->toPlainText());
    }
    saveWindowPlacement(*this, settings_, QString::fromUtf16(kPlacementSection));
    QDialog::done(result);
}

}  // namespace zantry

/*
 * Puts a history-backed text box between a prompt and two buttons and returns what was entered. OK
 * asks the box to submit and closes the dialog when the box answers Close, while Cancel rejects
 * straight away. Both ways out pass through done(), which saves the history before the base class
 * closes the dialog.
 */
#include "import/ui/SingleRowEntryDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "import/EntryHistory.h"
#include "import/ui/HistoryComboBox.h"

namespace zantry {

SingleRowEntryDialog::SingleRowEntryDialog(SettingsStore& settings, const QString& title,
                                           const QString& initialText, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("CSingleRowEntryDlg"));
    setWindowTitle(title.isEmpty() ? translated(kSingleRowEntryCaption) : title);

    prompt_ = new QLabel(translated(kSingleRowEntryPrompt));
    prompt_->setObjectName(QStringLiteral("prompt"));
    // The box gets the title as passed, not the caption shown in its place, so the empty title
    // from ask() stays empty here and selects the shared history.
    box_ = new HistoryComboBox(settings, title, this);
    box_->setObjectName(QStringLiteral("entryBox"));
    box_->setMinimumWidth(320);
    box_->load(initialText);

    ok_ = new QPushButton(tr("OK"));
    ok_->setObjectName(QStringLiteral("okButton"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(tr("Cancel"));
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    connect(ok_, &QPushButton::clicked, this, &SingleRowEntryDialog::onOk);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(prompt_, 0, 0);
    layout->addWidget(box_, 1, 0);
    layout->addWidget(ok_, 0, 1);
    layout->addWidget(cancel_, 1, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    box_->setFocus();
}

std::optional<QString> SingleRowEntryDialog::ask(DialogRunner& dialogs, SettingsStore& settings,
                                                 QWidget* parent) {
    SingleRowEntryDialog dialog(settings, QString(), QString(), parent);
    if (dialogs.run(dialog) != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.result();
}

// Hides QDialog::result(), which is not virtual: through a QDialog reference the caller gets the
// integer dialog code instead of the text.
QString SingleRowEntryDialog::result() const {
    return box_->result();
}

void SingleRowEntryDialog::onOk() {
    if (box_->submit() == EntryHistory::Submit::Close) {
        accept();
    }
}

// accept() and reject() both end here, so a cancelled dialog saves its history too.
void SingleRowEntryDialog::done(int result) {
    box_->save();
    QDialog::done(result);
}

}  // namespace zantry

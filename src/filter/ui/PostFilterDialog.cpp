/*
 * Edits the post filter options through model_: the constructor fills the widgets from the current
 * options, lays them out, connects them and restores the window placement. Each later edit goes by
 * signal straight into model_, which values() reads, so nothing has to be collected from the
 * widgets on OK. The two "Add" boxes also run applyEnabling(), which asks the model whether each
 * text box takes input.
 */
#include "filter/ui/PostFilterDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/WindowPlacement.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {

using namespace postfiltertext;

PostFilterDialog::PostFilterDialog(const PostFilterOptions& current, SettingsStore& settings,
                                   QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      model_(current),
      stripTlds_(new QCheckBox(translated(kStripTldsCheck))),
      useAddWordAtStart_(new QCheckBox(translated(kAddCheck))),
      addWordAtStart_(new QLineEdit(current.addWordAtStart)),
      useAddWordAtEnd_(new QCheckBox(translated(kAddCheck))),
      addWordAtEnd_(new QLineEdit(current.addWordAtEnd)) {
    setWindowTitle(translated(kCaption));
    setObjectName(u"PostFilterDlg"_s);
    setSizeGripEnabled(true);
    stripTlds_->setObjectName(u"stripTlds"_s);
    useAddWordAtStart_->setObjectName(u"useAddWordAtStart"_s);
    addWordAtStart_->setObjectName(u"addWordAtStart"_s);
    useAddWordAtEnd_->setObjectName(u"useAddWordAtEnd"_s);
    addWordAtEnd_->setObjectName(u"addWordAtEnd"_s);
    // The boxes are set before any signal is connected, so these calls do not reach the model,
    // which was built from the same options.
    stripTlds_->setChecked(current.stripTlds);
    useAddWordAtStart_->setChecked(current.useAddWordAtStart);
    useAddWordAtEnd_->setChecked(current.useAddWordAtEnd);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(u"ok"_s);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(u"cancel"_s);

    auto* grid = new QGridLayout;
    grid->addWidget(stripTlds_, 0, 0, 1, 3);
    grid->addWidget(useAddWordAtStart_, 1, 0);
    grid->addWidget(addWordAtStart_, 1, 1);
    grid->addWidget(new QLabel(translated(kAtStartText)), 1, 2);
    grid->addWidget(useAddWordAtEnd_, 2, 0);
    grid->addWidget(addWordAtEnd_, 2, 1);
    grid->addWidget(new QLabel(translated(kAtEndText)), 2, 2);
    grid->setColumnStretch(1, 1);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addStretch();
    top->addWidget(buttons);

    connect(stripTlds_, &QCheckBox::toggled, this, [this](bool on) { model_.setStripTlds(on); });
    connect(useAddWordAtStart_, &QCheckBox::toggled, this, [this](bool on) {
        // The model must hold the new state before applyEnabling() asks it, or the text box would
        // lag one click behind.
        model_.setUseAddWordAtStart(on);
        applyEnabling();
    });
    connect(useAddWordAtEnd_, &QCheckBox::toggled, this, [this](bool on) {
        model_.setUseAddWordAtEnd(on);
        applyEnabling();
    });
    connect(addWordAtStart_, &QLineEdit::textChanged, this,
            [this](const QString& text) { model_.setAddWordAtStart(text); });
    connect(addWordAtEnd_, &QLineEdit::textChanged, this,
            [this](const QString& text) { model_.setAddWordAtEnd(text); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // No connected signal has fired yet, so the text boxes get their first enabled state here.
    applyEnabling();
    restoreWindowPlacement(*this, settings_, QString::fromUtf16(kPlacementSection));
}

void PostFilterDialog::done(int result) {
    // OK, Cancel and closing the window all end here, so the placement is kept on Cancel too; it
    // is saved before QDialog::done() hides the window.
    saveWindowPlacement(*this, settings_, QString::fromUtf16(kPlacementSection));
    QDialog::done(result);
}

void PostFilterDialog::applyEnabling() {
    addWordAtStart_->setEnabled(model_.addWordAtStartEnabled());
    addWordAtEnd_->setEnabled(model_.addWordAtEndEnabled());
}

}  // namespace zantry

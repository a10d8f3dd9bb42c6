/*
 * Lists the stored filter sets with a tick box each and passes the ticks to a model on OK. Rows
 * are added in the order of the model's names, so a row number means the same set in both. Ticks
 * stay in the list widget until onOk() copies them, and Cancel only closes the dialog.
 */
#include "filter/ui/BatchFilterDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zantry {

// The layer, the settings and the post filter options are kept by reference for use on OK, so they
// must outlive the dialog.
BatchFilterDialog::BatchFilterDialog(const QString& storePath, CommandLayer& layer,
                                     FilterSettings& current, const PostFilterOptions& post,
                                     QWidget* parent)
    : QDialog(parent),
      model_(storePath),
      layer_(layer),
      current_(current),
      post_(post),
      sets_(new QListWidget) {
    setWindowTitle(translated(kBatchFilterCaption));
    setObjectName(u"BatchFilterDlg"_s);
    sets_->setObjectName(u"filterSets"_s);
    for (qsizetype row = 0; row < model_.names().size(); ++row) {
        auto* item = new QListWidgetItem(model_.names().at(row), sets_);
        // The flags leave out editing, so a set cannot be renamed here.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(model_.isTicked(int(row)) ? Qt::Checked : Qt::Unchecked);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(u"ok"_s);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(u"cancel"_s);
    auto* note = new QLabel(translated(kBatchOutputNote));
    note->setWordWrap(true);

    auto* top = new QVBoxLayout(this);
    top->addWidget(sets_, 1);
    top->addWidget(note);
    top->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &BatchFilterDialog::onOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void BatchFilterDialog::onOk() {
    // Unticked rows are written too, or a tick that the model started with would survive its
    // removal.
    for (int row = 0; row < sets_->count(); ++row) {
        model_.setTicked(row, sets_->item(row)->checkState() == Qt::Checked);
    }
    // The dialog closes only after this call has returned.
    model_.accept(layer_, current_, post_);
    accept();
}

}  // namespace zantry

/*
 * Edits a private copy of the column choices, so the caller's list is untouched. Row n of the list
 * widget stands for entry n of choices_, and both must keep the same order. Ticks, width and
 * freeze mark are written into that copy as the user changes them, while filling_ blocks those
 * writes when the code itself fills the widgets. OK then derives the chosen columns from the copy.
 */
#include "ui/SetupColumnsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zantry {

namespace {

constexpr int kMaxColumnWidth = 9999;

}  // namespace

SetupColumnsDialog::SetupColumnsDialog(Purpose purpose, const QList<ColumnChoice>& choices,
                                       QWidget* parent)
    : QDialog(parent), choices_(choices) {
    // The purpose changes only the caption and the prompt; both uses get the same controls.
    const bool copy = purpose == Purpose::Copy;
    setWindowTitle(translated(copy ? kSelectColumnsCaption : kSetupColumnsCaption));
    setObjectName(QStringLiteral("SetupColumnsDlg"));

    auto* prompt = new QLabel(translated(copy ? kSelectColumnsPrompt : kSetupColumnsPrompt));
    prompt->setObjectName(QStringLiteral("prompt"));
    prompt->setWordWrap(true);

    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("columns"));
    up_ = new QPushButton(tr("Move &Up"));
    up_->setObjectName(QStringLiteral("moveUp"));
    down_ = new QPushButton(tr("Move &Dn"));
    down_->setObjectName(QStringLiteral("moveDown"));
    auto* widthLabel = new QLabel(tr("Width in Pixels"));
    width_ = new QSpinBox;
    width_->setObjectName(QStringLiteral("width"));
    width_->setRange(0, kMaxColumnWidth);
    widthLabel->setBuddy(width_);
    freeze_ = new QCheckBox(tr("Freeze Width"));
    freeze_->setObjectName(QStringLiteral("freeze"));

    auto* side = new QVBoxLayout;
    side->addWidget(up_);
    side->addWidget(down_);
    side->addSpacing(12);
    side->addWidget(widthLabel);
    side->addWidget(width_);
    side->addWidget(freeze_);
    side->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(prompt, 0, 0, 1, 2);
    grid->addWidget(list_, 1, 0);
    grid->addLayout(side, 1, 1);
    grid->addWidget(buttons, 2, 0, 1, 2);

    connect(buttons, &QDialogButtonBox::accepted, this, &SetupColumnsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SetupColumnsDialog::reject);
    connect(up_, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { moveSelected(1); });
    connect(list_, &QListWidget::currentRowChanged, this, [this] { showSelected(); });
    // A tick belongs to the row of the changed item, which need not be the selected one. Width and
    // freeze below go to the current row instead.
    connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int row = list_->row(item);
        if (!filling_ && row >= 0) {
            choices_[row].shown = item->checkState() == Qt::Checked;
        }
    });
    connect(width_, &QSpinBox::valueChanged, this, [this](int value) {
        const int row = list_->currentRow();
        if (!filling_ && row >= 0) {
            choices_[row].column.width = value;
        }
    });
    connect(freeze_, &QCheckBox::toggled, this, [this](bool on) {
        const int row = list_->currentRow();
        if (!filling_ && row >= 0) {
            choices_[row].column.frozen = on;
        }
    });

    fillList();
    list_->setCurrentRow(choices_.isEmpty() ? -1 : 0);
    // With no columns the current row stays at -1 and no row change is signalled, so this direct
    // call is what disables the side controls.
    showSelected();
}

void SetupColumnsDialog::fillList() {
    // The rollback puts back the previous value rather than false, so a showSelected that runs
    // during the fill leaves filling_ true until the fill is done.
    const QScopedValueRollback guard(filling_, true);
    list_->clear();
    for (const ColumnChoice& choice : choices_) {
        auto* item = new QListWidgetItem(choice.column.name);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(choice.shown ? Qt::Checked : Qt::Unchecked);
        list_->addItem(item);
    }
}

// Swaps the entries in choices_, rebuilds the rows from them and selects the moved entry again, so
// repeated clicks carry it further. With three columns, moving row 2 down gives target 3 and is
// refused. The row is tested by itself because no selection, -1, plus a step of 1 would give the
// valid target 0.
void SetupColumnsDialog::moveSelected(int step) {
    const int row = list_->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= choices_.size()) {
        return;
    }
    choices_.swapItemsAt(row, target);
    fillList();
    list_->setCurrentRow(target);
}

void SetupColumnsDialog::showSelected() {
    const int row = list_->currentRow();
    const bool any = row >= 0 && row < choices_.size();
    {
        // Setting the widgets emits their change signals, which would write back to the entry. The
        // spin box stops at 9999, so without the guard a stored width of 12000 would become 9999
        // merely by being selected.
        const QScopedValueRollback guard(filling_, true);
        width_->setValue(any ? choices_.at(row).column.width : kDefaultColumnWidth);
        freeze_->setChecked(any && choices_.at(row).column.frozen);
    }
    width_->setEnabled(any);
    freeze_->setEnabled(any);
    up_->setEnabled(any && row > 0);
    down_->setEnabled(any && row + 1 < choices_.size());
}

void SetupColumnsDialog::accept() {
    // Filled before the base class closes the dialog, so the result is ready for whoever reacts to
    // the acceptance. The qualifier is needed because the member of the same name hides the free
    // function.
    chosen_ = zantry::chosenColumns(choices_);
    QDialog::accept();
}

}  // namespace zantry

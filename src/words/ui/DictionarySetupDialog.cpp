/*
 * Lets the user choose a source for each dictionary row and manage a list of extra files. The
 * widgets pass edits to `model_` through their signals, and the model answers which controls are
 * enabled and which extras to list. Nothing reaches the settings until `done` saves the model on
 * acceptance. Exporting stands apart: it builds the text of a built-in list and writes it to a
 * chosen file.
 */
#include "words/ui/DictionarySetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

#include "app/Interaction.h"
#include "app/Progress.h"
#include "app/PromptForFile.h"
#include "export/TextFiles.h"
#include "ui/DialogButtons.h"
#include "ui/WindowPlacement.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {

using namespace dictsetuptext;

DictionarySetupDialog::DictionarySetupDialog(SettingsStore& settings, Interaction& interaction,
                                             ProgressFactory& progress, QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      interaction_(interaction),
      progress_(progress),
      model_(settings),
      extras_(new QListWidget) {
    setWindowTitle(translated(kCaption));
    setObjectName(u"DictionarySetupDlg"_s);
    setSizeGripEnabled(true);

    auto* grid = new QGridLayout;
    // One grid row per source. The row number also indexes `rows_` and the model, so the three
    // must keep the same order.
    for (int row = 0; row < DictionarySetupModel::kSourceCount; ++row) {
        SourceRow& r = rows_[row];
        const QString n = QString::number(row);
        r.choice = new QComboBox;
        r.choice->setObjectName(u"choice"_s + n);
        r.choice->addItems(DictionarySetupModel::choices());
        // The choice and the file are filled in before their signals are connected, so loading
        // them does not write back into the model.
        r.choice->setCurrentIndex(model_.choiceIndex(row));
        r.file = new QLineEdit(model_.customFile(row));
        r.file->setObjectName(u"file"_s + n);
        r.file->setMinimumWidth(220);
        r.browse = new QToolButton;
        r.browse->setObjectName(u"browse"_s + n);
        r.browse->setText(u"..."_s);
        r.exportButton = new QPushButton(translated(kExport));
        r.exportButton->setObjectName(u"export"_s + n);
        grid->addWidget(new QLabel(translated(DictionarySetupModel::rows()[row].label)), row, 0);
        grid->addWidget(r.choice, row, 1);
        grid->addWidget(r.file, row, 2);
        grid->addWidget(r.browse, row, 3);
        grid->addWidget(r.exportButton, row, 4);
        // The row is captured by value, because the loop variable is gone by the time a signal
        // arrives.
        connect(r.choice, &QComboBox::currentIndexChanged, this, [this, row](int index) {
            model_.setChoiceIndex(row, index);
            applyEnabling();
        });
        connect(r.file, &QLineEdit::textChanged, this,
                [this, row](const QString& path) { model_.setCustomFile(row, path); });
        connect(r.browse, &QToolButton::clicked, this, [this, row] { browse(row); });
        connect(r.exportButton, &QPushButton::clicked, this, [this, row] { exportBuiltIn(row); });
    }
    // The file boxes take the spare width.
    grid->setColumnStretch(2, 1);

    extras_->setObjectName(u"extras"_s);
    auto* add = new QPushButton(translated(kAdd));
    add->setObjectName(u"add"_s);
    auto* remove = new QPushButton(translated(kRemove));
    remove->setObjectName(u"remove"_s);
    connect(add, &QPushButton::clicked, this, &DictionarySetupDialog::addExtra);
    connect(remove, &QPushButton::clicked, this, &DictionarySetupDialog::removeExtra);
    // The item's row is used as the index into the model's extras, so the widget must list them in
    // the model's order, as `fillExtras` does.
    connect(extras_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        model_.setExtraChecked(extras_->row(item), item->checkState() == Qt::Checked);
    });
    auto* side = new QVBoxLayout;
    side->addWidget(add);
    side->addWidget(remove);
    side->addStretch();
    auto* extrasRow = new QHBoxLayout;
    extrasRow->addWidget(extras_, 1);
    extrasRow->addLayout(side);

    auto* note = new QLabel(translated(kNote));
    note->setWordWrap(true);
    QDialogButtonBox* buttons = okCancelButtons(*this);

    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addSpacing(6);
    top->addLayout(extrasRow, 1);
    top->addWidget(note);
    top->addWidget(buttons);

    fillExtras(-1);
    applyEnabling();
    // At least 620 by 420: a hint of 700 by 300 becomes 700 by 420.
    resize(sizeHint().expandedTo(QSize(620, 420)));
    restoreWindowPlacement(*this, settings_, QString::fromUtf16(kPlacementSection));
}

// Asks the model about every source again, so it can be called after a change to any one of them.
void DictionarySetupDialog::applyEnabling() {
    for (int row = 0; row < DictionarySetupModel::kSourceCount; ++row) {
        rows_[row].exportButton->setEnabled(model_.exportEnabled(row));
        rows_[row].file->setEnabled(model_.customFileEnabled(row));
        rows_[row].browse->setEnabled(model_.customFileEnabled(row));
    }
}

// `open` picks between opening and saving; the result is empty when there is no path to use, and
// the callers then do nothing.
std::optional<QString> DictionarySetupDialog::chooseTextFile(bool open, const char* title) {
    return promptForFile(settings_, interaction_, open, kTextFilesExtension,
                         translated(kTextFilesFilter), translated(title));
}

void DictionarySetupDialog::browse(int row) {
    if (const std::optional<QString> path = chooseTextFile(true, kDictionaryFileTitle)) {
        // Setting the text fires `textChanged`, and that connection carries the path into the
        // model.
        rows_[row].file->setText(*path);
    }
}

void DictionarySetupDialog::exportBuiltIn(int row) {
    QString text;
    {
        // The inner block destroys the progress object before the file prompt opens.
        const std::unique_ptr<Progress> progress = progress_.createProgress();
        progress->createProgress();
        text = builtInListText(DictionarySetupModel::rows()[row].source->builtIn, *progress);
        progress->closeProgress();
    }
    // With no text there is nothing to write, so the user is not asked for a file.
    if (text.isEmpty()) {
        return;
    }
    if (const std::optional<QString> path = chooseTextFile(false, kSaveFileNameTitle)) {
        writeUtf8TextFile(*path, text);
    }
}

void DictionarySetupDialog::addExtra() {
    if (const std::optional<QString> path = chooseTextFile(true, kDictionaryFileTitle)) {
        // The model returns the row to select, which is passed on as the list is rebuilt.
        fillExtras(model_.addExtra(*path));
    }
}

void DictionarySetupDialog::removeExtra() {
    const int row = extras_->currentRow();
    // A list widget can have a current item that is not selected, so both are tested. The row test
    // comes first because without a current row there is no item to ask.
    if (row < 0 || !extras_->currentItem()->isSelected()) {
        return;
    }
    fillExtras(model_.removeExtra(row));
}

void DictionarySetupDialog::fillExtras(int select) {
    // Each item is already in the widget when its check state is set, so `itemChanged` would
    // otherwise fire and write to the model while its extras are being iterated.
    const QSignalBlocker blocker(extras_);
    extras_->clear();
    for (const DictionarySetupModel::Extra& extra : model_.extras()) {
        auto* item = new QListWidgetItem(extra.path, extras_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(extra.checked ? Qt::Checked : Qt::Unchecked);
    }
    // A `select` of -1 leaves no current row.
    extras_->setCurrentRow(select);
}

void DictionarySetupDialog::done(int result) {
    if (result == QDialog::Accepted) {
        // Until this point the edits live in the model alone, so cancelling simply drops them with
        // the dialog.
        model_.save(settings_);
    }
    saveWindowPlacement(*this, settings_, QString::fromUtf16(kPlacementSection));
    QDialog::done(result);
}

}  // namespace zantry

#include "ui/TableView.h"

#include <QContextMenuEvent>
#include <QMenu>

#include "app/Interaction.h"
#include "app/SettingsStore.h"
#include "commands/RowText.h"
#include "core/GenericTable.h"
#include "export/CsvFile.h"
#include "ui/ColorsFontDialog.h"
#include "ui/DialogRunner.h"
#include "ui/SetupColumnsDialog.h"
#include "ui/TableCommandIds.h"
#include "ui/TableSelectionModel.h"

namespace zantry {

bool TableView::handlesCommand(int id) const {
    switch (id) {
        case listcmd::kCopyAll:
        case listcmd::kCopySelected:
        case listcmd::kSelectColumnsCopyAll:
        case listcmd::kSelectColumnsCopySelected:
        case listcmd::kExportAllCsv:
        case listcmd::kExportSelectedCsv:
        case listcmd::kSelectAll:
        case listcmd::kUnselectAll:
        case listcmd::kInvertSelection:
        case listcmd::kDeleteSelected:
        case listcmd::kColorsAndFonts:
        case listcmd::kSetupColumns:
            return true;
        default:
            return false;
    }
}

bool TableView::isCommandEnabled(int id) const {
    const bool hasRows = rowCount() > 0;
    const bool hasSelection = selection_->hasRowsSelected();
    switch (id) {
        case listcmd::kCopyAll:
        case listcmd::kExportAllCsv:
        case listcmd::kSelectAll:
        case listcmd::kInvertSelection:
            return hasRows;
        case listcmd::kCopySelected:
        case listcmd::kExportSelectedCsv:
        case listcmd::kUnselectAll:
            return hasSelection;
        // The column-selection dialogs choose from the chooser list, so they need one.
        case listcmd::kSelectColumnsCopyAll:
            return hasRows && !chooserColumns_.isEmpty();
        case listcmd::kSelectColumnsCopySelected:
            return hasSelection && !chooserColumns_.isEmpty();
        case listcmd::kDeleteSelected:
            return hasSelection && table_ != nullptr;
        case listcmd::kColorsAndFonts:
            return keepColors_;
        case listcmd::kSetupColumns:
            return !chooserColumns_.isEmpty();
        default:
            return false;
    }
}

bool TableView::handleCommand(int id) {
    switch (id) {
        case listcmd::kCopyAll:
            copyRows(plainColumnList(), false);
            return true;
        case listcmd::kCopySelected:
            copyRows(plainColumnList(), true);
            return true;
        case listcmd::kSelectColumnsCopyAll:
            selectColumnsAndCopy(false);
            return true;
        case listcmd::kSelectColumnsCopySelected:
            selectColumnsAndCopy(true);
            return true;
        case listcmd::kExportAllCsv:
            exportRowsToCsv(false);
            return true;
        case listcmd::kExportSelectedCsv:
            exportRowsToCsv(true);
            return true;
        case listcmd::kSelectAll:
            selectAllRows();
            return true;
        case listcmd::kUnselectAll:
            unselectAllRows();
            return true;
        case listcmd::kInvertSelection:
            invertSelection();
            return true;
        case listcmd::kDeleteSelected:
            deleteSelected();
            return true;
        case listcmd::kColorsAndFonts:
            colorsAndFont();
            return true;
        case listcmd::kSetupColumns:
            setupColumns();
            return true;
        default:
            return false;
    }
}

bool TableView::isMenuItemAvailable(int /*id*/) const {
    return true;
}

bool TableView::isMenuItemEnabled(int id) const {
    return handlesCommand(id) ? isCommandEnabled(id) : true;
}

QString TableView::rowsText(const QString& columns, bool selectedOnly, const QString& message) {
    const RowTextSource source{columnNames(),
                               [this](int row, int column) { return cellText(row, column); }};
    if (selectedOnly) {
        const QList<int> rows = selectedRows();
        return buildRowsText(columns, source, RowRange::only(rows), services_.progress, message);
    }
    return buildRowsText(columns, source, RowRange::all(rowCount()), services_.progress, message);
}

void TableView::copyRows(const QString& columns, bool selectedOnly) {
    if (table_) {
        if (selectedOnly) {
            table_->copySelectedRowsAsText(selectedRows(), columns, services_.interaction);
        } else {
            table_->copyRowsAsText(columns, services_.interaction);
        }
        return;
    }
    const QString text = rowsText(columns, selectedOnly, QString::fromUtf16(kCopyingMessage));
    if (!text.isEmpty()) {
        services_.interaction.setText(text);
    }
}

void TableView::exportRowsToCsv(bool selectedOnly) {
    const QString columns = plainColumnList();
    const QString text = csvExportText(
        rowsText(columns, selectedOnly, QString::fromUtf16(kExportingMessage)), columns);
    if (!text.isEmpty()) {
        saveTextAsCsvFile(services_.settings, services_.interaction, text);
    }
}

void TableView::selectColumnsAndCopy(bool selectedOnly) {
    if (chooserColumns_.isEmpty()) {
        return;
    }
    SetupColumnsDialog dlg(SetupColumnsDialog::Purpose::Copy,
                           columnChoicesFor(chooserColumns_, columnItems()), this);
    if (dialogs().run(dlg) == QDialog::Accepted) {
        copyRows(zantry::plainColumnList(dlg.chosenColumns()), selectedOnly);
    }
}

void TableView::setupColumns() {
    if (chooserColumns_.isEmpty()) {
        return;
    }
    SetupColumnsDialog dlg(SetupColumnsDialog::Purpose::Display,
                           columnChoicesFor(chooserColumns_, columnItems()), this);
    if (dialogs().run(dlg) != QDialog::Accepted || dlg.chosenColumns().isEmpty()) {
        return;
    }
    applyColumnSpec(columnSpecText(dlg.chosenColumns()));
    services_.settings.writeSettingString(section_, QString::fromUtf16(kColumnsKey), columnSpec());
}

void TableView::colorsAndFont() {
    if (!keepColors_) {
        return;
    }
    ColorsFontDialog dlg(services_.settings, services_.interaction, dialogs(), section_, this);
    if (dialogs().run(dlg) == QDialog::Accepted) {
        reloadColorsAndFont();
    }
}

void TableView::deleteSelected() {
    if (!table_) {
        return;
    }
    const int deleted = table_->deleteRows(selectedRows());
    unselectAllRows();
    setRowCount(table_->rowCount());
    Q_EMIT tableRowsDeleted(deleted);
}

void TableView::buildContextMenu(QMenu& menu) {
    for (const ListMenuItem& item : ownMenu_) {
        if (item.id == 0) {
            menu.addSeparator();
            continue;
        }
        if (!isMenuItemAvailable(item.id)) {
            continue;
        }
        QAction* action = menu.addAction(item.text);
        action->setData(item.id);
        action->setEnabled(isMenuItemEnabled(item.id));
        connect(action, &QAction::triggered, this, [this, id = item.id] { runMenuCommand(id); });
    }
    QList<std::pair<int, const char16_t*>> generic;
    if (keepColors_) {
        generic.append({listcmd::kColorsAndFonts, kColorsAndFontsText});
    }
    if (!chooserColumns_.isEmpty()) {
        generic.append({listcmd::kSetupColumns, kSetupColumnsText});
    }
    if (!generic.isEmpty() && !menu.isEmpty()) {
        menu.addSeparator();
    }
    for (const auto& [id, text] : generic) {
        QAction* action = menu.addAction(QString::fromUtf16(text));
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id = id] { runMenuCommand(id); });
    }
}

void TableView::runMenuCommand(int id) {
    if (!handlesCommand(id) || !handleCommand(id)) {
        Q_EMIT commandRequested(id);
    }
}

void TableView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    buildContextMenu(menu);
    if (!menu.isEmpty()) {
        menu.exec(event->globalPos());
    }
    event->accept();
}

}  // namespace zantry

/*
 * Carries out the list's own commands: copying, CSV export, selection, deletion and the column and
 * colour dialogs. A menu choice goes through runMenuCommand to handleCommand, and ids the list
 * does not know leave as the commandRequested signal. Copying and deleting are handed to the
 * attached table when there is one, while export builds its text from the cells. The dialogs work
 * on the current layout or the settings section, and the list then applies the result to itself.
 */
#include "ui/XTListCtrlEx.h"

#include <QContextMenuEvent>
#include <QMenu>

#include "app/Interaction.h"
#include "app/SettingsStore.h"
#include "commands/RowText.h"
#include "core/GenericTableData.h"
#include "export/CsvFile.h"
#include "ui/ColorsFontDlg.h"
#include "ui/DialogRunner.h"
#include "ui/ListCtrlCommands.h"
#include "ui/ListSelectionModel.h"
#include "ui/SetupColumnsDlg.h"

namespace zantry {

// Says only whether the id belongs to the list, whatever its state. It must name the same ids as
// handleCommand: one missing here would be sent out by runMenuCommand instead of being run.
bool CXTListCtrlEx::handlesCommand(int id) const {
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

bool CXTListCtrlEx::isCommandEnabled(int id) const {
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
            // Deletion is done by the table, so a list showing only a row count cannot offer it.
            return hasSelection && table_ != nullptr;
        case listcmd::kColorsAndFonts:
            return keepColors_;
        case listcmd::kSetupColumns:
            return !chooserColumns_.isEmpty();
        default:
            return false;
    }
}

// True means the id was recognised, not that anything changed: kSetupColumns returns true even
// when an empty chooser list makes setupColumns return at once. Enabled state is not checked here.
bool CXTListCtrlEx::handleCommand(int id) {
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

bool CXTListCtrlEx::isMenuItemAvailable(int /*id*/) const {
    return true;
}

// The list can judge only its own commands; any other id counts as enabled.
bool CXTListCtrlEx::isMenuItemEnabled(int id) const {
    return handlesCommand(id) ? isCommandEnabled(id) : true;
}

// Column names and cellText use the same column order, so a name's position is the index its cells
// are fetched with. For all rows only the count is passed, which spares building a list of every
// row number.
QString CXTListCtrlEx::rowsText(const QString& columns, bool selectedOnly, const QString& message) {
    const RowTextSource source{columnNames(),
                               [this](int row, int column) { return cellText(row, column); }};
    if (selectedOnly) {
        const QList<int> rows = selectedRows();
        return BuildRowsText(columns, source, RowRange::only(rows), services_.progress, message);
    }
    return BuildRowsText(columns, source, RowRange::all(rowCount()), services_.progress, message);
}

void CXTListCtrlEx::copyRows(const QString& columns, bool selectedOnly) {
    // An attached table does its own copying and is given the interaction object to do it with;
    // the text below is built only for lists without a table.
    if (table_) {
        if (selectedOnly) {
            table_->CopySelectedRowsAsText(selectedRows(), columns, services_.interaction);
        } else {
            table_->CopyRowsAsText(columns, services_.interaction);
        }
        return;
    }
    const QString text = rowsText(columns, selectedOnly, QString::fromUtf16(kCopyingMessage));
    // Empty text leaves the clipboard as it was.
    if (!text.isEmpty()) {
        services_.interaction.setText(text);
    }
}

void CXTListCtrlEx::exportRowsToCsv(bool selectedOnly) {
    const QString columns = plainColumnList();
    // The same column list goes to both calls, so the CSV step describes exactly the columns the
    // text was built from.
    const QString text = CsvExportText(
        rowsText(columns, selectedOnly, QString::fromUtf16(kExportingMessage)), columns);
    if (!text.isEmpty()) {
        SaveTextAsCsvFile(services_.settings, services_.interaction, text);
    }
}

// The chosen columns serve this one copy; the list's own layout and the stored spec stay as they
// are.
void CXTListCtrlEx::selectColumnsAndCopy(bool selectedOnly) {
    if (chooserColumns_.isEmpty()) {
        return;
    }
    CSetupColumnsDlg dlg(CSetupColumnsDlg::Purpose::Copy,
                         ColumnChoicesFor(chooserColumns_, columnItems()), this);
    if (dialogs().run(dlg) == QDialog::Accepted) {
        copyRows(PlainColumnList(dlg.chosenColumns()), selectedOnly);
    }
}

void CXTListCtrlEx::setupColumns() {
    if (chooserColumns_.isEmpty()) {
        return;
    }
    CSetupColumnsDlg dlg(CSetupColumnsDlg::Purpose::Display,
                         ColumnChoicesFor(chooserColumns_, columnItems()), this);
    // Accepting with no columns chosen counts as a cancel, since applying it would leave a list
    // without columns.
    if (dialogs().run(dlg) != QDialog::Accepted || dlg.chosenColumns().isEmpty()) {
        return;
    }
    applyColumnSpec(ColumnSpecText(dlg.chosenColumns()));
    // Stored at once rather than left to the destructor. columnSpec reads the widths back from the
    // header, so what is saved is what the header accepted.
    services_.settings.WriteSettingString(section_, QString::fromUtf16(kColumnsKey), columnSpec());
}

void CXTListCtrlEx::colorsAndFont() {
    if (!keepColors_) {
        return;
    }
    CColorsFontDlg dlg(services_.settings, services_.interaction, dialogs(), section_, this);
    if (dialogs().run(dlg) == QDialog::Accepted) {
        // The accepted values are not taken from the dialog object but read again from the section
        // it was given.
        reloadColorsAndFont();
    }
}

void CXTListCtrlEx::deleteSelected() {
    if (!table_) {
        return;
    }
    // The selection is cleared after the table has used it but before the count shrinks, because
    // its row numbers no longer mean the same rows. Deleting 7 to 9 of 10 leaves 7 rows, so the
    // old range would lie past the end. The signal comes last, when listeners can read the new
    // count.
    const int deleted = table_->DeleteRows(selectedRows());
    unselectAllRows();
    setRowCount(table_->rowCount());
    Q_EMIT tableRowsDeleted(deleted);
}

// Own items come first, with id 0 standing for a separator. The two generic items are added under
// the same conditions that isCommandEnabled tests for them, so they need no setEnabled call.
void CXTListCtrlEx::buildContextMenu(QMenu& menu) {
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
    // Separates the generic items from the own ones, and is left out when either group is empty.
    if (!generic.isEmpty() && !menu.isEmpty()) {
        menu.addSeparator();
    }
    for (const auto& [id, text] : generic) {
        QAction* action = menu.addAction(QString::fromUtf16(text));
        action->setData(id);
        // The id is copied into the lambda, which runs after this loop and its list are gone.
        connect(action, &QAction::triggered, this, [this, id = id] { runMenuCommand(id); });
    }
}

// A command the list does not know, or that handleCommand turns down, is passed on to whoever
// listens.
void CXTListCtrlEx::runMenuCommand(int id) {
    if (!handlesCommand(id) || !handleCommand(id)) {
        Q_EMIT commandRequested(id);
    }
}

void CXTListCtrlEx::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    buildContextMenu(menu);
    if (!menu.isEmpty()) {
        menu.exec(event->globalPos());
    }
    // Accepted even when no menu was shown, so the event does not travel on to the parent widget.
    event->accept();
}

}  // namespace zantry

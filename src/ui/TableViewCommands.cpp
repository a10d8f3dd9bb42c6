#include "ui/TableView.h"

#include <QContextMenuEvent>
#include <QMenu>

#include "app/Interaction.h"
#include "app/SettingsStore.h"
#include "commands/CommandTable.h"
#include "commands/RowText.h"
#include "core/GenericTable.h"
#include "export/CsvFile.h"
#include "export/run/CsvExportRun.h"
#include "ui/ColorsFontDialog.h"
#include "ui/DialogRunner.h"
#include "ui/SetupColumnsDialog.h"
#include "ui/TableSelectionModel.h"

namespace zantry {

// This list must match the cases of handleCommand(). An id added only there would never run from
// the menu: runMenuCommand() asks here first and would emit it as a request, and
// isMenuItemEnabled() would leave its item always enabled.
bool TableView::handlesCommand(CommandId id) const {
    switch (id) {
        case CommandId::CopyAll:
        case CommandId::CopySelected:
        case CommandId::SelectColumnsCopyAll:
        case CommandId::SelectColumnsCopySelected:
        case CommandId::ExportAllCsv:
        case CommandId::ExportSelectedCsv:
        case CommandId::SelectAll:
        case CommandId::UnselectAll:
        case CommandId::InvertSelection:
        case CommandId::DeleteSelectedRows:
        case CommandId::ColorsAndFonts:
        case CommandId::SetupColumns:
            return true;
        default:
            return false;
    }
}

bool TableView::isCommandEnabled(CommandId id) const {
    const bool hasRows = rowCount() > 0;
    const bool hasSelection = selection_->hasRowsSelected();
    switch (id) {
        case CommandId::CopyAll:
        case CommandId::ExportAllCsv:
        case CommandId::SelectAll:
        case CommandId::InvertSelection:
            return hasRows;
        case CommandId::CopySelected:
        case CommandId::ExportSelectedCsv:
        case CommandId::UnselectAll:
            return hasSelection;
        // The column-selection dialogs choose from the chooser list, so they need one.
        case CommandId::SelectColumnsCopyAll:
            return hasRows && !chooserColumns_.isEmpty();
        case CommandId::SelectColumnsCopySelected:
            return hasSelection && !chooserColumns_.isEmpty();
        // Deletion works on table_ alone, so a view without one keeps the command disabled even
        // with rows selected.
        case CommandId::DeleteSelectedRows:
            return hasSelection && table_ != nullptr;
        case CommandId::ColorsAndFonts:
            return keepColors_;
        case CommandId::SetupColumns:
            return !chooserColumns_.isEmpty();
        default:
            return false;
    }
}

// The result says whether the id was recognised, not whether anything changed: a cancelled dialog
// or a copy that yields no text still returns true.
bool TableView::handleCommand(CommandId id) {
    switch (id) {
        case CommandId::CopyAll:
            copyRows(plainColumnList(), false);
            return true;
        case CommandId::CopySelected:
            copyRows(plainColumnList(), true);
            return true;
        case CommandId::SelectColumnsCopyAll:
            selectColumnsAndCopy(false);
            return true;
        case CommandId::SelectColumnsCopySelected:
            selectColumnsAndCopy(true);
            return true;
        case CommandId::ExportAllCsv:
            exportRowsToCsv(false);
            return true;
        case CommandId::ExportSelectedCsv:
            exportRowsToCsv(true);
            return true;
        case CommandId::SelectAll:
            selectAllRows();
            return true;
        case CommandId::UnselectAll:
            unselectAllRows();
            return true;
        case CommandId::InvertSelection:
            invertSelection();
            return true;
        case CommandId::DeleteSelectedRows:
            deleteSelected();
            return true;
        case CommandId::ColorsAndFonts:
            colorsAndFont();
            return true;
        case CommandId::SetupColumns:
            setupColumns();
            return true;
        default:
            return false;
    }
}

// buildContextMenu() leaves out an item for which this returns false; answering true keeps each
// entry of ownMenu_.
bool TableView::isMenuItemAvailable(CommandId /*id*/) const {
    return true;
}

bool TableView::isMenuItemEnabled(CommandId id) const {
    // isCommandEnabled() answers false for an id it does not know, which would grey out the items
    // meant for a receiver of commandRequested, so those ids count as enabled.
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

// With a table_, the table makes the text itself and is handed the interaction; otherwise the text
// is built here from the view's own cells.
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
    // A copy that yields no text does not replace what was set before.
    if (!text.isEmpty()) {
        services_.interaction.setText(text);
    }
}

void TableView::exportRowsToCsv(bool selectedOnly) {
    const QString columns = plainColumnList();
    // The same column list goes to the row text and to csvExportText(), so both work on the same
    // columns. Unlike copyRows(), this path reads the view's cells even when table_ is set.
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
        // The namespace is needed: inside the class the bare name finds the member
        // plainColumnList(), which hides the free function taking the chosen columns.
        copyRows(zantry::plainColumnList(dlg.chosenColumns()), selectedOnly);
    }
}

void TableView::setupColumns() {
    if (chooserColumns_.isEmpty()) {
        return;
    }
    SetupColumnsDialog dlg(SetupColumnsDialog::Purpose::Display,
                           columnChoicesFor(chooserColumns_, columnItems()), this);
    // Accepting with no column chosen counts as a cancel, so the view keeps its columns.
    if (dialogs().run(dlg) != QDialog::Accepted || dlg.chosenColumns().isEmpty()) {
        return;
    }
    applyColumnSpec(columnSpecText(dlg.chosenColumns()));
    // The stored text is read back from the view after applying, so the setting holds the columns
    // as the view reports them.
    kColumnsSetting.setIn(services_.settings, section_, columnSpec());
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
    // The order matters. The selected row numbers are read before the deletion and dropped before
    // the count shrinks: with rows 8 and 9 of 10 deleted, the count becomes 8 and neither number
    // names a row any more. The signal goes last, so receivers find the new count in place.
    const int deleted = table_->deleteRows(selectedRows());
    unselectAllRows();
    setRowCount(table_->rowCount());
    Q_EMIT tableRowsDeleted(deleted);
}

void TableView::buildContextMenu(QMenu& menu) {
    for (const ListMenuItem& item : ownMenu_) {
        if (item.id == CommandId::None) {
            menu.addSeparator();
            continue;
        }
        if (!isMenuItemAvailable(item.id)) {
            continue;
        }
        // An entry without a text of its own shows the command's standard one.
        QAction* action =
            menu.addAction(item.text.isEmpty() ? menuText(commandInfo(item.id)) : item.text);
        action->setData(int(item.id));
        action->setEnabled(isMenuItemEnabled(item.id));
        // The id is copied into the lambda, because the action outlives this pass of the loop.
        connect(action, &QAction::triggered, this, [this, id = item.id] { runMenuCommand(id); });
    }
    addGenericMenuItems(menu);
}

void TableView::addGenericMenuItems(QMenu& menu) {
    QList<CommandId> generic;
    if (keepColors_) {
        generic.append(CommandId::ColorsAndFonts);
    }
    if (!chooserColumns_.isEmpty()) {
        generic.append(CommandId::SetupColumns);
    }
    // The separator is added only between two groups, never at the top of an otherwise empty menu.
    if (!generic.isEmpty() && !menu.isEmpty()) {
        menu.addSeparator();
    }
    for (CommandId id : std::as_const(generic)) {
        // No setEnabled() is needed here: the conditions that add these two items are the same
        // ones isCommandEnabled() tests for them.
        QAction* action = menu.addAction(menuText(commandInfo(id)));
        action->setData(int(id));
        connect(action, &QAction::triggered, this, [this, id] { runMenuCommand(id); });
    }
}

void TableView::runMenuCommand(CommandId id) {
    // The handler runs at most once, and the signal goes out only when it did not take the
    // command.
    if (!handlesCommand(id) || !handleCommand(id)) {
        Q_EMIT commandRequested(id);
    }
}

void TableView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    buildContextMenu(menu);
    if (!menu.isEmpty()) {
        // exec() returns only once the menu has closed, so the menu can live on the stack.
        menu.exec(event->globalPos());
    }
    // Accepted even when no menu was shown, so the event does not travel on to the parent widget.
    event->accept();
}

}  // namespace zantry

/*
 * Shows the project's current domain list as a table and carries out the commands that work on its
 * rows. Cell texts and row icons are read from the list by row number when asked for, so
 * syncRowCount has to follow a change of list or of its length. Commands come in through
 * handleCommand, which passes those it has no case for to TablePane. Selection commands turn the
 * selected ranges into one flag per row, let the listview functions work on the flags, and turn
 * them back into ranges.
 */
#include "ui/DomainListView.h"

#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>

#include "app/FontSettingStore.h"
#include "app/Progress.h"
#include "commands/CommandLayer.h"
#include "commands/CommandTable.h"
#include "commands/ListViewCommands.h"
#include "core/RowRanges.h"
#include "project/ProjectDocument.h"
#include "ui/ActionManager.h"
#include "ui/BusyCursor.h"
#include "ui/CommandIcons.h"
#include "ui/FontConversion.h"
#include "watch/LookalikeList.h"

namespace zantry {

namespace {

using I = CommandId;

// The list's context menu, None for a separator; commands that are not the view's own belong to
// other features.
constexpr CommandId kContextMenu[] = {
    I::CopySelection,
    I::CopyAllRows,
    I::None,
    I::DeleteSelected,
    I::DeleteAll,
    I::None,
    I::SelectAll,
    I::SelectHighlighted,
    I::UnselectAll,
    I::InvertSelection,
    I::None,
    I::SpacesToHyphens,
    I::RemoveSpaces,
    I::RemoveHyphens,
    I::RemoveDuplicates,
    I::None,
    I::OpenInBrowser,
    I::None,
    I::ExportAllCsv,
    I::ExportSelectedCsv,
    I::None,
    I::EditDictionary,
    I::CustomizeWordSplit,
    I::SetupDictionaries,
    I::None,
    I::SortOnSplitStatus,
    I::None,
    I::TableFont,
};

// Takes the layer as a parameter because the base class is built before layer_ is set.
TableView::Services servicesOf(CommandLayer& layer) {
    return {layer.settings(), layer.interaction(), layer.progressFactory()};
}

}  // namespace

DomainListView::DomainListView(CommandLayer& layer, QWidget* parent)
    : TablePane(servicesOf(layer), QString::fromUtf16(kDomainListSection),
                QString::fromUtf16(kDomainListColumns), parent),
      layer_(layer),
      doc_(layer.document()),
      unsplitIcon_(namedIcon(QStringLiteral("mark-unsplit"))),
      oneLetterIcon_(namedIcon(QStringLiteral("mark-one-letter"))) {
    setKeepColorsAndFont(false);
    setDoubleClickCommand(CommandId::OpenInBrowser);
    // Split marks put an icon before some rows' numbers.
    setReservesRowIconSpace(true);
    // Colours and font are fetched once here; later palette changes come through changeEvent, and
    // a new font through applyTableFont.
    reloadThemeColors();
    applyTableFont(loadFontSetting(layer_.settings(), QString::fromUtf16(kTableFontSection)));
}

void DomainListView::setFindTextAsker(std::function<std::optional<QString>()> ask) {
    askFindText_ = std::move(ask);
}

// Gives nullptr when the document has no current list, so callers check. The const reference makes
// this a read-only lookup, while the sorts ask doc_ itself for a list they can reorder.
const DomainList* DomainListView::currentList() const {
    const ProjectDocument& doc = doc_;
    return doc.list(doc.currentList());
}

void DomainListView::syncRowCount() {
    const DomainList* list = currentList();
    // The columns are switched before the count is set, so rows are not added under the other kind
    // of list's columns. No list counts as a plain domain list with 0 rows.
    followListShape(list && isLookalikeList(*list));
    const int rows = list ? int(list->count()) : 0;
    // Setting the same count again would drop the selection for nothing.
    if (rows != rowCount()) {
        setRowCount(rows);
    } else {
        // An equal count does not mean equal contents: another list of 500 names may have replaced
        // the first 500, so the rows are still repainted.
        redrawRows();
    }
}

// Runs on each sync but switches sections only when the kind of list changes; lookalikeLayout_
// remembers which layout is in place.
void DomainListView::followListShape(bool lookalikes) {
    if (lookalikes == lookalikeLayout_) {
        return;
    }
    lookalikeLayout_ = lookalikes;
    if (lookalikes) {
        switchSection(QString::fromUtf16(kLookalikeListSection),
                      QString::fromUtf16(kLookalikeListColumns));
    } else {
        switchSection(QString::fromUtf16(kDomainListSection),
                      QString::fromUtf16(kDomainListColumns));
    }
}

void DomainListView::applyTableFont(const FontSetting& font) {
    setListFont(toQFont(font));
}

void DomainListView::reloadThemeColors() {
    // The active group, whatever state the window is in when the palette arrives.
    const QPalette& p = palette();
    // Plain and alternate rows get different backgrounds but share one text colour.
    setRowColors(p.color(QPalette::Active, QPalette::Base),
                 p.color(QPalette::Active, QPalette::Text),
                 p.color(QPalette::Active, QPalette::AlternateBase),
                 p.color(QPalette::Active, QPalette::Text));
}

void DomainListView::changeEvent(QEvent* event) {
    TablePane::changeEvent(event);
    // The row colours were handed over as fixed values, so a new palette has to be read and passed
    // on again.
    if (event->type() == QEvent::PaletteChange) {
        reloadThemeColors();
    }
}

QString DomainListView::cellText(int row, int column) const {
    const DomainList* list = currentList();
    // Checked against the list itself rather than rowCount(), which may lag behind it until the
    // next syncRowCount. A row out of range gives an empty text.
    if (!list || row < 0 || row >= list->count()) {
        return {};
    }
    EntryBuffer buffer;
    return listview::cellText(list->at(row, buffer), row, column);
}

QIcon DomainListView::rowIcon(int row) const {
    const DomainList* list = currentList();
    if (!list || row < 0 || row >= list->count()) {
        return {};
    }
    EntryBuffer buffer;
    switch (listview::markIcon(list->at(row, buffer))) {
        case listview::kUnsplitIcon:
            return unsplitIcon_;
        case listview::kOneLetterIcon:
            return oneLetterIcon_;
        default:
            return {};
    }
}

void DomainListView::sortByColumn(int column, bool ascending) {
    DomainList* list = doc_.list(doc_.currentList());
    // Sorting millions of names takes a few seconds and reports no progress: show it is busy.
    const BusyCursor busy;
    // The sort goes by the column's name, not its number, since the two layouts have their own
    // columns. The follow-up runs only when the sort returns true.
    if (list && listview::sortByColumn(*list, columnNames().value(column), ascending)) {
        listReordered();
    }
}

// Must follow a reordering of the list. The row count is unchanged, so a redraw is enough, but the
// selected row numbers now stand for other entries, so listeners are told that the selection
// changed.
void DomainListView::listReordered() {
    layer_.noteEntriesMoved(doc_.currentList());
    redrawRows();
    Q_EMIT selectionChangedByUser();
}

bool DomainListView::hasSelection() const {
    return selectedCount() > 0;
}

// Names the commands that get a context menu item even without a shared action. SelectAll and
// UnselectAll belong here although TablePane carries them out; a command added to handleCommand's
// switch needs an entry here too.
bool DomainListView::isOwnCommand(CommandId id) {
    switch (id) {
        case CommandId::CopySelection:
        case CommandId::CopyAllRows:
        case CommandId::Find:
        case CommandId::OpenInBrowser:
        case CommandId::SelectHighlighted:
        case CommandId::InvertSelection:
        case CommandId::SortOnSplitStatus:
        case CommandId::SelectAll:
        case CommandId::UnselectAll:
            return true;
        default:
            return false;
    }
}

bool DomainListView::isCommandEnabled(CommandId id) const {
    switch (id) {
        case CommandId::CopySelection:
        case CommandId::UnselectAll:
            return hasSelection();
        case CommandId::CopyAllRows:
        case CommandId::Find:
        case CommandId::SelectHighlighted:
        case CommandId::InvertSelection:
        case CommandId::SortOnSplitStatus:
        case CommandId::SelectAll:
            return hasRows();
        case CommandId::OpenInBrowser: {
            // Counting first keeps a selection of millions of rows from being listed.
            if (selectedCount() != 1) {
                return false;
            }
            const int row = selectedRows().value(0);
            // The count is known to be 1 by now; the callback reads the selected row's cells by
            // column number.
            return listview::canOpenInBrowser(1, columnNames(),
                                              [&](int c) { return cellText(row, c); });
        }
        default:
            return TablePane::isCommandEnabled(id);
    }
}

// True means the command was taken, not that it changed something: a cancelled Find also returns
// true. Enabling is not checked here; that is left to isCommandEnabled.
bool DomainListView::handleCommand(CommandId id) {
    switch (id) {
        case CommandId::CopySelection:
            copyRows(QStringLiteral("Domain"), true);
            return true;
        case CommandId::CopyAllRows:
            copyRows(QStringLiteral("Domain"), false);
            return true;
        case CommandId::Find:
            find();
            return true;
        case CommandId::OpenInBrowser:
            openInBrowser();
            return true;
        case CommandId::SelectHighlighted:
            selectHighlighted();
            return true;
        case CommandId::InvertSelection:
            invertSelection();
            return true;
        case CommandId::SortOnSplitStatus:
            sortOnWordSplitStatus();
            return true;
        default:
            return TablePane::handleCommand(id);
    }
}

void DomainListView::find() {
    if (!askFindText_) {
        return;
    }
    const std::optional<QString> text = askFindText_();
    if (!text || text->isEmpty()) {
        return;
    }
    const int hit = listview::findInList(doc_, doc_.currentList(), *text);
    // A negative result means no match, and the selection then stays as it was.
    if (hit >= 0) {
        selectOnly(hit);
    }
}

void DomainListView::openInBrowser() {
    // The rows are listed only when exactly one is selected. With 3 selected, the list stays
    // empty, the count passed on is 0 and row is -1, for which cellText gives an empty text.
    const QList<int> rows = selectedCount() == 1 ? selectedRows() : QList<int>();
    const int row = rows.value(0, -1);
    listview::openInBrowser(layer_.interaction(), int(rows.size()), columnNames(),
                            [&](int c) { return cellText(row, c); });
}

// Gives one flag per table row. Ranges include both ends: {2, 4} in a table of 6 rows sets flags
// 2, 3 and 4.
std::vector<bool> DomainListView::selectionFlags() const {
    const int rows = rowCount();
    std::vector<bool> flags(size_t(rows), false);
    for (const auto& [first, last] : selectedRanges()) {
        // Clamped to the table, so a range {8, 12} with 10 rows sets only flags 8 and 9 instead of
        // writing past the end.
        for (int r = std::max(first, 0); r <= last && r < rows; ++r) {
            flags[size_t(r)] = true;
        }
    }
    return flags;
}

// The selection goes over as runs of rows: a million scattered rows are a few calls' work.
void DomainListView::applySelection(const std::vector<bool>& selected) {
    RowRanges ranges;
    // Takes the shorter of the two lengths, so neither a missing flag is read nor a missing row
    // selected.
    const int rows = std::min(rowCount(), int(selected.size()));
    for (int r = 0; r < rows;) {
        if (!selected[size_t(r)]) {
            ++r;
            continue;
        }
        const int first = r;
        while (r < rows && selected[size_t(r)]) {
            ++r;
        }
        // r already stands one past the run, hence r - 1. Flags 0 1 1 0 1 give {1, 2} and {4, 4}.
        ranges.append({first, r - 1});
    }
    setSelectedRanges(ranges);
}

void DomainListView::selectHighlighted() {
    const DomainList* list = currentList();
    if (!list) {
        return;
    }
    // The flags start from the present selection and are sized by rowCount(), so the table must be
    // in step with the list before this runs.
    std::vector<bool> flags = selectionFlags();
    const auto progress = layer_.progressFactory().createProgress();
    listview::selectHighlighted(*list, flags, *progress);
    applySelection(flags);
}

// Needs only the row count, not the entries, so there is no list to check; with no rows the flags
// are empty and so is the new selection.
void DomainListView::invertSelection() {
    std::vector<bool> flags = selectionFlags();
    const auto progress = layer_.progressFactory().createProgress();
    listview::invertSelection(rowCount(), flags, *progress);
    applySelection(flags);
}

void DomainListView::sortOnWordSplitStatus() {
    const BusyCursor busy;
    if (DomainList* list = doc_.list(doc_.currentList())) {
        // Unlike sortByColumn, this runs listReordered after each sort, without asking whether the
        // order changed.
        listview::sortByWordSplitStatus(*list);
        listReordered();
    }
}

bool DomainListView::handlesCommand(CommandId id) const {
    return isOwnCommand(id) || TablePane::handlesCommand(id);
}

// Returns the shared action itself when it has no shorter menu text, a new item owned by the menu
// when it has one or when only this view knows the command, and nullptr when neither can carry it
// out. The caller leaves nullptr out of the menu.
QAction* DomainListView::contextAction(CommandId id, QMenu& menu) {
    const CommandInfo& info = commandInfo(id);
    QAction* shared = actions_ ? actions_->action(id) : nullptr;
    if (shared && !*info.altText) {
        return shared;
    }
    if (!shared && !isOwnCommand(id)) {
        return nullptr;
    }
    // The menu names some commands more briefly than the menu bar: an item of its own that
    // stands for the shared action.
    // It shows the icon and the key of its twin in the menu bar; the key stays the twin's.
    QString text = altMenuText(info);
    if (shared && !shared->shortcut().isEmpty()) {
        // Qt menus show what follows a tab in the shortcut column. Setting the key on this item as
        // well would give two actions the same shortcut, which Qt treats as ambiguous.
        text += QLatin1Char('\t') + shared->shortcut().toString(QKeySequence::NativeText);
    }
    auto* item = new QAction(text, &menu);
    item->setIcon(shared ? shared->icon() : commandIcon(id));
    item->setData(int(id));
    // The enabled state is copied once and does not follow the shared action, so the menu should
    // be built afresh each time it is shown.
    item->setEnabled(shared ? shared->isEnabled() : isCommandEnabled(id));
    if (shared) {
        connect(item, &QAction::triggered, shared, &QAction::trigger);
    } else {
        connect(item, &QAction::triggered, this, [this, id] { handleCommand(id); });
    }
    return item;
}

void DomainListView::buildContextMenu(QMenu& menu) {
    bool pendingSeparator = false;
    for (CommandId id : kContextMenu) {
        if (id == CommandId::None) {
            // A separator is only noted here and added once another item follows, so none comes
            // first, last among these items, or twice in a row. If both delete commands are left
            // out, the two None entries around them give one separator before SelectAll.
            pendingSeparator = !menu.isEmpty();
            continue;
        }
        if (QAction* a = contextAction(id, menu)) {
            if (pendingSeparator) {
                menu.addSeparator();
                pendingSeparator = false;
            }
            menu.addAction(a);
        }
    }
    addGenericMenuItems(menu);
}

}  // namespace zantry

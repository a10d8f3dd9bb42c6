#include "ui/DomainListView.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>

#include "app/FontSettingStore.h"
#include "commands/CommandLayer.h"
#include "commands/CommandTable.h"
#include "commands/ListViewCommands.h"
#include "commands/Progress.h"
#include "core/ProjectDocument.h"
#include "core/RowRanges.h"
#include "ui/CommandIcons.h"
#include "ui/FontConversion.h"

namespace zantry {

namespace {

// Shows the busy cursor for as long as it lives.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

struct MenuEntry {
    int id;  // 0: separator
    const char16_t* text;
};

// The list's context menu; commands that are not the view's own belong to other features.
constexpr MenuEntry kContextMenu[] = {
    {listviewcmd::kCopySelection, u"Copy Selection"},
    {listviewcmd::kCopyAllRows, u"Copy All Rows"},
    {0, u""},
    {cmd::kDeleteSelected, u"Delete Selected"},
    {cmd::kDeleteAll, u"Delete All"},
    {0, u""},
    {listviewcmd::kSelectAll, u"Select All"},
    {listviewcmd::kSelectHighlighted, u"Select Highlighted"},
    {listviewcmd::kUnselectAll, u"UnSelect All"},
    {listviewcmd::kInvertSelection, u"Invert Selection"},
    {0, u""},
    {cmd::kSpacesToHyphens, u"Replace Spaces with Hyphens"},
    {cmd::kRemoveSpaces, u"Remove All Spaces"},
    {cmd::kRemoveHyphens, u"Remove All Hyphens"},
    {cmd::kRemoveDuplicates, u"Remove Duplicates"},
    {0, u""},
    {listviewcmd::kOpenInBrowser, u"Open in Browser"},
    {0, u""},
    {cmd::kEditDictionary, u"Dictionary - Quick Editor"},
    {cmd::kCustomizeWordSplit, u"Custom Split Phrases"},
    {cmd::kSetupDictionaries, u"Dictionary Setup"},
    {0, u""},
    {listviewcmd::kSortOnWordSplitStatus, u"Sort on Word Split Status"},
    {0, u""},
    {cmd::kTableFont, u"Setup Font..."},
};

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
    setDoubleClickCommand(listviewcmd::kOpenInBrowser);
    reloadThemeColors();
    applyTableFont(loadFontSetting(layer_.settings(), QString::fromUtf16(kDomainTableFontSection)));
}

void DomainListView::setCommandRouter(std::function<bool(int)> available,
                                      std::function<bool(int)> enabled) {
    available_ = std::move(available);
    enabled_ = std::move(enabled);
}

void DomainListView::setFindTextAsker(std::function<std::optional<QString>()> ask) {
    askFindText_ = std::move(ask);
}

const DomainList* DomainListView::currentList() const {
    const ProjectDocument& doc = doc_;
    return doc.list(doc.currentList());
}

void DomainListView::syncRowCount() {
    const DomainList* list = currentList();
    const int rows = list ? int(list->count()) : 0;
    // Setting the same count again would drop the selection for nothing.
    if (rows != rowCount()) {
        setRowCount(rows);
    } else {
        redrawRows();
    }
}

void DomainListView::applyTableFont(const FontSetting& font) {
    setListFont(toQFont(font));
}

void DomainListView::reloadThemeColors() {
    const QPalette& p = palette();
    setRowColors(p.color(QPalette::Base), p.color(QPalette::Text), p.color(QPalette::AlternateBase),
                 p.color(QPalette::Text));
}

void DomainListView::changeEvent(QEvent* event) {
    TablePane::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        reloadThemeColors();
    }
}

QString DomainListView::cellText(int row, int column) const {
    const DomainList* list = currentList();
    if (!list || row < 0 || row >= list->count()) {
        return {};
    }
    return listview::cellText(list->at(row), row, column);
}

QIcon DomainListView::rowIcon(int row) const {
    const DomainList* list = currentList();
    if (!list || row < 0 || row >= list->count()) {
        return {};
    }
    switch (listview::markIcon(list->at(row))) {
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
    if (list && listview::sortByColumn(*list, columnNames().value(column), ascending)) {
        listReordered();
    }
}

void DomainListView::listReordered() {
    redrawRows();
    Q_EMIT selectionChangedByUser();
}

bool DomainListView::hasSelection() const {
    return selectedCount() > 0;
}

bool DomainListView::isOwnCommand(int id) {
    switch (id) {
        case listviewcmd::kCopySelection:
        case listviewcmd::kCopyAllRows:
        case listviewcmd::kFind:
        case listviewcmd::kOpenInBrowser:
        case listviewcmd::kSelectHighlighted:
        case listviewcmd::kInvertSelection:
        case listviewcmd::kSortOnWordSplitStatus:
        case listviewcmd::kSelectAll:
        case listviewcmd::kUnselectAll:
            return true;
        default:
            return false;
    }
}

bool DomainListView::isCommandEnabled(int id) const {
    switch (id) {
        case listviewcmd::kCopySelection:
        case listviewcmd::kUnselectAll:
            return hasSelection();
        case listviewcmd::kCopyAllRows:
        case listviewcmd::kFind:
        case listviewcmd::kSelectHighlighted:
        case listviewcmd::kInvertSelection:
        case listviewcmd::kSortOnWordSplitStatus:
        case listviewcmd::kSelectAll:
            return hasRows();
        case listviewcmd::kOpenInBrowser: {
            // Counting first keeps a selection of millions of rows from being listed.
            if (selectedCount() != 1) {
                return false;
            }
            const int row = selectedRows().value(0);
            return listview::canOpenInBrowser(1, columnNames(),
                                              [&](int c) { return cellText(row, c); });
        }
        default:
            return TablePane::isCommandEnabled(id);
    }
}

bool DomainListView::handleCommand(int id) {
    switch (id) {
        case listviewcmd::kCopySelection:
            copyRows(QStringLiteral("Domain"), true);
            return true;
        case listviewcmd::kCopyAllRows:
            copyRows(QStringLiteral("Domain"), false);
            return true;
        case listviewcmd::kFind:
            find();
            return true;
        case listviewcmd::kOpenInBrowser:
            openInBrowser();
            return true;
        case listviewcmd::kSelectHighlighted:
            selectHighlighted();
            return true;
        case listviewcmd::kInvertSelection:
            invertSelection();
            return true;
        case listviewcmd::kSortOnWordSplitStatus:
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
    if (hit >= 0) {
        selectOnly(hit);
    }
}

void DomainListView::openInBrowser() {
    const QList<int> rows = selectedCount() == 1 ? selectedRows() : QList<int>();
    const int row = rows.value(0, -1);
    listview::openInBrowser(layer_.interaction(), int(rows.size()), columnNames(),
                            [&](int c) { return cellText(row, c); });
}

std::vector<bool> DomainListView::selectionFlags() const {
    const int rows = rowCount();
    std::vector<bool> flags(size_t(rows), false);
    for (const auto& [first, last] : selectedRanges()) {
        for (int r = std::max(first, 0); r <= last && r < rows; ++r) {
            flags[size_t(r)] = true;
        }
    }
    return flags;
}

// The selection goes over as runs of rows: a million scattered rows are a few calls' work.
void DomainListView::applySelection(const std::vector<bool>& selected) {
    RowRanges ranges;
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
        ranges.append({first, r - 1});
    }
    setSelectedRanges(ranges);
}

void DomainListView::selectHighlighted() {
    const DomainList* list = currentList();
    if (!list) {
        return;
    }
    std::vector<bool> flags = selectionFlags();
    const auto progress = layer_.progressFactory().createProgress();
    listview::selectHighlighted(*list, flags, *progress);
    applySelection(flags);
}

void DomainListView::invertSelection() {
    std::vector<bool> flags = selectionFlags();
    const auto progress = layer_.progressFactory().createProgress();
    listview::invertSelection(rowCount(), flags, *progress);
    applySelection(flags);
}

void DomainListView::sortOnWordSplitStatus() {
    const BusyCursor busy;
    if (DomainList* list = doc_.list(doc_.currentList())) {
        listview::sortByWordSplitStatus(*list);
        listReordered();
    }
}

QList<ListMenuItem> DomainListView::contextMenuItems() const {
    QList<ListMenuItem> items;
    for (const MenuEntry& e : kContextMenu) {
        if (e.id == 0) {
            if (!items.isEmpty() && items.last().id != 0) {
                items.append({0, QString()});
            }
        } else if (isOwnCommand(e.id) || (available_ && available_(e.id))) {
            items.append({e.id, QString::fromUtf16(e.text)});
        }
    }
    if (!items.isEmpty() && items.last().id == 0) {
        items.removeLast();
    }
    return items;
}

bool DomainListView::handlesCommand(int id) const {
    return isOwnCommand(id) || TablePane::handlesCommand(id);
}

bool DomainListView::isMenuItemEnabled(int id) const {
    if (handlesCommand(id)) {
        return isCommandEnabled(id);
    }
    return !enabled_ || enabled_(id);
}

void DomainListView::buildContextMenu(QMenu& menu) {
    // Which commands of other features exist changes with the window, so the menu is made
    // afresh each time.
    setOwnMenu(contextMenuItems());
    TablePane::buildContextMenu(menu);
}

}  // namespace zantry

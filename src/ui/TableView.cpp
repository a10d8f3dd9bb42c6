/*
 * Drives a list that can run to millions of rows by keeping only a row count, a column layout and
 * a selection, and reading cell text from the attached table when it is asked for. Columns,
 * colours and font come from one settings section, loaded at construction and on a change of
 * section, and the columns are written back on a switch and at destruction. The selection setters
 * end in setSelectedRanges, which clips to the row count before the selection model takes over.
 * Mouse and key selection passes through selectionCommand, which corrects Qt's answer from those
 * same ranges.
 */
#include "ui/TableView.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

#include "app/FontSettingStore.h"
#include "app/SettingsStore.h"
#include "core/GenericTable.h"
#include "core/RowRanges.h"
#include "ui/DialogRunner.h"
#include "ui/FontConversion.h"
#include "ui/TableHeader.h"
#include "ui/TableModel.h"
#include "ui/TableRowDelegate.h"
#include "ui/TableSelectionModel.h"

namespace zantry {

namespace {

// The row last selected on its own; kept for the list's owners, nothing here reads it back.
constexpr Setting<qint32> kLastSingleSelectionSetting{nullptr, u"Last Single Selection", -1};
// Longest cell text handed out, in UTF-16 units; cellText cuts the rest off.
constexpr int kMaxCellText = 255;
constexpr int kIconSize = 16;
constexpr int kRowPadding = 4;

}  // namespace

TableView::TableView(Services services, const QString& section, const QString& defaultSpec,
                     QWidget* parent)
    : UniformRowView(parent), services_(services), section_(section), defaultSpec_(defaultSpec) {
    model_ = new TableModel(*this, this);
    header_ = new TableHeader(this);
    setHorizontalHeader(header_);
    setModel(model_);
    // setModel gives the view a fresh selection model, so the list's own must be set after it. The
    // view does not delete the one it loses, hence the delete below.
    QItemSelectionModel* plain = selectionModel();
    selection_ = new TableSelectionModel(model_, this);
    setSelectionModel(selection_);
    delete plain;
    setItemDelegate(new TableRowDelegate(*selection_, this));

    // Millions of rows are normal: rows share one fixed height and the "#" column numbers them.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(kIconSize, kIconSize));
    setTextElideMode(Qt::ElideRight);

    connect(selection_, &QItemSelectionModel::selectionChanged, this,
            &TableView::onSelectionChanged);
    connect(header_, &TableHeader::sortRequested, this, [this](int column, bool ascending) {
        sortByColumn(column, ascending);
        redrawRows();
    });
    connect(header_, &TableHeader::alignmentRequested, this,
            [this](int column, Qt::Alignment alignment) {
                model_->setColumnAlignment(column, alignment);
            });
    connect(header_, &TableHeader::columnsRequested, this,
            [this] { handleCommand(CommandId::SetupColumns); });
    header_->setColumnsCommandEnabled([this] { return isCommandEnabled(CommandId::SetupColumns); });

    // Comes last because it fills the model and the header and sets the row height.
    loadFromSection();
}

TableView::TableView(Services services, QWidget* parent)
    : TableView(services, QString::fromUtf16(kTableViewSection),
                QString::fromUtf16(kDefaultListSpec), parent) {}

TablePane::TablePane(Services services, QWidget* parent)
    : TableView(services, QString::fromUtf16(kListViewSection),
                QString::fromUtf16(kDefaultListSpec), parent) {}

// Runs while the header still exists, since columnItems reads the widths from it. The settings
// store has to outlive the list.
TableView::~TableView() {
    saveToSection();
}

void TableView::loadFromSection() {
    const QString stored = kColumnsSetting.getIn(services_.settings, section_);
    // A stored text that parses to no columns gives way to the default, so the list does not come
    // up without its columns.
    applyColumnSpec(parseColumnSpec(stored).isEmpty() ? defaultSpec_ : stored);
    reloadColorsAndFont();
}

void TableView::saveToSection() {
    if (keepColors_) {
        saveListColors(services_.settings, section_, colors_);
    }
    kColumnsSetting.setIn(services_.settings, section_, columnSpec());
}

// Loads the new section without saving the old one; switchSection is the call that saves first.
void TableView::setSectionName(const QString& section) {
    section_ = section;
    loadFromSection();
}

void TableView::switchSection(const QString& section, const QString& defaultSpec) {
    saveToSection();
    // Set before the load, which falls back on this default when the new section has no usable
    // columns.
    defaultSpec_ = defaultSpec;
    setSectionName(section);
}

// Counts from the next load or save; colours and font already shown stay as they are.
void TableView::setKeepColorsAndFont(bool keep) {
    keepColors_ = keep;
}

void TableView::setColumnChooserList(const QStringList& columns) {
    chooserColumns_ = columns;
}

void TableView::setOwnMenu(const QList<ListMenuItem>& items) {
    ownMenu_ = items;
}

void TableView::setDialogRunner(DialogRunner* runner) {
    runner_ = runner;
}

DialogRunner& TableView::dialogs() {
    if (runner_) {
        return *runner_;
    }
    // Made at the first call without a runner set, then kept, so a list used on its own can still
    // open dialogs.
    if (!plainRunner_) {
        plainRunner_ = std::make_unique<DialogRunner>();
    }
    return *plainRunner_;
}

void TableView::setRowCount(int rows) {
    model_->setRows(rows);
    redrawRows();
}

int TableView::rowCount() const {
    return model_->rowCount();
}

// The row count is read once here, so an owner that adds or removes rows must call setRowCount
// again. Cells are read later from the table, which must stay alive while attached; null empties
// the list.
void TableView::attachTable(GenericTable* table) {
    table_ = table;
    setRowCount(table_ ? table_->rowCount() : 0);
}

// A repaint is enough after a change of content, because the model keeps no cell values that could
// be stale.
void TableView::redrawRows() {
    viewport()->update();
}

QString TableView::columnSpec() const {
    return columnSpecText(columnItems());
}

QString TableView::plainColumnList() const {
    // The namespace is needed: the bare name would find this method, which hides the free
    // function.
    return zantry::plainColumnList(columns_);
}

QStringList TableView::columnNames() const {
    return model_->columnNames();
}

QList<ColumnSpecItem> TableView::columnItems() const {
    QList<ColumnSpecItem> items = columns_;
    // A stretched column's width follows the window; the layout keeps the width it was given.
    for (int i = 0; i < items.size() && i < header_->count(); ++i) {
        // Only a width the user can drag is read back: a column set to 100 and dragged to 140 is
        // saved as 140, while one in any other mode keeps the width in columns_.
        if (header_->sectionResizeMode(i) == QHeaderView::Interactive) {
            items[i].width = header_->sectionSize(i);
        }
    }
    return items;
}

void TableView::applyColumnSpec(const QString& spec) {
    columns_ = parseColumnSpec(spec);
    QStringList names;
    QList<bool> frozen;
    for (const ColumnSpecItem& column : columns_) {
        names.append(column.name);
        frozen.append(column.frozen);
    }
    // The order matters. Sort directions belong to the old columns and go first, then setColumns
    // creates the sections that the loop sizes. A stretching section ignores a width set by code,
    // so each is made Interactive before it is resized, and the frozen and stretched modes are
    // applied last.
    header_->resetSortState();
    model_->setColumns(names);
    for (int i = 0; i < columns_.size(); ++i) {
        header_->setSectionResizeMode(i, QHeaderView::Interactive);
        header_->resizeSection(i, columns_.at(i).width);
    }
    header_->setFrozenColumns(frozen);
}

void TableView::setRowColors(const QColor& backOdd, const QColor& textOdd, const QColor& backEven,
                             const QColor& textEven) {
    backOdd_ = backOdd;
    textOdd_ = textOdd;
    backEven_ = backEven;
    textEven_ = textEven;
    redrawRows();
}

void TableView::reloadColorsAndFont() {
    if (!keepColors_) {
        return;
    }
    colors_ = loadListColors(services_.settings, section_);
    font_ = loadFontSetting(services_.settings, section_);
    setListFont(toQFont(font_));
    setRowColors(toQColor(colors_.backOdd), toQColor(colors_.textOdd), toQColor(colors_.backEven),
                 toQColor(colors_.textEven));
}

void TableView::setListFont(const QFont& font) {
    // Stored before setFont, which sends FontChange at once: changeEvent would otherwise see the
    // old list font and put it back.
    listFont_ = font;
    setFont(font);
    // The icon sets the least height: a font 14 pixels high gives 16 + 4 = 20, one of 22 gives 26.
    const int height = std::max(QFontMetrics(font).height(), kIconSize) + kRowPadding;
    setRowHeight(height);
    redrawRows();
}

QColor TableView::rowBackground(int row) const {
    // Odd and even follow the number shown in the "#" column, not the index: row 0 shows 1 and
    // takes the odd colours.
    return row % 2 == 0 ? backOdd_ : backEven_;
}

QColor TableView::rowForeground(int row) const {
    return row % 2 == 0 ? textOdd_ : textEven_;
}

// Builds one entry per selected row, so for a very large selection selectedRanges is the cheaper
// call.
QList<int> TableView::selectedRows() const {
    return expandRanges(selection_->selectedRanges());
}

int TableView::selectedCount() const {
    return int(countRows(selection_->selectedRanges()));
}

bool TableView::isRowSelected(int row) const {
    return selection_->isRowInSelection(row);
}

void TableView::setRowsSelected(const QList<int>& rows, bool selected) {
    QList<int> sorted;
    sorted.reserve(rows.size());
    for (const int row : rows) {
        if (row >= 0 && row < rowCount()) {
            sorted.append(row);
        }
    }
    std::sort(sorted.begin(), sorted.end());
    const RowRanges& current = selection_->selectedRanges();
    const RowRanges change = rangesOfRows(sorted);
    // With rows 0 to 9 selected, deselecting 3 and 4 leaves 0 to 2 and 5 to 9. Rows outside the
    // list were dropped above.
    setSelectedRanges(selected ? uniteRanges(current, change) : subtractRanges(current, change));
}

// Refers to the selection model's live ranges, which the next selection change alters; copy them
// to keep them.
const RowRanges& TableView::selectedRanges() const {
    return selection_->selectedRanges();
}

void TableView::setSelectedRanges(const RowRanges& ranges) {
    RowRanges inside;
    inside.reserve(ranges.size());
    for (auto [first, last] : ranges) {
        first = std::max(first, 0);
        // Both ends are inclusive. In a list of 10 rows, -3 to 2 becomes 0 to 2 and 8 to 15
        // becomes 8 to 9, while 12 to 20 ends up as 12 to 9 and is dropped. With no rows the last
        // index is -1, so nothing remains.
        last = std::min(last, rowCount() - 1);
        if (first <= last) {
            inside.append({first, last});
        }
    }
    selection_->setSelectedRanges(std::move(inside));
}

void TableView::selectOnly(int row) {
    if (row < 0 || row >= rowCount()) {
        return;
    }
    setSelectedRanges({{row, row}});
    const QModelIndex index = model_->index(row, 0);
    // NoUpdate moves the current cell, from which the arrow keys go on, without touching the
    // selection just made.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    scrollTo(index);
}

void TableView::selectAllRows() {
    if (rowCount() > 0) {
        setSelectedRanges({{0, rowCount() - 1}});
    }
}

void TableView::unselectAllRows() {
    setSelectedRanges({});
}

void TableView::invertSelection() {
    if (rowCount() > 0) {
        // In a list of 10 rows with 2 to 4 selected, this selects 0 to 1 and 5 to 9.
        setSelectedRanges(subtractRanges({{0, rowCount() - 1}}, selection_->selectedRanges()));
    }
}

void TableView::onSelectionChanged() {
    viewport()->update();
    const RowRanges& ranges = selection_->selectedRanges();
    // Only a selection of exactly one row is stored, as its zero-based index: 5 to 5 writes 5,
    // while 5 to 6 leaves the earlier value. The signal below follows each change reported by the
    // selection model, with no check of whether the user or code made it.
    if (ranges.size() == 1 && ranges.first().first == ranges.first().second) {
        kLastSingleSelectionSetting.setIn(services_.settings, section_, ranges.first().first);
    }
    Q_EMIT selectionChangedByUser();
}

QString TableView::cellText(int row, int column) const {
    if (column < 0 || column >= columns_.size()) {
        return {};
    }
    const QString& name = columns_.at(column).name;
    // The number is made from the row itself, so this column works without a table and renumbers
    // after a sort.
    if (name == u'#') {
        return QString::number(row + 1);
    }
    if (table_) {
        return table_->getValueText(row, name).left(kMaxCellText);
    }
    return {};
}

void TableView::setReservesRowIconSpace(bool on) {
    // The cast relies on the delegate set in the constructor; putting in another type of delegate
    // breaks it.
    static_cast<TableRowDelegate*>(itemDelegate())->setReservesIconSpace(on);
    redrawRows();
}

QIcon TableView::rowIcon(int /*row*/) const {
    return {};
}

// Does not repaint by itself; the header's connection redraws once this returns. Without a table
// nothing is sorted.
void TableView::sortByColumn(int column, bool ascending) {
    if (table_ && column >= 0 && column < columns_.size()) {
        table_->sortByColumn(columns_.at(column).name, ascending);
    }
}

bool TableView::event(QEvent* event) {
    // Accepting the override makes Qt deliver the keys to keyPressEvent instead of firing a window
    // shortcut bound to the same keys.
    if (event->type() == QEvent::ShortcutOverride && copiesOnCopyKey() &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        event->accept();
        return true;
    }
    return UniformRowView::event(event);
}

void TableView::keyPressEvent(QKeyEvent* event) {
    // Qt's own Ctrl+C copies the current cell only; the list copies what its menu's Copy
    // Selection copies.
    if (event->matches(QKeySequence::Copy)) {
        copySelectionByKey();
        event->accept();
        return;
    }
    UniformRowView::keyPressEvent(event);
}

void TableView::copySelectionByKey() {
    // When the command is missing or disabled nothing is copied, yet keyPressEvent still accepts
    // the key, so Qt's single-cell copy does not step in.
    if (handlesCommand(CommandId::CopySelected) && isCommandEnabled(CommandId::CopySelected)) {
        handleCommand(CommandId::CopySelected);
    }
}

void TableView::mousePressEvent(QMouseEvent* event) {
    // Kept for the release, where selectionCommand compares it by cell, column included.
    pressedIndex_ = indexAt(event->position().toPoint());
    UniformRowView::mousePressEvent(event);
}

QItemSelectionModel::SelectionFlags TableView::selectionCommand(const QModelIndex& index,
                                                                const QEvent* event) const {
    // Qt decides these cases by asking its own selection model, which never holds our rows.
    QItemSelectionModel::SelectionFlags command = UniformRowView::selectionCommand(index, event);
    if (event && event->type() == QEvent::KeyPress && selectionMode() == ExtendedSelection) {
        // Qt moves without selecting whenever Ctrl is held; Shift+Ctrl+End and friends extend
        // the selection as in every list, the only keyboard way to select a long range.
        const auto* key = static_cast<const QKeyEvent*>(event);
        const Qt::KeyboardModifiers both = Qt::ShiftModifier | Qt::ControlModifier;
        if ((key->modifiers() & both) == both) {
            switch (key->key()) {
                case Qt::Key_Home:
                case Qt::Key_End:
                case Qt::Key_PageUp:
                case Qt::Key_PageDown:
                case Qt::Key_Up:
                case Qt::Key_Down:
                    // There is no Clear flag, so ranges fixed earlier stay. The Current flag lets
                    // each further key press replace the range being extended instead of adding to
                    // it.
                    return QItemSelectionModel::SelectCurrent | QItemSelectionModel::Rows;
                default:
                    break;
            }
        }
    }
    // Also null for a null event or a key event; those, and a mouse event over empty space, keep
    // Qt's answer.
    const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
    if (!mouse || !index.isValid()) {
        return command;
    }
    const bool modified = mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    const bool selected = selection_->isRowInSelection(index.row());
    const bool right = mouse->button() == Qt::RightButton;
    if (event->type() == QEvent::MouseButtonPress) {
        if (!modified && selected) {
            // Pressing a selected row keeps the selection for its context menu or until the
            // button comes up.
            return QItemSelectionModel::NoUpdate;
        }
        if (command & QItemSelectionModel::Toggle) {
            // Toggle becomes a fixed direction, decided by the pressed row and remembered for the
            // drag. Ctrl-pressing selected row 4 and dragging to 8 deselects 4 to 8, even where
            // some of them were not selected.
            ctrlDragFlag_ = selected ? QItemSelectionModel::Deselect : QItemSelectionModel::Select;
            return (command & ~QItemSelectionModel::Toggle) | ctrlDragFlag_;
        }
    } else if (event->type() == QEvent::MouseMove && (command & QItemSelectionModel::Toggle)) {
        return (command & ~QItemSelectionModel::Toggle) | ctrlDragFlag_;
    } else if (event->type() == QEvent::MouseButtonRelease && !modified && !right && selected &&
               index == pressedIndex_ && state() != DragSelectingState) {
        // Completes the click that the press left open: with 2 to 6 selected, a plain click on 4
        // leaves only 4. The right button is left out so that its menu finds the whole selection,
        // and a drag selection so that it is not cut to one row.
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    }
    return command;
}

void TableView::mouseDoubleClickEvent(QMouseEvent* event) {
    UniformRowView::mouseDoubleClickEvent(event);
    // Sent after Qt has handled the double click, and only over a cell; CommandId::None turns it
    // off.
    if (doubleClickCommand_ != CommandId::None && indexAt(event->position().toPoint()).isValid()) {
        Q_EMIT commandRequested(doubleClickCommand_);
    }
}

void TableView::changeEvent(QEvent* event) {
    UniformRowView::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        redrawRows();
    }
    // A new application style sheet (a theme change) hands every widget its parent's font; the
    // list keeps the one the user chose for it.
    if (event->type() == QEvent::FontChange && listFont_ && font() != *listFont_) {
        setFont(*listFont_);
    }
}

}  // namespace zantry

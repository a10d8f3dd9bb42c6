/*
 * Shows a list that may run to millions of rows by holding a row count and working out cell text
 * on request, from an attached table or from the row number. Columns travel as one spec string:
 * read from the settings section, applied to model and header, and rebuilt with the header's
 * widths for saving. The selection is held as row ranges, and the functions taking row numbers
 * convert to and from them. The constructor loads the section and the destructor writes it back,
 * so the settings store must outlive the widget.
 */
#include "ui/XTListCtrlEx.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>

#include <algorithm>

#include "app/FontSettingStore.h"
#include "app/SettingsStore.h"
#include "core/GenericTableData.h"
#include "core/RowRanges.h"
#include "ui/DialogRunner.h"
#include "ui/FontConversion.h"
#include "ui/ListCtrlCommands.h"
#include "ui/ListCtrlModel.h"
#include "ui/ListRowDelegate.h"
#include "ui/ListSelectionModel.h"
#include "ui/XTHeaderCtrlEx.h"

namespace zantry {

namespace {

constexpr int kMaxCellText = 255;
constexpr int kIconSize = 16;
constexpr int kRowPadding = 4;

}  // namespace

CXTListCtrlEx::CXTListCtrlEx(Services services, const QString& section, const QString& defaultSpec,
                             QWidget* parent)
    : QTableView(parent), services_(services), section_(section), defaultSpec_(defaultSpec) {
    model_ = new ListCtrlModel(*this, this);
    header_ = new CXTHeaderCtrlEx(this);
    setHorizontalHeader(header_);
    setModel(model_);
    // setModel has just given the view a default selection model, and setSelectionModel does not
    // delete the one it replaces, so the default is remembered here and deleted once the new one
    // is in place.
    QItemSelectionModel* plain = selectionModel();
    selection_ = new ListSelectionModel(model_, this);
    setSelectionModel(selection_);
    delete plain;
    setItemDelegate(new ListRowDelegate(*selection_, this));

    // Millions of rows are normal: rows share one fixed height, so nothing is measured per
    // row, and the "#" column numbers them instead of the vertical header.
    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // A header will not go below its minimum section size, which a style may put above the height
    // setListFont works out; a minimum of 1 lets that height stand.
    rows->setMinimumSectionSize(1);
    setSortingEnabled(false);
    setWordWrap(false);
    setShowGrid(false);
    setCornerButtonEnabled(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(kIconSize, kIconSize));
    setTextElideMode(Qt::ElideRight);

    connect(selection_, &QItemSelectionModel::selectionChanged, this,
            &CXTListCtrlEx::onSelectionChanged);
    connect(header_, &CXTHeaderCtrlEx::sortRequested, this, [this](int column, bool ascending) {
        sortByColumn(column, ascending);
        redrawRows();
    });
    connect(header_, &CXTHeaderCtrlEx::alignmentRequested, this,
            [this](int column, Qt::Alignment alignment) {
                model_->setColumnAlignment(column, alignment);
            });
    connect(header_, &CXTHeaderCtrlEx::columnsRequested, this,
            [this] { handleCommand(listcmd::kSetupColumns); });
    header_->setColumnsCommandEnabled([this] { return isCommandEnabled(listcmd::kSetupColumns); });

    // Comes last because loading fills the model and sets header widths, so both must already
    // belong to the view.
    loadFromSection();
}

CXTListCtrlEx::CXTListCtrlEx(Services services, QWidget* parent)
    : CXTListCtrlEx(services, QString::fromUtf16(kListCtrlSection),
                    QString::fromUtf16(kDefaultListSpec), parent) {}

CXTListViewEx::CXTListViewEx(Services services, QWidget* parent)
    : CXTListCtrlEx(services, QString::fromUtf16(kListViewSection),
                    QString::fromUtf16(kDefaultListSpec), parent) {}

CXTListCtrlEx::~CXTListCtrlEx() {
    saveToSection();
}

void CXTListCtrlEx::loadFromSection() {
    const QString stored =
        services_.settings.GetSettingString(section_, QString::fromUtf16(kColumnsKey), {});
    // A missing or unreadable layout parses to no columns and gives way to the default spec.
    applyColumnSpec(ParseColumnSpec(stored).isEmpty() ? defaultSpec_ : stored);
    reloadColorsAndFont();
}

void CXTListCtrlEx::saveToSection() {
    // Colours are written only while the list keeps its own, columns in either case. The font is
    // only read in this class, by reloadColorsAndFont.
    if (keepColors_) {
        SaveListColors(services_.settings, section_, colors_);
    }
    services_.settings.WriteSettingString(section_, QString::fromUtf16(kColumnsKey), columnSpec());
}

// Takes over the new section's columns at once; the destructor's save then goes there too, not to
// the section given at construction.
void CXTListCtrlEx::setSectionName(const QString& section) {
    section_ = section;
    loadFromSection();
}

// Only sets the flag: colours and font already applied stay until reloadColorsAndFont runs, and
// that does nothing while the flag is off.
void CXTListCtrlEx::setKeepColorsAndFont(bool keep) {
    keepColors_ = keep;
}

void CXTListCtrlEx::setColumnChooserList(const QStringList& columns) {
    chooserColumns_ = columns;
}

void CXTListCtrlEx::setOwnMenu(const QList<ListMenuItem>& items) {
    ownMenu_ = items;
}

void CXTListCtrlEx::setDialogRunner(DialogRunner* runner) {
    runner_ = runner;
}

// A runner set from outside wins. Otherwise a plain one is made on first need, owned here and
// reused.
DialogRunner& CXTListCtrlEx::dialogs() {
    if (runner_) {
        return *runner_;
    }
    if (!plainRunner_) {
        plainRunner_ = std::make_unique<DialogRunner>();
    }
    return *plainRunner_;
}

void CXTListCtrlEx::setRowCount(int rows) {
    model_->setRows(rows);
    redrawRows();
}

int CXTListCtrlEx::rowCount() const {
    return model_->rowCount();
}

// Takes the table's row count as it is now. Rows added or removed later need another setRowCount,
// as in deleteSelected; a null table leaves the list empty.
void CXTListCtrlEx::attachTable(CGenericTableData* table) {
    table_ = table;
    setRowCount(table_ ? table_->rowCount() : 0);
}

void CXTListCtrlEx::redrawRows() {
    viewport()->update();
}

QString CXTListCtrlEx::columnSpec() const {
    return ColumnSpecText(columnItems());
}

QString CXTListCtrlEx::plainColumnList() const {
    return PlainColumnList(columns_);
}

QStringList CXTListCtrlEx::columnNames() const {
    return model_->columnNames();
}

QList<ColumnSpecItem> CXTListCtrlEx::columnItems() const {
    QList<ColumnSpecItem> items = columns_;
    // A stretched column's width follows the window; the layout keeps the width it was given.
    for (int i = 0; i < items.size() && i < header_->count(); ++i) {
        if (header_->sectionResizeMode(i) == QHeaderView::Interactive) {
            items[i].width = header_->sectionSize(i);
        }
    }
    return items;
}

void CXTListCtrlEx::applyColumnSpec(const QString& spec) {
    columns_ = ParseColumnSpec(spec);
    QStringList names;
    QList<bool> frozen;
    for (const ColumnSpecItem& column : columns_) {
        names.append(column.name);
        frozen.append(column.frozen);
    }
    header_->resetSortState();
    // The header has sections only for columns the model reports, so the names must go in before
    // the loop below can set any width.
    model_->setColumns(names);
    for (int i = 0; i < columns_.size(); ++i) {
        header_->setSectionResizeMode(i, QHeaderView::Interactive);
        header_->resizeSection(i, columns_.at(i).width);
    }
    header_->setFrozenColumns(frozen);
}

void CXTListCtrlEx::setRowColors(const QColor& backOdd, const QColor& textOdd,
                                 const QColor& backEven, const QColor& textEven) {
    backOdd_ = backOdd;
    textOdd_ = textOdd;
    backEven_ = backEven;
    textEven_ = textEven;
    redrawRows();
}

void CXTListCtrlEx::reloadColorsAndFont() {
    if (!keepColors_) {
        return;
    }
    colors_ = LoadListColors(services_.settings, section_);
    font_ = LoadFontSetting(services_.settings, section_);
    setListFont(ToQFont(font_));
    setRowColors(ToQColor(colors_.backOdd), ToQColor(colors_.textOdd), ToQColor(colors_.backEven),
                 ToQColor(colors_.textEven));
}

void CXTListCtrlEx::setListFont(const QFont& font) {
    setFont(font);
    // A row must hold the taller of text and icon plus padding: a font 13 pixels high gives
    // max(13, 16) + 4 = 20, one of 22 gives 26.
    const int height = std::max(QFontMetrics(font).height(), kIconSize) + kRowPadding;
    verticalHeader()->setDefaultSectionSize(height);
    redrawRows();
}

// Odd and even follow the number shown in the "#" column, not the index: row 0 is shown as 1 and
// so takes the odd colours. rowForeground must use the same test.
QColor CXTListCtrlEx::rowBackground(int row) const {
    return row % 2 == 0 ? backOdd_ : backEven_;
}

QColor CXTListCtrlEx::rowForeground(int row) const {
    return row % 2 == 0 ? textOdd_ : textEven_;
}

// Builds one entry per selected row, so after selecting everything in a huge list this is costly;
// selectedCount and selectedRanges work from the ranges alone.
QList<int> CXTListCtrlEx::selectedRows() const {
    return ExpandRanges(selection_->selectedRanges());
}

int CXTListCtrlEx::selectedCount() const {
    return int(CountRows(selection_->selectedRanges()));
}

bool CXTListCtrlEx::isRowSelected(int row) const {
    return selection_->isRowInSelection(row);
}

// Adds the rows to the selection or takes them out, leaving other rows as they were. Rows outside
// the list are dropped, and the rest are sorted before being turned into ranges.
void CXTListCtrlEx::setRowsSelected(const QList<int>& rows, bool selected) {
    QList<int> sorted;
    sorted.reserve(rows.size());
    for (const int row : rows) {
        if (row >= 0 && row < rowCount()) {
            sorted.append(row);
        }
    }
    std::sort(sorted.begin(), sorted.end());
    const RowRanges& current = selection_->selectedRanges();
    const RowRanges change = RangesOfRows(sorted);
    setSelectedRanges(selected ? UniteRanges(current, change) : SubtractRanges(current, change));
}

const RowRanges& CXTListCtrlEx::selectedRanges() const {
    return selection_->selectedRanges();
}

// Clips each range to the list and drops what falls outside. With 10 rows, {-3, 2} becomes {0, 2},
// {8, 20} becomes {8, 9}, and {12, 15} turns into {12, 9} and is dropped. In an empty list the
// last row is -1, so no range survives.
void CXTListCtrlEx::setSelectedRanges(const RowRanges& ranges) {
    RowRanges inside;
    inside.reserve(ranges.size());
    for (auto [first, last] : ranges) {
        first = std::max(first, 0);
        last = std::min(last, rowCount() - 1);
        if (first <= last) {
            inside.append({first, last});
        }
    }
    selection_->setSelectedRanges(std::move(inside));
}

void CXTListCtrlEx::selectOnly(int row) {
    if (row < 0 || row >= rowCount()) {
        return;
    }
    setSelectedRanges({{row, row}});
    const QModelIndex index = model_->index(row, 0);
    // NoUpdate moves the keyboard position without touching the selection just set.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    scrollTo(index);
}

void CXTListCtrlEx::selectAllRows() {
    if (rowCount() > 0) {
        setSelectedRanges({{0, rowCount() - 1}});
    }
}

void CXTListCtrlEx::unselectAllRows() {
    setSelectedRanges({});
}

void CXTListCtrlEx::invertSelection() {
    if (rowCount() > 0) {
        // Subtracting the selection from the full range leaves its complement: with 10 rows and 3
        // to 5 selected, 0 to 2 and 6 to 9 become selected.
        setSelectedRanges(SubtractRanges({{0, rowCount() - 1}}, selection_->selectedRanges()));
    }
}

// Runs on each selectionChanged of the selection model, whether a click or a call caused it. The
// row is stored only when the selection is a single range of one row; an empty or larger selection
// leaves the stored value alone.
void CXTListCtrlEx::onSelectionChanged() {
    viewport()->update();
    const RowRanges& ranges = selection_->selectedRanges();
    if (ranges.size() == 1 && ranges.first().first == ranges.first().second) {
        services_.settings.WriteSettingInt(section_, QString::fromUtf16(kLastSingleSelectionKey),
                                           ranges.first().first);
    }
    Q_EMIT selectionChangedByUser();
}

QString CXTListCtrlEx::cellText(int row, int column) const {
    if (column < 0 || column >= columns_.size()) {
        return {};
    }
    const QString& name = columns_.at(column).name;
    // Tested before the table, so row numbers appear even in a list without one.
    if (name == u'#') {
        return QString::number(row + 1);
    }
    if (table_) {
        return table_->GetValueText(row, name).left(kMaxCellText);
    }
    return {};
}

QIcon CXTListCtrlEx::rowIcon(int /*row*/) const {
    return {};
}

// Reorders the table but does not repaint; the header's sort handler calls redrawRows afterwards.
// Without a table, or with a column out of range, nothing happens.
void CXTListCtrlEx::sortByColumn(int column, bool ascending) {
    if (table_ && column >= 0 && column < columns_.size()) {
        table_->SortByColumn(columns_.at(column).name, ascending);
    }
}

void CXTListCtrlEx::mousePressEvent(QMouseEvent* event) {
    // Remembered for selectionCommand, which collapses a selection on release only if the button
    // comes up over the cell where it went down.
    pressedIndex_ = indexAt(event->position().toPoint());
    QTableView::mousePressEvent(event);
}

// Corrects Qt's answer using the real row selection. With rows 2 to 5 selected, a plain press on 3
// changes nothing, so a context menu can act on all four; releasing the left button there leaves
// only 3. Keyboard events and presses outside the rows keep Qt's answer.
QItemSelectionModel::SelectionFlags CXTListCtrlEx::selectionCommand(const QModelIndex& index,
                                                                    const QEvent* event) const {
    // Qt decides these cases by asking its own selection model, which never holds our rows.
    QItemSelectionModel::SelectionFlags command = QTableView::selectionCommand(index, event);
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
        // Toggle would have to ask which rows are selected, so it is replaced by a fixed Select or
        // Deselect chosen from the pressed row. The choice is kept for the mouse moves that
        // follow, so a Ctrl drag treats the rows it crosses alike instead of flipping each.
        if (command & QItemSelectionModel::Toggle) {
            ctrlDragFlag_ = selected ? QItemSelectionModel::Deselect : QItemSelectionModel::Select;
            return (command & ~QItemSelectionModel::Toggle) | ctrlDragFlag_;
        }
    } else if (event->type() == QEvent::MouseMove && (command & QItemSelectionModel::Toggle)) {
        return (command & ~QItemSelectionModel::Toggle) | ctrlDragFlag_;
    } else if (event->type() == QEvent::MouseButtonRelease && !modified && !right && selected &&
               index == pressedIndex_ && state() != DragSelectingState) {
        // The press was answered with NoUpdate, so the click takes effect only now. A right
        // button, a modifier or a drag selection does not get here and leaves the selection to
        // Qt's own answer.
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    }
    return command;
}

void CXTListCtrlEx::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    // A command of 0 means double clicks request nothing, and a double click on empty space is
    // ignored.
    if (doubleClickCommand_ != 0 && indexAt(event->position().toPoint()).isValid()) {
        Q_EMIT commandRequested(doubleClickCommand_);
    }
}

void CXTListCtrlEx::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        redrawRows();
    }
}

}  // namespace zantry

#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QPersistentModelIndex>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "app/FontSetting.h"
#include "app/Setting.h"
#include "commands/CommandId.h"
#include "commands/ListColors.h"
#include "core/ColumnSpec.h"
#include "core/RowRanges.h"
#include "ui/UniformRowView.h"

namespace zantry {

class GenericTable;
class TableHeader;
class DialogRunner;
class Interaction;
class TableModel;
class TableSelectionModel;
class ProgressFactory;
class SettingsStore;

// Default settings sections of the two forms of the list.
inline constexpr const char16_t* kListViewSection = u"List View";
inline constexpr const char16_t* kTableViewSection = u"List Ctrls";
// The column layout, kept in a list's section.
inline constexpr Setting<QString> kColumnsSetting{nullptr, u"Columns"};
// The column spec of a list whose owner gives none.
inline constexpr const char16_t* kDefaultListSpec = u"#";

// One entry of a list's own context menu; None is a separator. Without a text of its own the
// item shows the command's text from the command table.
struct ListMenuItem {
    CommandId id = CommandId::None;
    QString text;
};

// The report list with owner-supplied rows that the program's list panes are built on: columns
// from a column-spec text, alternating row colours and a font kept in the list's settings
// section, and the select, copy, CSV export and column commands. It stores no row data: the
// owner sets the row count and the list asks cellText() for what it draws.
class TableView : public UniformRowView {
    Q_OBJECT
public:
    struct Services {
        SettingsStore& settings;
        Interaction& interaction;
        ProgressFactory& progress;
    };

    // `section` is the list's name and settings section; the colours, font and layout are read
    // from it at once. `defaultSpec` is the column spec used when "Columns" holds none.
    TableView(Services services, const QString& section, const QString& defaultSpec,
              QWidget* parent = nullptr);
    // The control form with its default section, "List Ctrls".
    explicit TableView(Services services, QWidget* parent = nullptr);
    // Writes the colours (when kept) and the layout back to the section.
    ~TableView() override;

    const QString& sectionName() const { return section_; }
    // Moves the list to another section and reads colours, font and layout from it.
    void setSectionName(const QString& section);
    // Keeps the current layout (and colours, when kept) in its section, then moves to `section`
    // with `defaultSpec` as its default: a view that shows lists of more than one shape keeps
    // a layout for each.
    void switchSection(const QString& section, const QString& defaultSpec);
    // A list told not to keep colours and font neither reads nor writes the colour keys and
    // offers no "Colors && Fonts..." entry.
    void setKeepColorsAndFont(bool keep);
    bool keepsColorsAndFont() const { return keepColors_; }
    // The columns the user may choose from; empty offers no "Setup Columns...".
    void setColumnChooserList(const QStringList& columns);
    const QStringList& columnChooserList() const { return chooserColumns_; }
    // The list's own context menu, shown before the generic entries.
    void setOwnMenu(const QList<ListMenuItem>& items);
    // The command a double-click on a row asks for (None: none).
    void setDoubleClickCommand(CommandId id) { doubleClickCommand_ = id; }
    // Shows the list's dialogs; null restores the plain runner that calls exec().
    void setDialogRunner(DialogRunner* runner);

    // Rows: the owner sets the count; cells are asked for when drawn.
    void setRowCount(int rows);
    int rowCount() const;
    // With a table attached, cells come from it and "Delete Selected" deletes from it.
    void attachTable(GenericTable* table);
    GenericTable* attachedTable() const { return table_; }
    // Redraws the visible rows without changing the count.
    void redrawRows();

    // The current layout.
    QString columnSpec() const;       // "Name:w100,Size:w60f" (widths and freeze marks)
    QString plainColumnList() const;  // "Name,Size"
    QStringList columnNames() const;
    QList<ColumnSpecItem> columnItems() const;
    void applyColumnSpec(const QString& spec);

    // Row colours (0x00BBGGRR in the settings; the domain list takes them from the theme).
    void setRowColors(const QColor& backOdd, const QColor& textOdd, const QColor& backEven,
                      const QColor& textEven);
    // Reloads colours (when kept) and font from the section and redraws.
    void reloadColorsAndFont();
    void setListFont(const QFont& font);
    const ListColors& listColors() const { return colors_; }

    // Selection of whole rows, in ascending order.
    QList<int> selectedRows() const;
    int selectedCount() const;
    bool isRowSelected(int row) const;
    void setRowsSelected(const QList<int>& rows, bool selected);
    // The selection as ascending, disjoint row ranges: the cheap form for big lists.
    const RowRanges& selectedRanges() const;
    void setSelectedRanges(const RowRanges& ranges);
    // Selects exactly `row` and scrolls it into view.
    void selectOnly(int row);
    void selectAllRows();
    void unselectAllRows();
    void invertSelection();

    // The list's commands (copy, export, selection, delete, colours and columns; those with
    // EnableRule::ListControl). A derived list adds its own. False for ids it does not carry out.
    virtual bool handleCommand(CommandId id);
    virtual bool isCommandEnabled(CommandId id) const;
    // Whether handleCommand carries out `id`; ids of the own menu that it does not are asked
    // of the parent through commandRequested.
    virtual bool handlesCommand(CommandId id) const;
    // Whether an item of the own menu is shown, and enabled: by default every item is shown,
    // and enabled by isCommandEnabled when the list carries it out, otherwise always.
    virtual bool isMenuItemAvailable(CommandId id) const;
    virtual bool isMenuItemEnabled(CommandId id) const;

    // The text of rows for copy and export: the named columns of all or the selected rows, CSV
    // quoted when more than one column is asked for, CR LF after each row; a progress window
    // from 101 rows on with `message`.
    QString rowsText(const QString& columns, bool selectedOnly, const QString& message);
    void copyRows(const QString& columns, bool selectedOnly);
    void exportRowsToCsv(bool selectedOnly);

    // What a cell shows. The base shows row + 1 under "#" and, with a table attached, the
    // table's value text (at most 255 characters); nothing elsewhere.
    virtual QString cellText(int row, int column) const;
    // The icon of a row; the base has none.
    virtual QIcon rowIcon(int row) const;
    // Keeps a row icon's room free on rows without one, for lists where some rows have one.
    void setReservesRowIconSpace(bool on);
    // Sorts by a column in the given direction; the base sorts an attached table.
    virtual void sortByColumn(int column, bool ascending);

    QColor rowBackground(int row) const;
    QColor rowForeground(int row) const;
    TableHeader* headerCtrl() const { return header_; }
    TableModel* listModel() const { return model_; }

    // The context menu as a right click shows it.
    void fillContextMenu(QMenu& menu) { buildContextMenu(menu); }

Q_SIGNALS:
    // The user changed the selection (the main window refreshes its status counts).
    void selectionChangedByUser();
    // A command the list asks its parent window to carry out (the double-click command, and
    // items of the own menu the list does not carry out itself).
    void commandRequested(zantry::CommandId id);
    // "Delete Selected" removed rows from the attached table; the owner marks its document
    // modified.
    void tableRowsDeleted(int count);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex& index, const QEvent* event = nullptr) const override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Whether Ctrl+C in this list copies its selection itself, before the window's Ctrl+C command
    // sees the key; a list that the window's command serves answers false.
    virtual bool copiesOnCopyKey() const { return true; }
    // What Ctrl+C does in this list: what its menu's Copy Selection does.
    virtual void copySelectionByKey();
    // Builds the context menu; derived lists may add to it.
    virtual void buildContextMenu(QMenu& menu);
    // The generic entries that close every list's context menu.
    void addGenericMenuItems(QMenu& menu);

private:
    void loadFromSection();
    void saveToSection();
    void runMenuCommand(CommandId id);
    void selectColumnsAndCopy(bool selectedOnly);
    void setupColumns();
    void colorsAndFont();
    void deleteSelected();
    void onSelectionChanged();
    DialogRunner& dialogs();

    Services services_;
    QString section_;
    QString defaultSpec_;
    TableModel* model_ = nullptr;
    TableHeader* header_ = nullptr;
    GenericTable* table_ = nullptr;
    QStringList chooserColumns_;
    QList<ListMenuItem> ownMenu_;
    CommandId doubleClickCommand_ = CommandId::None;
    bool keepColors_ = true;
    // The font setListFont gave, which the list keeps.
    std::optional<QFont> listFont_;
    QColor backOdd_, textOdd_, backEven_, textEven_;
    QList<ColumnSpecItem> columns_;
    ListColors colors_;
    FontSetting font_;
    DialogRunner* runner_ = nullptr;
    std::unique_ptr<DialogRunner> plainRunner_;
    TableSelectionModel* selection_ = nullptr;
    QPersistentModelIndex pressedIndex_;
    mutable QItemSelectionModel::SelectionFlags ctrlDragFlag_ = QItemSelectionModel::Select;
};

// The view form fills a pane of the main window; its default section is "List View".
class TablePane : public TableView {
    Q_OBJECT
public:
    using TableView::TableView;
    explicit TablePane(Services services, QWidget* parent = nullptr);
};

}  // namespace zantry

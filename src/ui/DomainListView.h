#pragma once

#include <QIcon>
#include <QList>

#include <functional>
#include <optional>
#include <vector>

#include "ui/TableCommandIds.h"
#include "ui/TableView.h"

class QMenu;

namespace zantry {

class ProjectDocument;
class CommandLayer;
class DomainList;
struct FontSetting;

// Ids of the domain list view's own commands.
namespace listviewcmd {
inline constexpr int kCopySelection = 2240;
inline constexpr int kCopyAllRows = 2241;
inline constexpr int kFind = 57636;
inline constexpr int kOpenInBrowser = 1453;
inline constexpr int kSelectHighlighted = 32803;
inline constexpr int kInvertSelection = listcmd::kInvertSelection;
inline constexpr int kSortOnWordSplitStatus = 32806;
inline constexpr int kSelectAll = listcmd::kSelectAll;
inline constexpr int kUnselectAll = listcmd::kUnselectAll;
}  // namespace listviewcmd

// Settings of the domain list view.
inline constexpr const char16_t* kDomainListSection = u"Domain List";
inline constexpr const char16_t* kDomainListColumns = u"#:w80f,Domain:w250";
inline constexpr const char16_t* kDomainTableFontSection = u"Domain Table Font";

// One tab's view of the project's current list: the row number, the name part and the mark of
// each entry, read from the document as rows are drawn. Every view shows the current list; only
// the selected tab's view is visible.
class DomainListView : public TablePane {
    Q_OBJECT
public:
    explicit DomainListView(CommandLayer& layer, QWidget* parent = nullptr);

    // Which commands of other features the context menu offers, and whether they are enabled.
    void setCommandRouter(std::function<bool(int)> available, std::function<bool(int)> enabled);
    // Asks for the text of a find; nothing on Cancel.
    void setFindTextAsker(std::function<std::optional<QString>()> ask);

    // Makes the row count the current list's entry count and redraws.
    void syncRowCount();
    void applyTableFont(const FontSetting& font);
    // Takes the row colours from the palette.
    void reloadThemeColors();

    // The view's own commands (those of listviewcmd); the generic ones go to the base.
    static bool isOwnCommand(int id);
    bool handleCommand(int id) override;
    bool isCommandEnabled(int id) const override;
    bool handlesCommand(int id) const override;
    bool isMenuItemEnabled(int id) const override;

    // The context menu in its order: own commands always, the others when the router offers
    // them; separators never double up.
    QList<ListMenuItem> contextMenuItems() const;

    QString cellText(int row, int column) const override;
    QIcon rowIcon(int row) const override;
    void sortByColumn(int column, bool ascending) override;

protected:
    void buildContextMenu(QMenu& menu) override;
    void changeEvent(QEvent* event) override;

private:
    const DomainList* currentList() const;
    bool hasRows() const { return rowCount() > 0; }
    bool hasSelection() const;
    std::vector<bool> selectionFlags() const;
    void applySelection(const std::vector<bool>& selected);
    // Redraws after the current list was reordered and tells the owner, as the selection
    // now covers other entries.
    void listReordered();

    void find();
    void openInBrowser();
    void selectHighlighted();
    void invertSelection();
    void sortOnWordSplitStatus();

    CommandLayer& layer_;
    ProjectDocument& doc_;
    std::function<bool(int)> available_;
    std::function<bool(int)> enabled_;
    std::function<std::optional<QString>()> askFindText_;
    QIcon unsplitIcon_;
    QIcon oneLetterIcon_;
};

}  // namespace zantry

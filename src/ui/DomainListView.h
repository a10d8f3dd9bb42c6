#pragma once

#include <QIcon>
#include <QList>

#include <functional>
#include <optional>
#include <vector>

#include "ui/TableView.h"

class QMenu;

namespace zantry {

class ActionManager;
class ProjectDocument;
class CommandLayer;
class DomainList;
struct FontSetting;

// Settings of the domain list view.
inline constexpr const char16_t* kDomainListSection = u"Domain List";
inline constexpr const char16_t* kDomainListColumns = u"#:w80f,Domain:w250";

// One tab's view of the project's current list: the row number, the name part and the mark of
// each entry (a look-alike list's brand and kind), read from the document as rows are drawn.
// Every view shows the current list; only the selected tab's view is visible.
class DomainListView : public TablePane {
    Q_OBJECT
public:
    explicit DomainListView(CommandLayer& layer, QWidget* parent = nullptr);

    // The window's shared actions, which the context menu shows; without them it offers only
    // the view's own commands.
    void setActions(ActionManager* actions) { actions_ = actions; }
    // Asks for the text of a find; nothing on Cancel.
    void setFindTextAsker(std::function<std::optional<QString>()> ask);

    // Makes the row count the current list's entry count and redraws.
    void syncRowCount();
    void applyTableFont(const FontSetting& font);
    // Takes the row colours from the palette.
    void reloadThemeColors();

    // The view's own commands (EnableRule::ListView); the generic ones go to the base.
    static bool isOwnCommand(CommandId id);
    bool handleCommand(CommandId id) override;
    bool isCommandEnabled(CommandId id) const override;
    bool handlesCommand(CommandId id) const override;

    QString cellText(int row, int column) const override;
    QIcon rowIcon(int row) const override;
    void sortByColumn(int column, bool ascending) override;

protected:
    void buildContextMenu(QMenu& menu) override;
    void changeEvent(QEvent* event) override;
    // The window's Copy Selection, with its Ctrl+C, copies the names of the list in view.
    bool copiesOnCopyKey() const override { return false; }

private:
    const DomainList* currentList() const;
    // A look-alike list shows its brands and kinds in columns of their own, under a layout
    // the view keeps apart from the plain lists' one.
    void followListShape(bool lookalikes);
    bool hasRows() const { return rowCount() > 0; }
    bool hasSelection() const;
    std::vector<bool> selectionFlags() const;
    void applySelection(const std::vector<bool>& selected);
    // Redraws after the current list was reordered and tells the owner, as the selection
    // now covers other entries.
    void listReordered();
    // The context menu's item for a command, or nullptr when the menu leaves it out.
    QAction* contextAction(CommandId id, QMenu& menu);

    void find();
    void openInBrowser();
    void selectHighlighted();
    void invertSelection();
    void sortOnWordSplitStatus();

    CommandLayer& layer_;
    ProjectDocument& doc_;
    ActionManager* actions_ = nullptr;
    std::function<std::optional<QString>()> askFindText_;
    QIcon unsplitIcon_;
    QIcon oneLetterIcon_;
    bool lookalikeLayout_ = false;
};

}  // namespace zantry

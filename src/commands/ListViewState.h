#pragma once

#include <QList>

namespace zantry {

// What the command layer may ask of the view that shows a list: whether it exists, how many
// rows it shows and which are selected.
class ListViewState {
public:
    virtual ~ListViewState() = default;
    virtual bool hasView(int listIndex) const = 0;
    virtual int viewRowCount(int listIndex) const = 0;
    // Selected row indices, ascending.
    virtual QList<int> selectedRows(int listIndex) const = 0;
    // How many rows are selected; views that keep ranges answer without listing them.
    virtual qsizetype selectedCount(int listIndex) const { return selectedRows(listIndex).size(); }
    virtual void setSelected(int listIndex, const QList<int>& rows, bool selected) = 0;
};

// The state before any view exists: no list has one.
class NoListViews : public ListViewState {
public:
    bool hasView(int) const override { return false; }
    int viewRowCount(int) const override { return 0; }
    QList<int> selectedRows(int) const override { return {}; }
    void setSelected(int, const QList<int>&, bool) override {}
};

}  // namespace zantry

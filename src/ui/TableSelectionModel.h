#pragma once

#include <QItemSelectionModel>

#include "core/RowRanges.h"

namespace zantry {

// The selection of the generic list control, kept as ranges of whole rows. Qt's own selection
// model keeps one pair of persistent indexes per range and scans every range for each painted
// cell, which makes a scattered selection of a million-row list take seconds to make and to
// draw; here selecting is a merge of ranges and a lookup is a binary search. The views learn of
// changes through selectionChanged with empty arguments and repaint as a whole.
class TableSelectionModel : public QItemSelectionModel {
    Q_OBJECT
public:
    explicit TableSelectionModel(QAbstractItemModel* model, QObject* parent = nullptr);

    using QItemSelectionModel::select;
    void select(const QItemSelection& selection, SelectionFlags command) override;
    void clear() override;
    void reset() override;

    const RowRanges& selectedRanges() const { return effective_; }
    bool isRowInSelection(int row) const;
    bool hasRowsSelected() const { return !effective_.isEmpty(); }
    // Replaces the whole selection.
    void setSelectedRanges(RowRanges ranges);

private:
    void rowsInserted(int first, int last);
    void rowsRemoved(int first, int last);
    void update();

    // Rows fixed by earlier commands, and those of the last command given with the Current
    // flag, which a drag keeps replacing until it ends.
    RowRanges committed_;
    RowRanges current_;
    SelectionFlags currentCommand_ = NoUpdate;
    RowRanges effective_;
};

}  // namespace zantry

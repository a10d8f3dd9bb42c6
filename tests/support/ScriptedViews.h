/*
 * Replaces list views and status panes with plain data. Row counts are read from the document at
 * each call, while selections live in a map keyed by list index, and status texts and notes are
 * stored for a test to read.
 */
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <algorithm>

#include "commands/ListViewState.h"
#include "commands/StatusPanes.h"
#include "project/ProjectDocument.h"

namespace zantry::testing {

// List views that show the document's lists as they are, with a selection a test sets.
class ScriptedListViewState : public ListViewState {
public:
    explicit ScriptedListViewState(const ProjectDocument& doc) : doc_(doc) {}

    bool hasView(int listIndex) const override { return doc_.list(listIndex) != nullptr; }
    int viewRowCount(int listIndex) const override {
        const DomainList* l = doc_.list(listIndex);
        return l ? int(l->count()) : 0;
    }
    QList<int> selectedRows(int listIndex) const override { return selection.value(listIndex); }
    void setSelected(int listIndex, const QList<int>& rows, bool selected) override {
        // The lookup adds an empty selection for a list that has none yet. Removing each row
        // before adding it keeps rows unique: selecting 3 and 0 on top of {1, 3} gives {0, 1, 3}.
        QList<int>& sel = selection[listIndex];
        for (int r : rows) {
            sel.removeAll(r);
            if (selected) {
                sel.append(r);
            }
        }
        std::sort(sel.begin(), sel.end());
    }

    QMap<int, QList<int>> selection;

private:
    const ProjectDocument& doc_;
};

class ScriptedStatusPanes : public StatusPanes {
public:
    void setTotalText(const QString& text) override { total = text; }
    void setSelectedText(const QString& text) override { selected = text; }
    void showNote(const QString& text) override { notes.append(text); }

    QString total;
    QString selected;
    QStringList notes;
};

}  // namespace zantry::testing

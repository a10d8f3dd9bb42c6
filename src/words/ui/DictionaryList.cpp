/*
 * Shows the words or the acronyms of a dictionary as table rows. Counting, drawing and finding all
 * go through `shownList`, so they work on the same list. Rows are read from the dictionary on
 * demand, which means it must outlive this pane and `refresh` must follow a change in its length.
 */
#include "words/ui/DictionaryList.h"

#include <QEvent>

#include "words/Dictionary.h"

namespace zantry {

DictionaryList::DictionaryList(Services services, const Dictionary& dictionary,
                               const QString& section, const QString& spec,
                               const QString& wordTitle, QWidget* parent)
    : TablePane(services, section, spec, parent), dictionary_(dictionary), wordTitle_(wordTitle) {
    refresh();
}

const QStringList& DictionaryList::shownList() const {
    return acronyms_ ? dictionary_.acronyms() : dictionary_.words();
}

void DictionaryList::setShowingAcronyms(bool acronyms) {
    acronyms_ = acronyms;
    // The finder starts afresh, as a place reached in one list means nothing in the other.
    finder_ = {};
    // Dropping to zero rows first makes `refresh` set the count anew even when both lists are
    // equally long.
    setRowCount(0);
    refresh();
}

void DictionaryList::refresh() {
    const int rows = int(shownList().size());
    if (rows != rowCount()) {
        setRowCount(rows);
    } else {
        redrawRows();
    }
}

void DictionaryList::setThemeColors(bool on) {
    if (on == themeColors_) {
        return;
    }
    themeColors_ = on;
    setKeepColorsAndFont(!on);
    if (on) {
        applyThemeColors();
    } else {
        reloadColorsAndFont();
    }
}

void DictionaryList::applyThemeColors() {
    if (themeColors_) {
        // The active group: while the window is disabled or not yet shown the current group
        // would be another, and its muted text would stay after the window comes up.
        const QPalette& p = palette();
        setRowColors(p.color(QPalette::Active, QPalette::Base),
                     p.color(QPalette::Active, QPalette::Text),
                     p.color(QPalette::Active, QPalette::AlternateBase),
                     p.color(QPalette::Active, QPalette::Text));
    }
}

void DictionaryList::changeEvent(QEvent* event) {
    TablePane::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyThemeColors();
    }
}

QString DictionaryList::cellText(int row, int column) const {
    const QStringList& list = shownList();
    // The list can be shorter than the row count until the next `refresh`, so a row past its end
    // gives an empty text.
    if (row < 0 || row >= list.size() || column < 0) {
        return {};
    }
    const QStringList names = columnNames();
    // The word column is recognised by its title, not its position; other columns are left to the
    // base class.
    if (column >= names.size() || names.at(column) != wordTitle_) {
        return TablePane::cellText(row, column);
    }
    return acronyms_ ? list.at(row).toUpper() : list.at(row);
}

void DictionaryList::find() {
    if (!ask_) {
        return;
    }
    const std::optional<QString> text = ask_();
    if (!text || text->isEmpty()) {
        return;
    }
    // Cleared before the search, so a miss leaves no row selected.
    unselectAllRows();
    const qsizetype row = finder_.find(shownList(), *text);
    if (row >= 0) {
        selectOnly(int(row));
        setFocus();
    }
}

void DictionaryList::copyRows(bool selectedOnly) {
    TablePane::copyRows(wordTitle_, selectedOnly);
}

}  // namespace zantry

/*
 * Keeps an editable combo box in step with an EntryHistory. Submitting and saving pass the typed
 * text to the history first, then rebuild the box from whatever the history holds.
 */
#include "import/ui/HistoryComboBox.h"

#include <QSignalBlocker>

namespace zantry {

HistoryComboBox::HistoryComboBox(SettingsStore& settings, const QString& title, QWidget* parent)
    : QComboBox(parent), history_(settings, title) {
    setEditable(true);
    // The history decides what the list holds; Enter must not add items of its own.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
}

void HistoryComboBox::load(const QString& initialText) {
    history_.load(initialText);
    showHistory();
}

EntryHistory::Submit HistoryComboBox::submit() {
    history_.setText(currentText());
    const EntryHistory::Submit outcome = history_.submit();
    showHistory();
    return outcome;
}

void HistoryComboBox::save() {
    history_.setText(currentText());
    history_.save();
    showHistory();
}

void HistoryComboBox::showHistory() {
    // Listeners must not take the rebuild for user input.
    const QSignalBlocker blocker(this);
    clear();
    addItems(history_.entries());
    // An unlisted text gives -1, no row. The edit text follows because changing the index
    // overwrites it.
    setCurrentIndex(int(history_.entries().indexOf(history_.text())));
    setEditText(history_.text());
}

}  // namespace zantry

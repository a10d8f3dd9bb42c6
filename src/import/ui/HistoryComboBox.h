#pragma once

#include <QComboBox>

#include "import/EntryHistory.h"

namespace zantry {

class SettingsStore;

// An editable drop-down box that remembers what was entered in it, in the settings section named
// after its dialog's title (the one-line dialog's caption when that is empty).
class HistoryComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit HistoryComboBox(SettingsStore& settings, const QString& title = QString(),
                             QWidget* parent = nullptr);

    // Reads the history; the box shows `initialText`, or else the text it showed when last closed.
    void load(const QString& initialText = QString());
    // The OK rule of the one-line dialog, applied to the box's text.
    EntryHistory::Submit submit();
    // The text OK accepted.
    const QString& result() const { return history_.result(); }
    // Writes the history; called whenever the dialog closes.
    void save();

    const EntryHistory& history() const { return history_; }

private:
    void showHistory();

    EntryHistory history_;
};

}  // namespace zantry

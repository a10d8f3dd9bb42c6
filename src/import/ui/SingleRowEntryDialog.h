#pragma once

#include <QDialog>
#include <QString>

#include <optional>

#include "ui/DialogRunner.h"

class QLabel;
class QPushButton;

namespace zantry {

class HistoryComboBox;
class SettingsStore;

// The one-line entry dialog with a remembered history. OK with an empty text, or with "<clear>"
// (which erases the history), keeps it open; however it closes, the history is saved.
class SingleRowEntryDialog : public QDialog {
    Q_OBJECT
public:
    SingleRowEntryDialog(SettingsStore& settings, const QString& title = QString(),
                         const QString& initialText = QString(), QWidget* parent = nullptr);

    // Shows the dialog with the shared history; the entered text on OK.
    static std::optional<QString> ask(DialogRunner& dialogs, SettingsStore& settings,
                                      QWidget* parent);

    // The text OK closed the dialog with.
    QString result() const;
    HistoryComboBox* comboBox() const { return box_; }

    void done(int result) override;

private:
    void onOk();

    QLabel* prompt_;
    HistoryComboBox* box_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace zantry

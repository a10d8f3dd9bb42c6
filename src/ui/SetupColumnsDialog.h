#pragma once

#include <QDialog>
#include <QList>

#include "core/ColumnSpec.h"
#include "core/Translation.h"

class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSpinBox;

namespace zantry {

inline constexpr const char* kSetupColumnsCaption = ZANTRY_TR_NOOP("Setup Columns");
inline constexpr const char* kSetupColumnsPrompt =
    ZANTRY_TR_NOOP("Please select the columns you want to display.");
inline constexpr const char* kSelectColumnsCaption = ZANTRY_TR_NOOP("Select Columns To Copy");
inline constexpr const char* kSelectColumnsPrompt =
    ZANTRY_TR_NOOP("Please select the columns you want to copy.");

// "Setup Columns": a tick per column of the list's chooser list, reordering, and the width and
// freeze mark of the selected column. The same dialog chooses the columns to copy.
class SetupColumnsDialog : public QDialog {
    Q_OBJECT
public:
    enum class Purpose { Display, Copy };

    SetupColumnsDialog(Purpose purpose, const QList<ColumnChoice>& choices,
                       QWidget* parent = nullptr);

    // The lines as the dialog holds them now.
    const QList<ColumnChoice>& choices() const { return choices_; }
    // After OK: the ticked columns in list order.
    const QList<ColumnSpecItem>& chosenColumns() const { return chosen_; }

    void accept() override;

private:
    void fillList();
    void moveSelected(int step);
    void showSelected();

    QList<ColumnChoice> choices_;
    QList<ColumnSpecItem> chosen_;
    QListWidget* list_;
    QPushButton* up_;
    QPushButton* down_;
    QSpinBox* width_;
    QCheckBox* freeze_;
    bool filling_ = false;
};

}  // namespace zantry

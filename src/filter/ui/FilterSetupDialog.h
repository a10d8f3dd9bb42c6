#pragma once

#include <QDialog>

#include "filter/run/FilterSetupModel.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace zantry {

class Interaction;
class SettingsStore;

inline constexpr const char16_t* kFilterSetupPlacementSection = u"Filter Setup Dlg";
// Shown when a length edit does not hold a number the filter can use.
inline constexpr const char* kEnterIntegerMessage = ZANTRY_TR_NOOP("Please enter an integer.");
inline constexpr const char* kEnterIntegerInRangeMessage =
    ZANTRY_TR_NOOP("Please enter an integer between 0 and 255.");

// The Filter Setup dialog: the controls of one filter record, the stored filter sets and the
// buttons that save and delete them. Every rule is FilterSetupModel's; the widgets show its
// values and hand the user's edits back to it before each action.
class FilterSetupDialog : public QDialog {
    Q_OBJECT
public:
    FilterSetupDialog(SettingsStore& settings, Interaction& ui, const QString& storePath,
                      QWidget* parent = nullptr);
    ~FilterSetupDialog() override;

    // Loads the store and shows the last selected set. False when the store cannot be read: the
    // dialog must not be shown then.
    bool open(const FilterSettings& current);
    // After OK: the values to copy into the current settings.
    const FilterSettings& acceptedValues() const { return accepted_; }

    void done(int result) override;

private:
    void build();
    void onSetSelected(int row);
    void onChecksClicked();
    void onSaveAs();
    void onDelete();
    void onOk();
    // Writes the controls into the model; false, after telling the user, when a length edit
    // does not hold an integer.
    bool readControls();
    bool readLength(QLineEdit* edit, qint16& value);
    void showValues();
    void showNames();
    void applyEnabling();

    SettingsStore& settings_;
    Interaction& ui_;
    FilterSetupModel model_;
    FilterSettings accepted_;

    QLineEdit* minLength_ = nullptr;
    QLineEdit* maxLength_ = nullptr;
    QCheckBox* excludeTldLength_ = nullptr;
    QComboBox* unwantedCharacters_ = nullptr;
    QCheckBox* repeatedCharCheck_ = nullptr;
    QPlainTextEdit* wantedTlds_ = nullptr;
    QCheckBox* useWordAtStart_ = nullptr;
    QCheckBox* useWordAnywhere_ = nullptr;
    QCheckBox* useWordAtEnd_ = nullptr;
    QPlainTextEdit* wordAtStart_ = nullptr;
    QPlainTextEdit* wordAnywhere_ = nullptr;
    QPlainTextEdit* wordAtEnd_ = nullptr;
    QPlainTextEdit* ignoreAtStart_ = nullptr;
    QPlainTextEdit* ignoreAnywhere_ = nullptr;
    QPlainTextEdit* ignoreAtEnd_ = nullptr;
    QCheckBox* exactMatch_ = nullptr;
    QComboBox* idnMode_ = nullptr;
    QListWidget* sets_ = nullptr;
    QLineEdit* setName_ = nullptr;
};

}  // namespace zantry

#pragma once

#include <QDialog>

#include <array>
#include <memory>

#include "core/Translation.h"
#include "watch/run/WatchRun.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace zantry {

class Interaction;
class SettingsStore;

inline constexpr const char* kWatchDialogCaption = ZANTRY_TR_NOOP("Watch for Look-alikes");

// Asks for the brands (typed, or a brand list file) and the kinds to report. OK reads and
// indexes the brands; a refusal (a brand too short, a file that can't be read) is shown and
// the dialog stays open so that the user can put it right.
class WatchDialog : public QDialog {
    Q_OBJECT
public:
    WatchDialog(const WatchRequest& request, SettingsStore& settings, Interaction& ui,
                QWidget* parent = nullptr);
    ~WatchDialog() override;

    WatchRequest request() const;
    // The brands indexed when OK was accepted.
    std::unique_ptr<WatchIndex> takeIndex() { return std::move(index_); }

    void done(int result) override;

private:
    void followSource();
    void browse();

    SettingsStore& settings_;
    Interaction& ui_;
    QRadioButton* typed_;
    QRadioButton* fromFile_;
    QPlainTextEdit* text_;
    QLineEdit* file_;
    QPushButton* browse_;
    std::array<QCheckBox*, kWatchKindCount> kinds_{};
    std::unique_ptr<WatchIndex> index_;
};

}  // namespace zantry

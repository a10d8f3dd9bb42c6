#pragma once

#include <QDialog>
#include <QFont>
#include <QString>

#include <optional>

#include "core/Translation.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zantry {

class SettingsStore;

inline constexpr const char* kMultiRowEntryCaption = ZANTRY_TR_NOOP("Multiple Row Entry");
inline constexpr const char* kMultiRowEntryPrompt =
    ZANTRY_TR_NOOP("Please type in the words to search for (one entry per row)");
inline constexpr const char16_t* kMultiRowEntryPlacement = u"Multi Row Entry Dlg";
// The most characters the text field takes; a paste beyond it is cut short.
inline constexpr qsizetype kMultiRowEntryMaxChars = 20971520;

// The resizable dialog in which the user types or pastes many lines at once. An empty title or
// prompt keeps the dialog's own.
class MultiRowEntryDialog : public QDialog {
    Q_OBJECT
public:
    MultiRowEntryDialog(SettingsStore& settings, const QString& title = QString(),
                        const QString& prompt = QString(),
                        const std::optional<QFont>& font = std::nullopt, QWidget* parent = nullptr);

    // The text with its lines separated by CR LF.
    QString text() const;
    void setText(const QString& text);

    QPlainTextEdit* textEdit() const { return edit_; }

    void done(int result) override;

private:
    SettingsStore& settings_;
    QLabel* prompt_;
    QPlainTextEdit* edit_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace zantry

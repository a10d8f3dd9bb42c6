#pragma once

#include <QDialog>

#include "core/Translation.h"

class QPlainTextEdit;

namespace zantry {

class SettingsStore;

namespace customphrasestext {
inline constexpr const char* kCaption = ZANTRY_TR_NOOP("Custom Phrases");
inline constexpr const char* kAbove = ZANTRY_TR_NOOP(
    "Please type in custom word phrases. If these phrases occur in domain names the word "
    "splitting will occur exactly as specified by you. Please enter only one phrase per line. "
    "Any text after a # will be ignored.");
inline constexpr const char* kBelow = ZANTRY_TR_NOOP(
    "You can add custom split phrases to prevent word combinations like 'dollar sand' (instead "
    "of 'dollars and'), 'gift sand', 'babe sin' etc.");
inline constexpr const char16_t* kPlacementSection = u"Custom Splits Dlg";
}  // namespace customphrasestext

// The custom split phrases; it starts with the built-in phrases until the user has stored his
// own, and OK stores the text as typed (an empty text means no phrases at all).
class CustomPhrasesDialog : public QDialog {
    Q_OBJECT
public:
    explicit CustomPhrasesDialog(SettingsStore& settings, QWidget* parent = nullptr);
    void done(int result) override;

private:
    SettingsStore& settings_;
    QPlainTextEdit* phrases_;
};

}  // namespace zantry

#pragma once

#include <QDialog>

#include "core/Translation.h"

class QPlainTextEdit;

namespace zantry {

class SettingsStore;

namespace quickeditortext {
inline constexpr const char* kCaption = ZANTRY_TR_NOOP("Dictionary - Quick Editor");
inline constexpr const char* kAddLabel =
    ZANTRY_TR_NOOP("These words will be added to the dictionary");
inline constexpr const char* kIgnoreLabel =
    ZANTRY_TR_NOOP("These words will be always ignored (if present in the dictionary word list)");
inline constexpr const char16_t* kPlacementSection = u"Dictionary Words Dlg";
}  // namespace quickeditortext

// The quick editor of the added and the ignored words; OK stores both texts as typed.
class QuickEditorDialog : public QDialog {
    Q_OBJECT
public:
    explicit QuickEditorDialog(SettingsStore& settings, QWidget* parent = nullptr);
    void done(int result) override;

private:
    SettingsStore& settings_;
    QPlainTextEdit* addWords_;
    QPlainTextEdit* ignoreWords_;
};

}  // namespace zantry

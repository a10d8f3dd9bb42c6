#pragma once

#include <QDialog>

#include "core/Translation.h"
#include "filter/PostFilter.h"

class QCheckBox;
class QLineEdit;

namespace zantry {

class SettingsStore;

namespace postfiltertext {
inline constexpr const char* kCaption = ZANTRY_TR_NOOP("Post Filter Processing");
inline constexpr const char* kStripTldsCheck = ZANTRY_TR_NOOP("Remove TLDs from All Domain Names");
inline constexpr const char* kAddCheck = ZANTRY_TR_NOOP("Add");
inline constexpr const char* kAtStartText = ZANTRY_TR_NOOP("to the start of all domains.");
inline constexpr const char* kAtEndText = ZANTRY_TR_NOOP("at the end of all domains");
inline constexpr const char16_t* kPlacementSection = u"Post Filter Dlg";
}  // namespace postfiltertext

// The "Post Filter Processing" dialog. It mirrors PostFilterDialogModel: each text box takes
// input only while its "Add" box is ticked; OK makes values() the current options.
class PostFilterDialog : public QDialog {
    Q_OBJECT
public:
    PostFilterDialog(const PostFilterOptions& current, SettingsStore& settings,
                     QWidget* parent = nullptr);

    const PostFilterOptions& values() const { return model_.values(); }

    void done(int result) override;

private:
    void applyEnabling();

    SettingsStore& settings_;
    PostFilterDialogModel model_;
    QCheckBox* stripTlds_;
    QCheckBox* useAddWordAtStart_;
    QLineEdit* addWordAtStart_;
    QCheckBox* useAddWordAtEnd_;
    QLineEdit* addWordAtEnd_;
};

}  // namespace zantry

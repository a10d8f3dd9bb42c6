#pragma once

#include <QDialog>

#include "core/Translation.h"
#include "filter/run/BatchFilter.h"

class QListWidget;

namespace zantry {

class CommandLayer;
struct FilterSettings;
struct PostFilterOptions;

inline constexpr const char* kBatchFilterCaption = ZANTRY_TR_NOOP("Select Filters to Run");

// The "Select Filters to Run" dialog: the stored filter sets with a tick box each. OK runs every
// ticked set on the list that is active then, each into a new list, and closes; Cancel runs
// nothing.
class BatchFilterDialog : public QDialog {
    Q_OBJECT
public:
    BatchFilterDialog(const QString& storePath, CommandLayer& layer, FilterSettings& current,
                      const PostFilterOptions& post, QWidget* parent = nullptr);

private:
    void onOk();

    BatchFilterDialogModel model_;
    CommandLayer& layer_;
    FilterSettings& current_;
    const PostFilterOptions& post_;
    QListWidget* sets_;
};

}  // namespace zantry

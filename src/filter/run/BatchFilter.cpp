/*
 * Runs stored filter sets one after another over a single input list. The model reads the set
 * names from the file and keeps one tick per name, both under the same index. On accept each
 * ticked set is read over the caller's current settings and run, and the current settings are put
 * back before the next set.
 */
#include "filter/run/BatchFilter.h"

#include "commands/CommandLayer.h"
#include "filter/PostFilter.h"

namespace zantry {

void runFilterSet(CommandLayer& layer, FilterSettings& current, const PostFilterOptions& post,
                  const FilterSetStore& store, const QString& name, ReportRhythm rhythm) {
    const QString backupName = QStringLiteral("backup");
    FilterSetStore backup;
    backup.addSet(backupName);
    backup.storeValues(backupName, current, storedExcludeTldLength(layer.settings()));
    const bool newListOnRun = layer.newListOnRun();

    bool excludeTldLength = false;
    if (store.readSet(name, current, excludeTldLength)) {
        setExcludeTldLength(layer.settings(), excludeTldLength);
        layer.setNewListOnRun(true);
        runFilter(layer, current, post, rhythm);
    }

    // Reached also when the set is missing or the run gives no output, so the borrowed switch and
    // settings are handed back then too.
    layer.setNewListOnRun(newListOnRun);
    backup.readSet(backupName, current, excludeTldLength);
    setExcludeTldLength(layer.settings(), excludeTldLength);
}

BatchFilterDialogModel::BatchFilterDialogModel(const QString& storePath) {
    // An unreadable file lists nothing, like a missing one.
    store_.loadFileOnly(storePath);
    names_ = store_.names();
    ticked_.assign(size_t(names_.size()), false);
}

void BatchFilterDialogModel::accept(CommandLayer& layer, FilterSettings& current,
                                    const PostFilterOptions& post, ReportRhythm rhythm) {
    const int input = layer.activeIndex();
    for (qsizetype row = 0; row < names_.size(); ++row) {
        if (!ticked_[size_t(row)]) {
            continue;
        }
        // Selected again for each set, so that one set's output does not become the next one's
        // input.
        layer.selectTab(input);
        runFilterSet(layer, current, post, store_, names_[row], rhythm);
    }
}

}  // namespace zantry

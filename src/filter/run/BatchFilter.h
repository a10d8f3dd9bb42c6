#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "core/Translation.h"
#include "filter/FilterEngine.h"
#include "filter/FilterSetStore.h"
#include "filter/run/FilterRun.h"

namespace zantry {

class CommandLayer;
struct PostFilterOptions;

inline constexpr const char* kBatchOutputNote =
    ZANTRY_TR_NOOP("Each output will be always saved to a newly created list.");

// Runs Run Filter with the values of the named set, always into a new list, then puts back the
// current settings (through the record form of a set, so as a stored set would hold them), their
// "Exclude TLD Length" and the New-list-on-run switch. A name the store lacks runs nothing.
void runFilterSet(CommandLayer& layer, FilterSettings& current, const PostFilterOptions& post,
                  const FilterSetStore& store, const QString& name, ReportRhythm rhythm = {});

// The "Select Filters to Run" dialog: the sets of filtersets.bin as the file holds them (no
// built-in sets, so no file lists nothing), all unticked.
class BatchFilterDialogModel {
public:
    explicit BatchFilterDialogModel(const QString& storePath);

    const QStringList& names() const { return names_; }
    bool isTicked(int row) const { return ticked_.at(size_t(row)); }
    void setTicked(int row, bool on) { ticked_.at(size_t(row)) = on; }

    // OK: every ticked set, in store order, filters the list that is active now.
    void accept(CommandLayer& layer, FilterSettings& current, const PostFilterOptions& post,
                ReportRhythm rhythm = {});

private:
    FilterSetStore store_;
    QStringList names_;
    std::vector<bool> ticked_;
};

}  // namespace zantry

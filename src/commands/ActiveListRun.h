#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "core/DomainList.h"

namespace zantry {

class CommandLayer;
class Progress;

// What a command that turns the active list into another list made of it.
struct ActiveListRun {
    int source = -1;  // the list that was read
    qsizetype inputCount = 0;
    DomainList output;
};

// Turns the active list into an output list behind a progress window: `beginRun`, then `work`
// with the window showing `message`. Nothing comes back when the run must not start, or when
// it was cancelled while its output would replace the list in place: that would delete every
// entry not reached yet, while a new list may keep the partial output.
using ActiveListWork =
    std::function<DomainList(const DomainList& input, Progress& progress, bool* cancelled)>;
std::optional<ActiveListRun> runOnActiveList(CommandLayer& layer, const QString& message,
                                             const ActiveListWork& work);

}  // namespace zantry

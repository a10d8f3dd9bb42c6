/*
 * Runs a piece of work on the active list behind a progress window and hands back its output with
 * the list's index and entry count; storing the output is left to the caller.
 */
#include "commands/ActiveListRun.h"

#include <memory>

#include "app/Progress.h"
#include "commands/CommandLayer.h"

namespace zantry {

std::optional<ActiveListRun> runOnActiveList(CommandLayer& layer, const QString& message,
                                             const ActiveListWork& work) {
    if (!layer.beginRun()) {
        return std::nullopt;
    }
    // Fetched after beginRun, which may have just created the list.
    const DomainList* input = layer.activeList();
    if (!input) {
        return std::nullopt;
    }
    ActiveListRun run{layer.activeIndex(), input->count(), {}};
    bool cancelled = false;
    {
        const std::unique_ptr<Progress> progress = layer.progressFactory().createProgress();
        progress->createProgress();
        progress->setProgress(0);
        progress->setProgressMessage(message);
        run.output = work(*input, *progress, &cancelled);
        // Closed before the cancel check, so the window goes away on either outcome.
        progress->closeProgress();
    }
    if (cancelled && !layer.newListOnRun()) {
        return std::nullopt;
    }
    return run;
}

}  // namespace zantry

#include "misspell/run/MisspellRun.h"

#include <optional>

#include "commands/ActiveListRun.h"
#include "commands/CommandLayer.h"
#include "core/DomainList.h"
#include "misspell/MisspellCommand.h"

namespace zantry {

void runMisspell(CommandLayer& layer, const MisspellKinds& kinds, ReportRhythm rhythm) {
    if (!layer.activeList()) {
        return;
    }
    std::optional<ActiveListRun> run =
        runOnActiveList(layer, translated(kCreatingMisspelledWords),
                        [&](const DomainList& input, Progress& progress, bool* cancelled) {
                            return misspellList(input, kinds, progress, rhythm, cancelled);
                        });
    if (run) {
        layer.placeOutput(run->source, std::move(run->output));
    }
}

}  // namespace zantry

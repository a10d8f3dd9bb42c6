#include "filter/run/FilterRun.h"

#include <optional>

#include "app/Interaction.h"
#include "commands/ActiveListRun.h"
#include "commands/CommandLayer.h"
#include "core/DomainList.h"
#include "filter/FilterEngine.h"
#include "filter/PostFilter.h"

namespace zantry {

void runFilter(CommandLayer& layer, FilterSettings& current, const PostFilterOptions& post,
               ReportRhythm rhythm) {
    const bool excludeTldLength = storedExcludeTldLength(layer.settings());
    std::optional<ActiveListRun> run = runOnActiveList(
        layer, translated(kExtractingData),
        [&](const DomainList& input, Progress& progress, bool* cancelled) {
            // Only a run that starts tidies the stored words.
            removeWordSpaces(current);
            const CompiledFilter filter = CompiledFilter::compile(current, excludeTldLength);
            return filterEntries(input, filter, post, progress, rhythm, cancelled);
        });
    if (!run) {
        return;
    }
    // The empty result is for the output's place to report: in place it empties the list.
    if (!run->output.isEmpty()) {
        if (const QString same = filterOutcomeMessage(run->inputCount, run->output.count(), post);
            !same.isEmpty()) {
            layer.interaction().showMessage(same);
            return;
        }
    }
    layer.placeOutput(run->source, std::move(run->output));
}

}  // namespace zantry

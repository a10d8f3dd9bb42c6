/*
 * Splits the entries of the active list into words with the options stored in the settings, then
 * passes the output and its source to the command layer for placement.
 */
#include "words/run/SplitIntoWordsRun.h"

#include <optional>

#include "commands/ActiveListRun.h"
#include "commands/CommandLayer.h"
#include "core/DomainList.h"
#include "words/Dictionary.h"
#include "words/SplitIntoWords.h"

namespace zantry {

void runSplitIntoWords(CommandLayer& layer, const Dictionary& dictionary, ReportRhythm rhythm) {
    const SplitOptions options = SplitOptions::load(layer.settings());
    std::optional<ActiveListRun> run = runOnActiveList(
        layer, translated(kExtractingWords),
        [&](const DomainList& input, Progress& progress, bool* cancelled) {
            return splitEntries(input, dictionary, options, progress, rhythm, cancelled);
        });
    // Without a run there is no output to place, so just the views and the status counts are
    // brought up to date.
    if (!run) {
        layer.refreshViews();
        layer.updateStatusCounts();
        return;
    }
    layer.placeOutput(run->source, std::move(run->output));
}

}  // namespace zantry

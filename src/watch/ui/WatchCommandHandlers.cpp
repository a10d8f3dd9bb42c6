/*
 * Ties the look-alike command to its dialog and its run: the handler opens the dialog with the
 * stored request and, on OK, scans the active list with the index the dialog built.
 */
#include "watch/ui/WatchCommandHandlers.h"

#include "commands/CommandLayer.h"
#include "commands/CommandRegistry.h"
#include "ui/DialogRunner.h"
#include "ui/UiServices.h"
#include "watch/run/WatchRun.h"
#include "watch/ui/WatchDialog.h"

namespace zantry {

namespace {

void watch(UiServices& s) {
    WatchDialog dialog(loadWatchRequest(s.layer.settings()), s.layer.settings(),
                       s.layer.interaction(), s.window);
    if (s.dialogs.run(dialog) != QDialog::Accepted) {
        return;
    }
    // Saved after OK alone, so that a cancelled dialog leaves the stored request as it was.
    saveWatchRequest(s.layer.settings(), dialog.request());
    if (const std::unique_ptr<WatchIndex> index = dialog.takeIndex()) {
        runWatch(s.layer, *index);
    }
}

}  // namespace

void registerWatchCommands(CommandRegistry& registry, UiServices& services) {
    UiServices* s = &services;
    registry.add(CommandId::WatchLookalikes, {[s] { watch(*s); }, {}, {}});
}

}  // namespace zantry

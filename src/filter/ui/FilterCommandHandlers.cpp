/*
 * Connects the filter commands to their dialogs and to the filter run. The handlers share the
 * filter and post-filter settings held in the services, so what a setup dialog changes is what the
 * next run uses. Both setup dialogs work on their own values, which are copied back on OK only.
 */
#include "filter/ui/FilterCommandHandlers.h"

#include "commands/CommandLayer.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandTable.h"
#include "filter/FilterEngine.h"
#include "filter/FilterSetStore.h"
#include "filter/run/FilterRun.h"
#include "filter/ui/BatchFilterDialog.h"
#include "filter/ui/FilterSetupDialog.h"
#include "filter/ui/PostFilterDialog.h"
#include "ui/DialogRunner.h"
#include "ui/UiServices.h"

namespace zantry {

namespace {

QString storePath(const UiServices& s) {
    return filterSetsFilePath(s.layer.dataDirectory());
}

void filterSetup(UiServices& s) {
    FilterSetupDialog dlg(s.layer.settings(), s.layer.interaction(), storePath(s), s.window);
    // The user has already been told that the file cannot be read; the settings stay as they were.
    if (!dlg.open(s.filterSettings)) {
        return;
    }
    if (s.dialogs.run(dlg) == QDialog::Accepted) {
        s.filterSettings = dlg.acceptedValues();
    }
}

void postFilterSetup(UiServices& s) {
    PostFilterDialog dlg(s.postFilter, s.layer.settings(), s.window);
    if (s.dialogs.run(dlg) == QDialog::Accepted) {
        s.postFilter = dlg.values();
    }
}

void runBatchFilter(UiServices& s) {
    // The result of this dialog is not needed, as it runs the ticked sets itself on OK.
    BatchFilterDialog dlg(storePath(s), s.layer, s.filterSettings, s.postFilter, s.window);
    s.dialogs.run(dlg);
}

}  // namespace

void registerFilterCommands(CommandRegistry& registry, UiServices& services) {
    UiServices* s = &services;
    registry.add(CommandId::FilterSetup, {[s] { filterSetup(*s); }, {}, {}});
    registry.add(CommandId::PostFilterSetup, {[s] { postFilterSetup(*s); }, {}, {}});
    registry.add(CommandId::RunFilter,
                 {[s] { runFilter(s->layer, s->filterSettings, s->postFilter); }, {}, {}});
    registry.add(CommandId::RunBatchFilter, {[s] { runBatchFilter(*s); }, {}, {}});
}

}  // namespace zantry

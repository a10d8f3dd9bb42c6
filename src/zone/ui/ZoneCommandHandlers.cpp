#include "zone/ui/ZoneCommandHandlers.h"

#include "commands/CommandLayer.h"
#include "commands/CommandRegistry.h"
#include "ui/BusyCursor.h"
#include "ui/DialogRunner.h"
#include "ui/UiServices.h"
#include "zone/run/CompareListsRun.h"
#include "zone/ui/CompareListsDialog.h"

namespace zantry {

namespace {

void compareLists(UiServices& services) {
    CommandLayer& layer = services.layer;
    CompareListsDialog dialog(layer.tabs().names(), startingCompareChoice(layer), services.window);
    if (services.dialogs.run(dialog) != QDialog::Accepted) {
        return;
    }
    // Sorting the two lists reports no progress, as the sorts do not; the walk after it does.
    const BusyCursor busy;
    runCompareLists(layer, dialog.choice());
}

}  // namespace

void registerZoneCommands(CommandRegistry& registry, UiServices& services) {
    UiServices* s = &services;
    registry.add(CommandId::CompareLists, {[s] { compareLists(*s); }, {}, {}});
}

}  // namespace zantry

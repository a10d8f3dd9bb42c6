#include "misspell/ui/MisspellCommandHandlers.h"

#include "commands/CommandLayer.h"
#include "commands/CommandRegistry.h"
#include "misspell/MisspellCommand.h"
#include "misspell/run/MisspellRun.h"
#include "misspell/ui/MisspellSettingsDialog.h"
#include "ui/DialogRunner.h"
#include "ui/UiServices.h"

namespace zantry {

namespace {

void misspell(UiServices& s) {
    MisspellSettingsDialog dialog(loadMisspellKinds(s.layer.settings()), s.window);
    if (s.dialogs.run(dialog) != QDialog::Accepted) {
        return;
    }
    const MisspellKinds kinds = dialog.kinds();
    // Saved before the run, so the choice is remembered even if the run is then cancelled.
    saveMisspellKinds(s.layer.settings(), kinds);
    runMisspell(s.layer, kinds);
}

}  // namespace

void registerMisspellCommands(CommandRegistry& registry, UiServices& services) {
    UiServices* s = &services;
    registry.add(CommandId::Misspell, {[s] { misspell(*s); }, {}, {}});
}

}  // namespace zantry

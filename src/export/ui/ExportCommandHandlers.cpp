/*
 * Binds the two export commands to their functions; each handler keeps a pointer to the services
 * and reads the command layer from it when invoked.
 */
#include "export/ui/ExportCommandHandlers.h"

#include "commands/CommandRegistry.h"
#include "export/ListExport.h"
#include "export/run/ListExportRun.h"
#include "ui/UiServices.h"

namespace zantry {

void registerExportCommands(CommandRegistry& registry, UiServices& services) {
    UiServices* s = &services;
    registry.add(CommandId::ExportList, {[s] { exportList(s->layer); }, {}, {}});
    registry.add(CommandId::ExportSource, {[s] { exportSourceRows(s->layer); }, {}, {}});
}

}  // namespace zantry

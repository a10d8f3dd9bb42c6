#pragma once

namespace zantry {

class CommandRegistry;
struct UiServices;

// "Add Domain List...", "Import Domain List..." and the accepted-TLD list editor. The handlers
// keep references into `services`, which must outlive the registry.
void registerImportCommands(CommandRegistry& registry, UiServices& services);

}  // namespace zantry

#pragma once

namespace zantry {

class CommandRegistry;
struct UiServices;

// Export Domain List and Export Source. `services` must outlive the registry's handlers.
void registerExportCommands(CommandRegistry& registry, UiServices& services);

}  // namespace zantry

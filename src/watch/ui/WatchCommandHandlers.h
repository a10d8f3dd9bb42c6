#pragma once

namespace zantry {

class CommandRegistry;
struct UiServices;

// Watch for Look-alikes. `services` must outlive the registry's handlers.
void registerWatchCommands(CommandRegistry& registry, UiServices& services);

}  // namespace zantry

#pragma once

namespace zantry {

class CommandRegistry;
struct UiServices;

// Misspell Generator. `services` must outlive the registry's handlers.
void registerMisspellCommands(CommandRegistry& registry, UiServices& services);

}  // namespace zantry

#pragma once

namespace zantry {

class CommandRegistry;
struct UiServices;

// Filter Setup, Post Filter Setup, Run Filter and Run Batch Filter. `services` must outlive the
// registry's handlers.
void registerFilterCommands(CommandRegistry& registry, UiServices& services);

}  // namespace zantry

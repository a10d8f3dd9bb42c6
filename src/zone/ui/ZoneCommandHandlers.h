#pragma once

namespace zantry {

class CommandLayer;
class CommandRegistry;
struct UiServices;

// "Compare Lists...". The handler keeps references into `services`, which must outlive the
// registry.
void registerZoneCommands(CommandRegistry& registry, UiServices& services);

}  // namespace zantry

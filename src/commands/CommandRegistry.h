#pragma once

#include <functional>
#include <map>

#include "commands/CommandId.h"

namespace zantry {

// The handlers each feature registers for its own commands. A command with no handler is left
// off the menus and toolbars.
class CommandRegistry {
public:
    struct Handler {
        std::function<void()> run;
        // Empty: the command layer's rule from the command table applies.
        std::function<bool()> enabled;
        std::function<bool()> checked;
    };

    void add(CommandId id, Handler handler) { handlers_[id] = std::move(handler); }
    const Handler* find(CommandId id) const {
        const auto it = handlers_.find(id);
        return it == handlers_.end() ? nullptr : &it->second;
    }

private:
    std::map<CommandId, Handler> handlers_;
};

}  // namespace zantry

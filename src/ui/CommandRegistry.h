#pragma once

#include <functional>
#include <map>

namespace zantry {

// The handlers that features register for their commands. The main window asks here first and
// falls back to the command layer, so it carries no feature code of its own.
class CommandRegistry {
public:
    struct Handler {
        std::function<void()> run;
        // Empty: the command layer's enabling and check rules apply.
        std::function<bool()> enabled;
        std::function<bool()> checked;
    };

    void add(int id, Handler handler) { handlers_[id] = std::move(handler); }
    const Handler* find(int id) const {
        const auto it = handlers_.find(id);
        return it == handlers_.end() ? nullptr : &it->second;
    }

private:
    std::map<int, Handler> handlers_;
};

}  // namespace zantry

#pragma once

// Watches the root stack: the top routes and the shell as one page. Changes of page inside a shell
// branch are not reported. Pages without a name (the shell, the error page) are reported too, with
// an empty name; an observer that wants named routes only filters them.

#include "core/router/router_state.h"

#include <optional>

namespace vesk {

class RouterObserver {
public:
    virtual ~RouterObserver() = default;

    virtual void didPush(const RouterState & /*route*/, const std::optional<RouterState> & /*previous*/) { }
    virtual void didPop(const RouterState & /*route*/, const std::optional<RouterState> & /*previous*/) { }
    virtual void didReplace(const RouterState & /*newRoute*/, const RouterState & /*oldRoute*/) { }
};

} // namespace vesk

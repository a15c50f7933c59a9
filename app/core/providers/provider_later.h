#pragma once

#include "core/providers/providers.h"

#include <functional>
#include <memory>

namespace vesk {

// Runs work one event-loop turn later, unless the provider that asked was disposed meanwhile:
// an invalidation must not run inside the listener of the value it invalidates.
class ProviderLater {
public:
    explicit ProviderLater(Ref &ref);

    void operator()(std::function<void(ProviderContainer &)> work) const;

private:
    ProviderContainer *m_container;
    std::shared_ptr<bool> m_live = std::make_shared<bool>(true);
};

} // namespace vesk

#include "main/session_scope.h"

#include "core/registration/feature_registry.h"
#include "core/session/session_events.h"

namespace vesk {

void invalidateSessionScopedProviders(ProviderContainer &container)
{
    for (const auto &action : container.read(featuresProvider)->sessionChangeActions())
        action();
    container.invalidate(sessionScope);
}

} // namespace vesk

#include "main/session_scope.h"

#include "core/registration/feature_registry.h"
#include "core/session/session_events.h"

namespace vesk {

namespace {

void runSessionChangeActions(ProviderContainer &container)
{
    for (const auto &action : container.read(featuresProvider)->sessionChangeActions())
        action();
}

} // namespace

void invalidateSessionScopedProviders(ProviderContainer &container)
{
    runSessionChangeActions(container);
    container.invalidate(sessionScope);
}

void closeSessionScopedProviders(ProviderContainer &container)
{
    runSessionChangeActions(container);
    container.close(sessionScope);
}

void openSessionScopedProviders(ProviderContainer &container)
{
    container.reopen(sessionScope);
    invalidateSessionScopedProviders(container);
}

} // namespace vesk

#pragma once

namespace vesk {

class ProviderContainer;

// Drops everything the signed-in learner has loaded, so the next screen loads the new session's
// data: runs the features' session-change actions (the pending writing corrections), then
// invalidates every provider tagged sessionScope (families with all their members).
void invalidateSessionScopedProviders(ProviderContainer &container);

} // namespace vesk

#pragma once

namespace vesk {

class ProviderContainer;
class Ref;

// Drops everything the signed-in learner has loaded, so the next screen loads the new
// session's data: clears the pending writing corrections, then invalidates the session's
// providers in a fixed order (families with all their members).
void invalidateSessionScopedProviders(ProviderContainer &container);
void invalidateSessionScopedProviders(Ref &ref);

} // namespace vesk

#pragma once

namespace vesk {

class ProviderContainer;

// Drops everything the signed-in learner has loaded, so the next screen loads the new session's
// data: runs the features' session-change actions (the pending writing corrections), then
// invalidates every provider tagged sessionScope (families with all their members).
void invalidateSessionScopedProviders(ProviderContainer &container);

// A session's end has begun (or it has ended): its pending work stops (the features'
// session-change actions) and the providers tagged sessionScope are closed, so that nothing of
// the ended session is loaded again, whatever still shows it (a page on its way out, a page's
// late callback), until openSessionScopedProviders.
void closeSessionScopedProviders(ProviderContainer &container);

// A session is established: the providers tagged sessionScope are opened again and dropped
// (invalidateSessionScopedProviders), so its pages load the new session's data.
void openSessionScopedProviders(ProviderContainer &container);

} // namespace vesk

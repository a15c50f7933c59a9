#pragma once

// What the redirect guard needs from two features that core must not name: whether a learner is
// signed in (accounts) and whether the first-run intro was seen on this device (onboarding).
// Each feature fills its entry from its registration (FeatureRegistry::addOverride).

#include "core/providers/providers.h"

#include <QCoroTask>

#include <functional>

namespace vesk {

// Whether a learner is signed in. The caller keeps the function alive while it awaits it; a
// failure counts as signed out, except CredentialStoreTimeoutError (the store did not answer:
// the guard cannot tell). Without the accounts feature nobody is.
using RouterSignInCheck = std::function<QCoro::Task<bool>()>;
extern const Provider<RouterSignInCheck> routerSignInCheckProvider;

// Whether the first-run intro was seen. Without the onboarding feature there is no intro to
// show, so it counts as seen.
using RouterIntroSeenCheck = std::function<bool()>;
extern const Provider<RouterIntroSeenCheck> routerIntroSeenCheckProvider;

} // namespace vesk

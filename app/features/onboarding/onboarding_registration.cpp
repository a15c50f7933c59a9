// The onboarding feature: its two full-screen routes. Their pages are not built yet, so they show
// the placeholder page.

#include "core/registration/feature_registry.h"
#include "core/router/app_router.h"

namespace vesk {

void registerOnboardingFeature(FeatureRegistry &features)
{
    features.route(10, pageRoute("/", "onboarding", "OnboardingPage"));
    features.route(20, pageRoute("/app-intro", "appPurposeOnboarding", "AppPurposeOnboardingPage"));
}

} // namespace vesk

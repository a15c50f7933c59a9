// The onboarding feature: the sign-in landing page and the first-run intro, and the intro's
// device flag for the redirect guard. The flag belongs to the device: nothing here is tagged
// for the session or wiped at sign-out.

#include "core/registration/feature_registry.h"
#include "core/router/app_router.h"
#include "core/router/post_auth_return.h"
#include "core/router/router_guard_seam.h"
#include "features/onboarding/data/app_purpose_onboarding_local_storage.h"
#include "features/onboarding/domain/providers/app_purpose_onboarding_provider.h"

namespace vesk {

void registerOnboardingFeature(FeatureRegistry &features)
{
    // The landing keeps the path a peer page sent a signed-out learner from, for after sign-in.
    features.route(10, pageRoute("/", "onboarding", "OnboardingPage", [](const RouterState &state) {
        PostAuthReturn::keepPending(state.queryParameter(QStringLiteral("returnTo")));
        return QVariantMap{};
    }));
    features.route(20, pageRoute("/app-intro", "appPurposeOnboarding", "AppPurposeOnboardingPage"));
    features.page(QStringLiteral("OnboardingPage")); // QML types of Vesk.Onboarding
    features.page(QStringLiteral("AppPurposeOnboardingPage"));

    features.addOverride(override(routerIntroSeenCheckProvider, [](Ref &ref) -> RouterIntroSeenCheck {
        std::shared_ptr<AppPurposeOnboardingLocalStorage> storage = ref.read(appPurposeOnboardingLocalStorageProvider);
        return [storage] { return storage->isSeen(); };
    }));
}

} // namespace vesk

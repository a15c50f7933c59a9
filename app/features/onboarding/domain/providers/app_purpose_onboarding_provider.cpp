#include "features/onboarding/domain/providers/app_purpose_onboarding_provider.h"

#include "features/onboarding/data/app_purpose_onboarding_local_storage.h"

namespace vesk {

const Provider<std::shared_ptr<AppPurposeOnboardingLocalStorage>> appPurposeOnboardingLocalStorageProvider{
    "appPurposeOnboardingLocalStorage", [](Ref &) { return std::make_shared<AppPurposeOnboardingLocalStorage>(); }, {}};

const NotifierProvider<AppPurposeOnboardingNotifier> appPurposeOnboardingNotifierProvider{
    "appPurposeOnboardingNotifier", [](Ref &ref) {
        return std::make_unique<AppPurposeOnboardingNotifier>(ref.read(appPurposeOnboardingLocalStorageProvider));
    }};

} // namespace vesk

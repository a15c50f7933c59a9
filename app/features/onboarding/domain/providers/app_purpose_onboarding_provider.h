#pragma once

#include "core/providers/providers.h"
#include "features/onboarding/presentation/controllers/app_purpose_onboarding_notifier.h"

#include <memory>

namespace vesk {

class AppPurposeOnboardingLocalStorage;

// Both live as long as the app: the intro belongs to the device, not to a session.
extern const Provider<std::shared_ptr<AppPurposeOnboardingLocalStorage>> appPurposeOnboardingLocalStorageProvider;
extern const NotifierProvider<AppPurposeOnboardingNotifier> appPurposeOnboardingNotifierProvider;

} // namespace vesk

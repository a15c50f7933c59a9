#include "features/onboarding/data/app_purpose_onboarding_local_storage.h"

#include "vesk/platform/preferences.h"

namespace vesk {

AppPurposeOnboardingLocalStorage::AppPurposeOnboardingLocalStorage(platform::PreferencesPlugin *preferences)
    : m_preferences(preferences)
{
}

bool AppPurposeOnboardingLocalStorage::isSeen() const
{
    const platform::PreferencesPlugin &preferences = m_preferences.get();
    if (preferences.getBool(seenKey).value_or(false))
        return true;
    return preferences.getBool(legacySeenKey).value_or(false);
}

void AppPurposeOnboardingLocalStorage::markSeen()
{
    m_preferences.get().setBool(seenKey, true);
}

} // namespace vesk

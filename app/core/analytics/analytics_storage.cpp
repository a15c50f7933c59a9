/*
 * Maps the consent answer and the first-start entries onto keys in the preferences store. These
 * classes keep no value themselves, so each call asks the preferences again.
 */
#include "core/analytics/analytics_storage.h"

#include "vesk/platform/preferences.h"

namespace vesk {

AnalyticsConsentStorage::AnalyticsConsentStorage(platform::PreferencesPlugin *preferences)
    : m_preferences(preferences)
{
}

std::optional<bool> AnalyticsConsentStorage::getConsent() const
{
    return m_preferences.get().getBool(consentKey);
}

void AnalyticsConsentStorage::setConsent(bool consent)
{
    m_preferences.get().setBool(consentKey, consent);
}

AttributionStorage::AttributionStorage(platform::PreferencesPlugin *preferences)
    : m_preferences(preferences)
{
}

std::optional<AttributionData> AttributionStorage::read() const
{
    const platform::PreferencesPlugin &preferences = m_preferences.get();
    // The first-seen time marks the record as present: without it the four texts are ignored even
    // if stored; with it, a missing text is just an empty optional.
    if (!preferences.getString(firstSeenAtKey))
        return std::nullopt;
    return AttributionData{preferences.getString(utmSourceKey), preferences.getString(utmMediumKey),
        preferences.getString(utmCampaignKey), preferences.getString(referrerKey)};
}

bool AttributionStorage::markFirstOpenLogged()
{
    platform::PreferencesPlugin &preferences = m_preferences.get();
    // A missing flag counts as not yet logged.
    if (preferences.getBool(firstOpenLoggedKey).value_or(false))
        return false;
    preferences.setBool(firstOpenLoggedKey, true);
    return true;
}

} // namespace vesk

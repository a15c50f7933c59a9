#pragma once

#include "core/storage/local_store_support.h"

#include <QString>

#include <optional>

namespace vesk {

// The learner's answer to the consent banner, "vesk_analytics_consent": absent (never asked),
// true (accepted) or false (declined). Kept by the logout wipe.
class AnalyticsConsentStorage {
public:
    static inline const QString consentKey = QStringLiteral("vesk_analytics_consent");

    // Without a store, the shared one is taken at the first use.
    explicit AnalyticsConsentStorage(platform::PreferencesPlugin *preferences = nullptr);

    [[nodiscard]] std::optional<bool> getConsent() const;
    [[nodiscard]] bool hasConsent() const { return getConsent().value_or(false); }
    void setConsent(bool consent);

private:
    StorePreferences m_preferences;
};

// Where a first start came from, when something stored it before this app (it writes none).
struct AttributionData {
    std::optional<QString> utmSource;
    std::optional<QString> utmMedium;
    std::optional<QString> utmCampaign;
    std::optional<QString> referrer;

    bool operator==(const AttributionData &) const = default;
};

// The "vesk_attribution_" entries: four texts read only, and the flag that the first start has
// been reported.
class AttributionStorage {
public:
    static inline const QString utmSourceKey = QStringLiteral("vesk_attribution_utm_source");
    static inline const QString utmMediumKey = QStringLiteral("vesk_attribution_utm_medium");
    static inline const QString utmCampaignKey = QStringLiteral("vesk_attribution_utm_campaign");
    static inline const QString referrerKey = QStringLiteral("vesk_attribution_referrer");
    static inline const QString firstSeenAtKey = QStringLiteral("vesk_attribution_first_seen_at");
    static inline const QString firstOpenLoggedKey = QStringLiteral("vesk_attribution_first_open_logged");

    explicit AttributionStorage(platform::PreferencesPlugin *preferences = nullptr);

    // Nothing unless a first-seen time is stored.
    [[nodiscard]] std::optional<AttributionData> read() const;
    // True exactly once per device: stores the flag when it is not yet set.
    [[nodiscard]] bool markFirstOpenLogged();

private:
    StorePreferences m_preferences;
};

} // namespace vesk

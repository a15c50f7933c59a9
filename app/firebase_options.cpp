#include "firebase_options.h"

#include "vesk/build_settings.h"

namespace vesk {

platform::AnalyticsOptions DefaultFirebaseOptions::macos()
{
    return {
        .apiKey = QStringLiteral(VESK_BUILD_ANALYTICS_API_KEY),
        .appId = QStringLiteral(VESK_BUILD_ANALYTICS_APP_ID),
        .messagingSenderId = QStringLiteral(VESK_BUILD_ANALYTICS_SENDER_ID),
        .projectId = QStringLiteral(VESK_BUILD_ANALYTICS_PROJECT_ID),
        .storageBucket = QStringLiteral(VESK_BUILD_ANALYTICS_STORAGE_BUCKET),
        .bundleId = QStringLiteral(VESK_BUILD_ANALYTICS_BUNDLE_ID),
    };
}

bool DefaultFirebaseOptions::isConfigured()
{
    return isConfigured(macos());
}

bool DefaultFirebaseOptions::isConfigured(const platform::AnalyticsOptions &options)
{
    const auto placeholder = QStringLiteral("REPLACE");
    return !options.apiKey.startsWith(placeholder) && !options.appId.startsWith(placeholder);
}

} // namespace vesk

#include "core/router/app_purpose_onboarding_redirect.h"

namespace vesk {

std::optional<QString> resolveAppPurposeOnboardingRedirect(bool introSeen, bool signedIn, const QString &path)
{
    const QString intro = QStringLiteral("/app-intro");
    const QString landing = QStringLiteral("/");
    if (signedIn)
        return path == intro ? std::optional<QString>(QStringLiteral("/home")) : std::nullopt;
    if (!introSeen && path == landing)
        return intro;
    if (introSeen && path == intro)
        return landing;
    return std::nullopt;
}

} // namespace vesk

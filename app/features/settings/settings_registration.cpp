// The settings feature ("Réglages"): its branch of the shell with the settings page and the two
// account pages. The account forms hold the signed-in learner's names, typed passwords and last
// failure, so they start again with each session; the notifications flag belongs to the device and
// outlives every account, so the feature leaves nothing for the logout wipe.

#include "core/registration/feature_registry.h"
#include "core/router/app_router.h"
#include "core/session/session_events.h"
#include "features/settings/domain/providers/settings_providers.h"

namespace vesk {

void registerSettingsFeature(FeatureRegistry &features)
{
    features.shellRoute(80, 10,
        pageRoute("/reglages", "reglages", "ReglagesPage", noArguments,
            {pageRoute("profile", "settingsProfile", "ProfileEditPage"),
                pageRoute("change-password", "settingsChangePassword", "ChangePasswordPage")}));
    features.page(QStringLiteral("ReglagesPage")); // QML types of Vesk.Settings
    features.page(QStringLiteral("ProfileEditPage"));
    features.page(QStringLiteral("ChangePasswordPage"));

    features.tag(sessionScope, profileEditStateProvider);
    features.tag(sessionScope, changePasswordStateProvider);
}

} // namespace vesk

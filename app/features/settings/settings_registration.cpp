// The settings feature ("Réglages"): its branch of the shell with the settings page and the two
// account pages. Its providers belong to the device or live as long as the app, so it tags none for
// the session and leaves nothing for the logout wipe: the notifications flag outlives every account.

#include "core/registration/feature_registry.h"
#include "core/router/app_router.h"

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
}

} // namespace vesk

// The settings feature ("Réglages"): its branch of the shell. Its pages are not built yet, so they
// show the placeholder page.

#include "core/registration/feature_registry.h"
#include "core/router/app_router.h"

namespace vesk {

void registerSettingsFeature(FeatureRegistry &features)
{
    features.shellRoute(80, 10,
        pageRoute("/reglages", "reglages", "ReglagesPage", noArguments,
            {pageRoute("profile", "settingsProfile", "ProfileEditPage"),
                pageRoute("change-password", "settingsChangePassword", "ChangePasswordPage")}));
}

} // namespace vesk

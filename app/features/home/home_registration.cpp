// The home feature: the shell's first branch, its session data and its cache in the logout wipe.

#include "core/registration/feature_registry.h"
#include "core/router/app_router.h"
#include "core/session/session_events.h"
#include "features/home/domain/home_providers.h"

namespace vesk {

void registerHomeFeature(FeatureRegistry &features)
{
    features.shellRoute(10, 10, pageRoute("/home", "home", "HomePage"));
    features.page(QStringLiteral("HomePage"));

    features.tag(sessionScope, homeDataProvider);

    features.wipeStep(130, QStringLiteral("home dashboard"),
        [](platform::PreferencesPlugin &preferences) { preferences.remove(HomeRepositoryImpl::cacheKey); });
}

} // namespace vesk

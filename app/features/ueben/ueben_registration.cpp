// The practice hub ("Üben"): its branch of the shell, with the hub page.

#include "core/registration/feature_registry.h"
#include "core/router/app_router.h"

namespace vesk {

void registerUebenFeature(FeatureRegistry &features)
{
    features.shellRoute(120, 10, pageRoute("/ueben", "ueben", "UebenHubPage"));
    features.page(QStringLiteral("UebenHubPage"));
}

} // namespace vesk

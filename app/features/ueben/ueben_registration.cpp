// The practice hub ("Üben"): its branch of the shell, with the hub page, and the learner's
// progress it shows as the session's data.

#include "core/registration/feature_registry.h"
#include "core/router/app_router.h"
#include "core/session/session_events.h"
#include "features/ueben/domain/ueben_progress.h"

namespace vesk {

void registerUebenFeature(FeatureRegistry &features)
{
    features.shellRoute(120, 10, pageRoute("/ueben", "ueben", "UebenHubPage"));
    features.page(QStringLiteral("UebenHubPage"));
    features.tag(sessionScope, uebenSkillProgressProvider);
}

} // namespace vesk

// The model tests: the week's model test as the session's data, and its step of the logout wipe
// (they have no page yet).

#include "core/registration/feature_registry.h"
#include "core/session/session_events.h"
#include "features/modelltests/data/local/modelltests_local_storage.h"
#include "features/modelltests/domain/providers/modelltests_providers.h"

namespace vesk {

void registerModelltestsFeature(FeatureRegistry &features)
{
    features.tag(sessionScope, modelltestOfTheWeekProvider);
    features.tag(sessionScope, activeTrainingModelltestNumberProvider);

    features.wipeStep(140, QStringLiteral("model test of the week"),
        [](platform::PreferencesPlugin &preferences) { ModelltestsLocalStorage(&preferences).clearOfTheWeek(); });
}

} // namespace vesk

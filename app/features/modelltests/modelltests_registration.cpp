// The model tests: their step of the logout wipe (they have no page yet).

#include "core/registration/feature_registry.h"
#include "features/modelltests/data/local/modelltests_local_storage.h"

namespace vesk {

void registerModelltestsFeature(FeatureRegistry &features)
{
    features.wipeStep(140, QStringLiteral("model test of the week"),
        [](platform::PreferencesPlugin &preferences) { ModelltestsLocalStorage(&preferences).clearOfTheWeek(); });
}

} // namespace vesk

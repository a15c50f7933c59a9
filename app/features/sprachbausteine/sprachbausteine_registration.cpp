// The Sprachbausteine (gap-text) feature: its branch of the shell, its repository, the providers a
// session or practice-context change drops, and its steps of the logout wipe.

#include "core/registration/feature_registry.h"
#include "core/router/app_router.h"
#include "core/session/session_events.h"
#include "core/sync/offline_sync_providers.h"
#include "core/sync/queued_attempt_record.h"
#include "features/sprachbausteine/data/local/sprachbausteine_attempts_local_storage.h"
#include "features/sprachbausteine/data/local/sprachbausteine_exercise_local_storage.h"
#include "features/sprachbausteine/data/sprachbausteine_repository_impl.h"
#include "features/sprachbausteine/domain/sprachbausteine_providers.h"
#include "shared/providers/module_repository_override.h"
#include "shared/providers/practice_context_providers.h"

namespace vesk {

void registerSprachbausteineFeature(FeatureRegistry &features)
{
    features.shellRoute(70, 10,
        pageRoute("/sprachbausteine", "sprachbausteine", "SprachbausteineExerciseTypePage", noArguments,
            {pageRoute("config", "sprachbausteineConfig", "SprachbausteineConfigPage", teilArgument),
                pageRoute("exercise", "sprachbausteineExercise", "SprachbausteineExercisePage", teilAndTimed),
                chosenPageRoute("result", "sprachbausteineResult",
                    queryFirstResult("sprachbausteine", "ExamsSprachbausteineResultLoader", "SprachbausteineResultPage",
                        "vesk::SprachbausteineResultArgs"))}));
    features.page(QStringLiteral("SprachbausteineResultPage"));

    features.page(QStringLiteral("SprachbausteineExerciseTypePage"));
    features.page(QStringLiteral("SprachbausteineConfigPage"));
    features.page(QStringLiteral("SprachbausteineExercisePage"));

    // A history refreshed from the server, wherever it was asked for, shows on the hub.
    features.addOverride(moduleRepositoryOverride<SprachbausteineRepositoryImpl, SprachbausteineAttemptsLocalStorage>(
        sprachbausteineRepositoryProvider,
        [](ProviderContainer &container) { container.invalidate(sprachbausteineExerciseTypesProvider); }));

    // A save kept for later is stored, once delivered, as a save that went through at once.
    features.keepDeliveredSubmissions(
        SprachbausteineRepositoryImpl::module, keepDeliveredAttempt<SprachbausteineAttemptsLocalStorage>);

    features.tag(sessionScope, sprachbausteineExercisePayloadProvider);
    features.tag(sessionScope, sprachbausteineExerciseTypesProvider);
    features.tag(sessionScope, sprachbausteineAttemptsProvider);
    features.tag(attemptHistoriesScope, sprachbausteineAttemptsProvider);
    features.tag(practiceContextScope, sprachbausteineAttemptsProvider);
    features.tag(practiceContextScope, sprachbausteineExerciseTypesProvider);

    features.wipeStep(60, QStringLiteral("gap-text payloads"), [](platform::PreferencesPlugin &preferences) {
        SprachbausteineExerciseLocalStorage(&preferences).clearPayload();
    });
    features.wipeStep(70, QStringLiteral("gap-text attempts"), [](platform::PreferencesPlugin &preferences) {
        SprachbausteineAttemptsLocalStorage::clearAllBuckets(&preferences);
    });
}

} // namespace vesk

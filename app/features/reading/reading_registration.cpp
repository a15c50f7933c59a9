// The reading feature: its branch of the shell, its repository, the providers a session or
// practice-context change drops, and its steps of the logout wipe.

#include "core/registration/feature_registry.h"
#include "core/router/app_router.h"
#include "core/session/session_events.h"
#include "core/sync/offline_sync_providers.h"
#include "core/sync/queued_attempt_record.h"
#include "features/reading/data/local/reading_attempts_local_storage.h"
#include "features/reading/data/local/reading_exercise_local_storage.h"
#include "features/reading/data/reading_repository_impl.h"
#include "features/reading/domain/reading_providers.h"
#include "shared/providers/module_repository_override.h"
#include "shared/providers/practice_context_providers.h"

namespace vesk {

void registerReadingFeature(FeatureRegistry &features)
{
    features.shellRoute(50, 10,
        pageRoute("/reading", "reading", "ReadingExerciseTypePage", noArguments,
            {pageRoute("config", "readingConfig", "ReadingConfigPage", teilArgument),
                pageRoute("exercise", "readingExercise", "ReadingExercisePage", teilAndTimed),
                chosenPageRoute("result", "readingResult",
                    queryFirstResult(
                        "reading", "ExamsReadingResultLoader", "ReadingResultPage", "vesk::ReadingResultArgs")),
                pageRoute("tour-score", "productTourScore", "ProductTourScorePreviewPage")}));
    features.page(QStringLiteral("ReadingExerciseTypePage"));
    features.page(QStringLiteral("ReadingConfigPage"));
    features.page(QStringLiteral("ReadingExercisePage"));
    features.page(QStringLiteral("ReadingResultPage"));

    // A history refreshed from the server, wherever it was asked for, shows on the hub.
    features.addOverride(
        moduleRepositoryOverride<ReadingRepositoryImpl, ReadingAttemptsLocalStorage>(readingRepositoryProvider,
            [](ProviderContainer &container) { container.invalidate(readingExerciseTypesProvider); }));

    // A save kept for later is stored, once delivered, as a save that went through at once.
    features.keepDeliveredSubmissions(ReadingRepositoryImpl::module, keepDeliveredAttempt<ReadingAttemptsLocalStorage>);

    features.tag(sessionScope, readingExercisePayloadProvider);
    features.tag(sessionScope, readingExerciseTypesProvider);
    features.tag(sessionScope, readingAttemptsProvider);
    features.tag(sessionScope, readingExerciseProvider);
    features.tag(attemptHistoriesScope, readingAttemptsProvider);
    features.tag(practiceContextScope, readingAttemptsProvider);
    features.tag(practiceContextScope, readingExerciseTypesProvider);

    features.wipeStep(10, QStringLiteral("reading payloads"),
        [](platform::PreferencesPlugin &preferences) { ReadingExerciseLocalStorage(&preferences).clearPayload(); });
    features.wipeStep(20, QStringLiteral("reading attempts"),
        [](platform::PreferencesPlugin &preferences) { ReadingAttemptsLocalStorage::clearAllBuckets(&preferences); });
}

} // namespace vesk

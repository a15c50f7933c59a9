// The writing feature: its branch of the shell, its repository, the correction binder, the state a
// session change drops, and its steps of the logout wipe.

#include "core/registration/feature_registry.h"
#include "core/router/app_router.h"
#include "core/session/session_events.h"
#include "core/storage/writing_attempts_local_storage.h"
#include "core/sync/offline_sync_providers.h"
#include "features/writing/data/datasources/writing_socket_client.h"
#include "features/writing/data/local/writing_correction_local_storage.h"
#include "features/writing/data/local/writing_exercise_local_storage.h"
#include "features/writing/data/local/writing_teils_local_storage.h"
#include "features/writing/data/writing_repository_impl.h"
#include "features/writing/domain/writing_providers.h"
#include "shared/providers/module_repository_override.h"
#include "shared/providers/practice_context_providers.h"

namespace vesk {

void registerWritingFeature(FeatureRegistry &features)
{
    features.shellRoute(60, 10,
        pageRoute("/writing", "writing", "WritingExerciseTypePage", noArguments,
            {pageRoute("config", "writingConfig", "WritingConfigPage", teilArgument),
                pageRoute("prep", "writingPrep", "WritingVorbereitungPage", teilAndTimed),
                pageRoute("exercise", "writingExercise", "WritingExercisePage",
                    [](const RouterState &state) {
                        auto arguments = teilAndTimed(state);
                        arguments.insert(QStringLiteral("viewOnly"), false);
                        return arguments;
                    }),
                pageRoute("correction-result", "writingCorrectionResult", "WritingCorrectionResultPage",
                    [](const RouterState &state) {
                        return QVariantMap{{QStringLiteral("teilId"), state.queryParameter(QStringLiteral("type"))},
                            {QStringLiteral("attemptId"), state.queryParameter(QStringLiteral("attemptId"))},
                            {QStringLiteral("embedded"), false}};
                    })}));

    features.page(QStringLiteral("WritingExerciseTypePage"));
    features.page(QStringLiteral("WritingConfigPage"));
    features.page(QStringLiteral("WritingVorbereitungPage"));
    features.page(QStringLiteral("WritingExercisePage"));
    features.page(QStringLiteral("WritingCorrectionResultPage"));

    // A history refreshed from the server, wherever it was asked for, shows on the hub.
    features.addOverride(
        moduleRepositoryOverride<WritingRepositoryImpl, WritingAttemptsLocalStorage>(writingRepositoryProvider,
            [](ProviderContainer &container) { container.invalidate(writingExerciseTypesProvider); }));
    features.binder(10, writingCorrectionWsBinderProvider);

    // The next account must never receive this learner's corrections: the socket of the old
    // token goes with the pending attempts and their timers.
    features.onSessionChange([] {
        WritingCorrectionCoordinator::clearSessionState();
        WritingSocketClient::disconnect();
    });
    features.tag(sessionScope, writingCorrectionHandledAttemptIdProvider);
    // The next account must never see this learner's draft plan.
    features.tag(sessionScope, writingPrepSessionProvider);
    features.tag(sessionScope, writingExerciseTypesProvider);
    features.tag(sessionScope, writingExercisePayloadProvider);
    features.tag(sessionScope, writingAttemptsProvider);
    features.tag(sessionScope, writingCorrectionResultProvider);
    features.tag(attemptHistoriesScope, writingAttemptsProvider);
    features.tag(practiceContextScope, writingAttemptsProvider);
    features.tag(practiceContextScope, writingExerciseTypesProvider);

    features.wipeStep(80, QStringLiteral("writing Teile"),
        [](platform::PreferencesPlugin &preferences) { WritingTeilsLocalStorage(&preferences).clearTypes(); });
    features.wipeStep(90, QStringLiteral("writing payloads"),
        [](platform::PreferencesPlugin &preferences) { WritingExerciseLocalStorage(&preferences).clearAll(); });
    features.wipeStep(100, QStringLiteral("writing attempts"),
        [](platform::PreferencesPlugin &preferences) { WritingAttemptsLocalStorage::clearAllBuckets(&preferences); });
    features.wipeStep(120, QStringLiteral("writing corrections"),
        [](platform::PreferencesPlugin &preferences) { WritingCorrectionLocalStorage(&preferences).clearAll(); });
}

} // namespace vesk

// The listening feature: its branch of the shell and built pages, its repository, the tour binder,
// the providers a session or practice-context change drops, and its steps of the logout wipe.

#include "core/registration/feature_registry.h"
#include "core/router/app_router.h"
#include "core/session/session_events.h"
#include "core/sync/offline_sync_providers.h"
#include "features/listening/data/listening_repository_impl.h"
#include "features/listening/data/local/listening_attempts_local_storage.h"
#include "features/listening/data/local/listening_exercise_local_storage.h"
#include "features/listening/data/local/listening_teils_local_storage.h"
#include "features/listening/domain/listening_providers.h"
#include "features/listening/services/listening_audio_cache.h"
#include "shared/providers/module_repository_override.h"
#include "shared/providers/practice_context_providers.h"

namespace vesk {

namespace {

// The result: an attempt in the query ("type" and "attemptId") opens the catalogue's loader, which
// rebuilds the page from the attempt as stored, also right after a save that hands its arguments
// along; else the arguments of a finished exercise; else the way back to the hub.
PageChoice listeningResult(const RouterState &state)
{
    const QString teilId = state.queryParameter(QStringLiteral("type"));
    const QString attemptId = state.queryParameter(QStringLiteral("attemptId"));
    if (!teilId.isEmpty() && !attemptId.isEmpty()) {
        return {QStringLiteral("ExamsListeningResultLoader"),
            {{QStringLiteral("teilId"), teilId}, {QStringLiteral("attemptId"), attemptId},
                {QStringLiteral("returnRouteName"), QStringLiteral("listening")}},
            QStringLiteral("listening-result-") + attemptId};
    }
    if (extraIs(state.extra, "vesk::ListeningResultArgs")) {
        return {QStringLiteral("ListeningResultPage"), {{QStringLiteral("args"), state.extra}},
            QStringLiteral("listening-result-extra-") + gadgetText(state.extra, "type")};
    }
    return bareReturn(QStringLiteral("listening"));
}

} // namespace

void registerListeningFeature(FeatureRegistry &features)
{
    features.shellRoute(20, 10,
        pageRoute("/listening", "listening", "ListeningExerciseTypePage", noArguments,
            {pageRoute("config", "listeningConfig", "ListeningConfigPage", teilArgument),
                pageRoute("exercise", "listeningExercise", "ListeningExercisePage", teilAndTimed),
                chosenPageRoute("result", "listeningResult", listeningResult)}));
    features.page(QStringLiteral("ListeningExerciseTypePage"));
    features.page(QStringLiteral("ListeningConfigPage"));
    features.page(QStringLiteral("ListeningResultPage"));
    features.page(QStringLiteral("ListeningExercisePage"));

    // A history refreshed from the server, wherever it was asked for, shows on the hub.
    features.addOverride(
        moduleRepositoryOverride<ListeningRepositoryImpl, ListeningAttemptsLocalStorage>(listeningRepositoryProvider,
            [](ProviderContainer &container) { container.invalidate(listeningExerciseTypesProvider); }));
    features.binder(60, listeningTourModeSyncProvider);

    features.tag(sessionScope, listeningExerciseTypesProvider);
    features.tag(sessionScope, listeningAttemptsProvider);
    // A payload, or the failure the last session's end left in it, is that session's.
    features.tag(sessionScope, listeningExerciseProvider);
    features.tag(sessionScope, listeningExerciseSessionProvider);
    features.tag(attemptHistoriesScope, listeningAttemptsProvider);
    features.tag(practiceContextScope, listeningAttemptsProvider);
    features.tag(practiceContextScope, listeningExerciseTypesProvider);

    features.wipeStep(30, QStringLiteral("listening attempts"),
        [](platform::PreferencesPlugin &preferences) { ListeningAttemptsLocalStorage::clearAllBuckets(&preferences); });
    features.wipeStep(40, QStringLiteral("listening Teile"),
        [](platform::PreferencesPlugin &preferences) { ListeningTeilsLocalStorage(&preferences).clearTypes(); });
    features.wipeStep(50, QStringLiteral("listening payloads"),
        [](platform::PreferencesPlugin &preferences) { ListeningExerciseLocalStorage(&preferences).clearAll(); });
    features.wipeStep(250, QStringLiteral("listening audio"),
        [](platform::PreferencesPlugin &preferences) { ListeningAudioCache::clearSessionData(preferences); });
}

} // namespace vesk

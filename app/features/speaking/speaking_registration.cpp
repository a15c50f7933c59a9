// The speaking feature: its branch of the shell and the live-conversation branch, its repository,
// the providers a session or practice-context change drops, and its steps of the logout wipe.

#include "core/registration/feature_registry.h"
#include "core/router/app_router.h"
#include "core/session/session_events.h"
#include "core/storage/speaking_attempts_local_storage.h"
#include "core/sync/offline_sync_providers.h"
#include "features/speaking/data/local/speaking_teils_local_storage.h"
#include "features/speaking/data/speaking_repository_impl.h"
#include "features/speaking/domain/speaking_providers.h"
#include "shared/providers/module_repository_override.h"
#include "shared/providers/practice_context_providers.h"

namespace vesk {

// The lambdas handed over here capture nothing and work solely on the router state or preferences
// passed to them, so they can be kept and called later without a dangling reference.
void registerSpeakingFeature(FeatureRegistry &features)
{
    // The child paths are written without a leading slash because they sit below /speaking.
    features.shellRoute(30, 10,
        pageRoute("/speaking", "speaking", "SpeakingExerciseTypePage", noArguments,
            {pageRoute("config", "speakingConfig", "SpeakingConfigPage", teilArgument),
                pageRoute("exercise", "speakingExercise", "SpeakingExercisePage",
                    [](const RouterState &state) {
                        // Starts from the same Teil arguments as the sibling pages and adds
                        // viewOnly, so this route passes the flag explicitly as false.
                        auto arguments = teilArgument(state);
                        arguments.insert(QStringLiteral("viewOnly"), false);
                        return arguments;
                    }),
                pageRoute(
                    "evaluation-result", "speakingEvaluationResult", "SpeakingEvaluationResultPage", teilArgument),
                pageRoute("stt-sandbox", "speakingSttSandbox", "SpeakingSttSandboxPage")}));
    // These names repeat the ones given to the routes as plain strings, so renaming a page means
    // changing both places.
    features.page(QStringLiteral("SpeakingExerciseTypePage"));
    features.page(QStringLiteral("SpeakingConfigPage"));
    features.page(QStringLiteral("SpeakingExercisePage"));
    features.page(QStringLiteral("SpeakingSttSandboxPage"));
    features.page(QStringLiteral("SpeakingEvaluationResultPage"));
    features.page(QStringLiteral("SpeakingSivraLivePage"));
    features.shellRoute(110, 10, pageRoute("/sivra", "speakingSivraLive", "SpeakingSivraLivePage"));
    // The live page has a top-level branch of its own, and none of the children of /speaking
    // matches sivra-live. This redirect is what carries the nested path to it.
    features.redirect(
        10, RouteDefinition::redirectTo(QStringLiteral("/speaking/sivra-live"), QStringLiteral("/sivra")));

    features.addOverride(
        moduleRepositoryOverride<SpeakingRepositoryImpl, SpeakingAttemptsLocalStorage>(speakingRepositoryProvider));

    // A provider may carry several tags: the attempts are in the session, practice-context and
    // attempt-history scopes, the exercise types in the first two, and the other three providers
    // in the session scope only.
    features.tag(sessionScope, speakingExerciseTypesProvider);
    features.tag(sessionScope, speakingAttemptsProvider);
    // The learner's choice and last evaluation belong to the session that made them.
    features.tag(sessionScope, speakingSessionConfigProvider);
    features.tag(sessionScope, speakingPendingEvaluationProvider);
    features.tag(sessionScope, speakingSivraTopicsProvider);
    // A change of practice context drops the attempts and the exercise types but leaves the
    // learner's choice, the pending evaluation and the examiner topics in place.
    features.tag(practiceContextScope, speakingAttemptsProvider);
    // Its history lists a queued evaluation as pending until the queue delivers it.
    features.tag(attemptHistoriesScope, speakingAttemptsProvider);
    features.tag(practiceContextScope, speakingExerciseTypesProvider);

    // Dropping providers does not remove what is stored in the preferences. Attempts and Teile
    // have separate storages, so each needs its own wipe step.
    features.wipeStep(110, QStringLiteral("speaking attempts"),
        [](platform::PreferencesPlugin &preferences) { SpeakingAttemptsLocalStorage::clearAllBuckets(&preferences); });
    // A temporary storage over the passed preferences is enough, as it is used for this one call.
    features.wipeStep(230, QStringLiteral("speaking Teile"),
        [](platform::PreferencesPlugin &preferences) { SpeakingTeilsLocalStorage(&preferences).clearTypes(); });
}

} // namespace vesk

/*
 * Wires the speaking feature together as providers. The exercise types and attempts come from the
 * service, which is built on a repository that has to be supplied from outside. The live side is a
 * second chain: HTTP client, live API, session service and, together with the platform, the
 * controller. Where a provider has a second function, it turns the value into the QVariant that
 * pages see, which may differ from the C++ value.
 */
#include "features/speaking/domain/speaking_providers.h"

#include "core/providers/http_client_provider.h"
#include "core/utils/run_detached.h"
#include "features/speaking/utils/speaking_exercise_types_mapper.h"
#include "shared/utils/json_values.h"
#include "shared/utils/unimplemented_error.h"

namespace vesk {

const Provider<std::shared_ptr<SpeakingRepository>> speakingRepositoryProvider{"speakingRepository",
    [](Ref &) -> std::shared_ptr<SpeakingRepository> {
        // There is no default repository, so reading this without an override throws at once and
        // names the registration that is needed.
        throw UnimplementedError(
            "The speaking repository must be overridden at the root scope by its feature's registration.");
    },
    {}};

const Provider<std::shared_ptr<SpeakingService>> speakingServiceProvider{"speakingService",
    [](Ref &ref) { return std::make_shared<SpeakingService>(ref.read(speakingRepositoryProvider)); }, {}};

const FutureProvider<QList<SpeakingExerciseType>> speakingExerciseTypesProvider{"speakingExerciseTypes",
    [](Ref &ref) -> QCoro::Task<QList<SpeakingExerciseType>> {
        const std::shared_ptr<SpeakingService> service = ref.read(speakingServiceProvider);
        QList<SpeakingExerciseType> types = co_await service->getExerciseTypes();
        // The image fallback is applied before the list is returned, so C++ readers and the cards
        // built below get the same images.
        for (SpeakingExerciseType &type : types)
            type = speakingTypeWithImageFallback(type);
        co_return types;
    },
    // Pages show the Teile as the kit's cards.
    [](const QList<SpeakingExerciseType> &types) {
        return QVariant(json::variantList(exerciseTypesFromSpeaking(types)));
    }};

// The lambda captures nothing and takes the Teil id by value, so the id lives in the coroutine's
// frame. The local shared pointer keeps the service alive while the call is awaited.
const FutureProviderFamily<QList<ExerciseAttempt>, QString> speakingAttemptsProvider{"speakingAttempts",
    [](Ref &ref, QString teilId) -> QCoro::Task<QList<ExerciseAttempt>> {
        const std::shared_ptr<SpeakingService> service = ref.read(speakingServiceProvider);
        co_return co_await service->getAttempts(std::move(teilId));
    },
    [](const QList<ExerciseAttempt> &attempts) { return QVariant(json::variantList(attempts)); }};

// The conversion gives an empty QVariant for any config, so pages cannot read it from here; C++
// code uses the typed value.
const NotifierProvider<SpeakingSessionConfigNotifier> speakingSessionConfigProvider{"speakingSessionConfig",
    [](Ref &) { return std::make_unique<SpeakingSessionConfigNotifier>(); },
    [](const std::optional<SpeakingSessionConfig> &) { return QVariant(); }};

const NotifierProvider<SpeakingPendingEvaluationNotifier> speakingPendingEvaluationProvider{"speakingPendingEvaluation",
    [](Ref &) { return std::make_unique<SpeakingPendingEvaluationNotifier>(); },
    // The result page hands it back to C++ as it is.
    [](const std::optional<SpeakingPendingEvaluation> &pending) {
        // Without a pending evaluation the QVariant is invalid, which C++ can tell apart from one
        // that holds a value.
        return pending ? QVariant::fromValue(*pending) : QVariant();
    }};

const Provider<std::shared_ptr<SpeakingLiveApi>> speakingLiveApiProvider{"speakingLiveApi",
    [](Ref &ref) -> std::shared_ptr<SpeakingLiveApi> {
        return std::make_shared<SpeakingLiveApiClient>(*ref.watch(httpClientProvider));
    },
    {}};

const Provider<std::shared_ptr<SpeakingLiveSessionService>> speakingLiveSessionServiceProvider{
    "speakingLiveSessionService",
    [](Ref &ref) { return std::make_shared<SpeakingLiveSessionService>(ref.watch(speakingLiveApiProvider)); }, {}};

const Provider<std::shared_ptr<SpeakingSivraLivePlatform>> speakingSivraLivePlatformProvider{
    "speakingSivraLivePlatform", [](Ref &) { return createSpeakingSivraLivePlatform(); }, {}};

const Provider<std::shared_ptr<SpeakingSivraLiveController>> speakingSivraLiveControllerProvider{
    "speakingSivraLiveController",
    [](Ref &ref) {
        const auto platform = ref.watch(speakingSivraLivePlatformProvider);
        // One platform object fills three roles of the controller, so it must convert to each of
        // the three parameter types.
        auto controller = std::make_shared<SpeakingSivraLiveController>(
            platform, platform, platform, ref.watch(speakingLiveSessionServiceProvider));
        // The callback holds its own shared pointer, so the controller still exists when it runs.
        // It is no coroutine and cannot await stop(), so the task is handed to runDetached first,
        // and dispose() follows without a co_await in between.
        ref.onDispose([controller] {
            runDetached(controller->stop(), QStringLiteral("speaking live controller stop"), controller);
            controller->dispose();
        });
        return controller;
    },
    {}};

const FutureProvider<QList<SivraTopic>> speakingSivraTopicsProvider{"speakingSivraTopics",
    [](Ref &ref) -> QCoro::Task<QList<SivraTopic>> {
        // The shared pointer is held in the coroutine's frame, so the API object outlives the
        // awaited request.
        const std::shared_ptr<SpeakingLiveApi> api = ref.watch(speakingLiveApiProvider);
        co_return co_await api->listSivraTopics();
    },
    {}};

} // namespace vesk

#include "features/speaking/domain/speaking_providers.h"

#include "features/speaking/utils/speaking_exercise_types_mapper.h"
#include "shared/utils/json_values.h"
#include "shared/utils/unimplemented_error.h"

namespace vesk {

const Provider<std::shared_ptr<SpeakingRepository>> speakingRepositoryProvider{"speakingRepository",
    [](Ref &) -> std::shared_ptr<SpeakingRepository> {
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
        for (SpeakingExerciseType &type : types)
            type = speakingTypeWithImageFallback(type);
        co_return types;
    },
    [](const QList<SpeakingExerciseType> &types) { return QVariant(json::variantList(types)); }};

const FutureProviderFamily<QList<ExerciseAttempt>, QString> speakingAttemptsProvider{"speakingAttempts",
    [](Ref &ref, QString teilId) -> QCoro::Task<QList<ExerciseAttempt>> {
        const std::shared_ptr<SpeakingService> service = ref.read(speakingServiceProvider);
        co_return co_await service->getAttempts(std::move(teilId));
    },
    [](const QList<ExerciseAttempt> &attempts) { return QVariant(json::variantList(attempts)); }};

const NotifierProvider<SpeakingSessionConfigNotifier> speakingSessionConfigProvider{"speakingSessionConfig",
    [](Ref &) { return std::make_unique<SpeakingSessionConfigNotifier>(); },
    [](const std::optional<SpeakingSessionConfig> &) { return QVariant(); }};

const NotifierProvider<SpeakingPendingEvaluationNotifier> speakingPendingEvaluationProvider{"speakingPendingEvaluation",
    [](Ref &) { return std::make_unique<SpeakingPendingEvaluationNotifier>(); },
    [](const std::optional<SpeakingPendingEvaluation> &) { return QVariant(); }};

} // namespace vesk

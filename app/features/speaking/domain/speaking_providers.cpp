#include "features/speaking/domain/speaking_providers.h"

#include "shared/utils/unimplemented_error.h"

namespace vesk {

const Provider<std::shared_ptr<SpeakingRepository>> speakingRepositoryProvider{"speakingRepository",
    [](Ref &) -> std::shared_ptr<SpeakingRepository> {
        throw UnimplementedError(
            "The speaking repository must be overridden at the root scope by its feature's registration.");
    },
    {}};

const FutureProvider<QJsonArray> speakingExerciseTypesProvider{
    "speakingExerciseTypes", [](Ref &) -> QCoro::Task<QJsonArray> { co_return QJsonArray(); }};
const FutureProviderFamily<QJsonArray, QString> speakingAttemptsProvider{
    "speakingAttempts", [](Ref &, QString) -> QCoro::Task<QJsonArray> { co_return QJsonArray(); }};

} // namespace vesk

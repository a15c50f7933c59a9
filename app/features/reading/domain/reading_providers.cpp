#include "features/reading/domain/reading_providers.h"

#include "shared/utils/unimplemented_error.h"

namespace vesk {

const Provider<std::shared_ptr<ReadingRepository>> readingRepositoryProvider{"readingRepository",
    [](Ref &) -> std::shared_ptr<ReadingRepository> {
        throw UnimplementedError(
            "The reading repository must be overridden at the root scope by its feature's registration.");
    },
    {}};

const FutureProvider<QJsonObject> readingExercisePayloadProvider{
    "readingExercisePayload", [](Ref &) -> QCoro::Task<QJsonObject> { co_return QJsonObject(); }};
const FutureProvider<QJsonArray> readingExerciseTypesProvider{
    "readingExerciseTypes", [](Ref &) -> QCoro::Task<QJsonArray> { co_return QJsonArray(); }};
const FutureProviderFamily<QJsonArray, QString> readingAttemptsProvider{
    "readingAttempts", [](Ref &, QString) -> QCoro::Task<QJsonArray> { co_return QJsonArray(); }};

} // namespace vesk

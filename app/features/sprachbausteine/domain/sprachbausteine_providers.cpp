#include "features/sprachbausteine/domain/sprachbausteine_providers.h"

#include "shared/utils/unimplemented_error.h"

namespace vesk {

const Provider<std::shared_ptr<SprachbausteineRepository>> sprachbausteineRepositoryProvider{
    "sprachbausteineRepository",
    [](Ref &) -> std::shared_ptr<SprachbausteineRepository> {
        throw UnimplementedError(
            "The Sprachbausteine repository must be overridden at the root scope by its feature's registration.");
    },
    {}};

const FutureProvider<QJsonObject> sprachbausteineExercisePayloadProvider{
    "sprachbausteineExercisePayload", [](Ref &) -> QCoro::Task<QJsonObject> { co_return QJsonObject(); }};
const FutureProvider<QJsonArray> sprachbausteineExerciseTypesProvider{
    "sprachbausteineExerciseTypes", [](Ref &) -> QCoro::Task<QJsonArray> { co_return QJsonArray(); }};
const FutureProviderFamily<QJsonArray, QString> sprachbausteineAttemptsProvider{
    "sprachbausteineAttempts", [](Ref &, QString) -> QCoro::Task<QJsonArray> { co_return QJsonArray(); }};

} // namespace vesk

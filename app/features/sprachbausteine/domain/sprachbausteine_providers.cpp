#include "features/sprachbausteine/domain/sprachbausteine_providers.h"

namespace vesk {

const FutureProvider<QJsonObject> sprachbausteineExercisePayloadProvider{"sprachbausteineExercisePayload", [](Ref &) -> QCoro::Task<QJsonObject> { co_return QJsonObject(); }};
const FutureProvider<QJsonArray> sprachbausteineExerciseTypesProvider{"sprachbausteineExerciseTypes", [](Ref &) -> QCoro::Task<QJsonArray> { co_return QJsonArray(); }};
const FutureProviderFamily<QJsonArray, QString> sprachbausteineAttemptsProvider{"sprachbausteineAttempts", [](Ref &, QString) -> QCoro::Task<QJsonArray> { co_return QJsonArray(); }};

} // namespace vesk

#include "features/reading/domain/reading_providers.h"

namespace vesk {

const FutureProvider<QJsonObject> readingExercisePayloadProvider{"readingExercisePayload", [](Ref &) -> QCoro::Task<QJsonObject> { co_return QJsonObject(); }};
const FutureProvider<QJsonArray> readingExerciseTypesProvider{"readingExerciseTypes", [](Ref &) -> QCoro::Task<QJsonArray> { co_return QJsonArray(); }};
const FutureProviderFamily<QJsonArray, QString> readingAttemptsProvider{"readingAttempts", [](Ref &, QString) -> QCoro::Task<QJsonArray> { co_return QJsonArray(); }};

} // namespace vesk

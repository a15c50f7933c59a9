#include "features/speaking/domain/speaking_providers.h"

namespace vesk {

const FutureProvider<QJsonArray> speakingExerciseTypesProvider{"speakingExerciseTypes", [](Ref &) -> QCoro::Task<QJsonArray> { co_return QJsonArray(); }};
const FutureProviderFamily<QJsonArray, QString> speakingAttemptsProvider{"speakingAttempts", [](Ref &, QString) -> QCoro::Task<QJsonArray> { co_return QJsonArray(); }};

} // namespace vesk

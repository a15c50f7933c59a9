#include "features/listening/domain/listening_providers.h"

namespace vesk {

const FutureProvider<QJsonArray> listeningExerciseTypesProvider{"listeningExerciseTypes", [](Ref &) -> QCoro::Task<QJsonArray> { co_return QJsonArray(); }};
const FutureProviderFamily<QJsonArray, QString> listeningAttemptsProvider{"listeningAttempts", [](Ref &, QString) -> QCoro::Task<QJsonArray> { co_return QJsonArray(); }};
const Provider<bool> listeningTourModeSyncProvider{"listeningTourModeSync", [](Ref &) { return true; }};

} // namespace vesk

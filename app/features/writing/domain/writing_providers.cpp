#include "features/writing/domain/writing_providers.h"

namespace vesk {

const FutureProvider<QJsonArray> writingExerciseTypesProvider{"writingExerciseTypes", [](Ref &) -> QCoro::Task<QJsonArray> { co_return QJsonArray(); }};
const FutureProviderFamily<QJsonObject, QString> writingExercisePayloadProvider{"writingExercisePayload", [](Ref &, QString) -> QCoro::Task<QJsonObject> { co_return QJsonObject(); }};
const FutureProviderFamily<QJsonArray, QString> writingAttemptsProvider{"writingAttempts", [](Ref &, QString) -> QCoro::Task<QJsonArray> { co_return QJsonArray(); }};
const Provider<QString> writingCorrectionHandledAttemptIdProvider{"writingCorrectionHandledAttemptId", [](Ref &) { return QString(); }};
const Provider<bool> writingCorrectionWsBinderProvider{"writingCorrectionWsBinder", [](Ref &) { return true; }};

void WritingCorrectionCoordinator::clearSessionState() {}

} // namespace vesk

#include "features/writing/domain/writing_providers.h"

#include "shared/utils/unimplemented_error.h"

namespace vesk {

const Provider<std::shared_ptr<WritingRepository>> writingRepositoryProvider{"writingRepository",
    [](Ref &) -> std::shared_ptr<WritingRepository> {
        throw UnimplementedError(
            "The writing repository must be overridden at the root scope by its feature's registration.");
    },
    {}};

const FutureProvider<QJsonArray> writingExerciseTypesProvider{
    "writingExerciseTypes", [](Ref &) -> QCoro::Task<QJsonArray> { co_return QJsonArray(); }};
const FutureProviderFamily<QJsonObject, QString> writingExercisePayloadProvider{
    "writingExercisePayload", [](Ref &, QString) -> QCoro::Task<QJsonObject> { co_return QJsonObject(); }};
const FutureProviderFamily<QJsonArray, QString> writingAttemptsProvider{
    "writingAttempts", [](Ref &, QString) -> QCoro::Task<QJsonArray> { co_return QJsonArray(); }};
const Provider<QString> writingCorrectionHandledAttemptIdProvider{
    "writingCorrectionHandledAttemptId", [](Ref &) { return QString(); }};
const Provider<bool> writingCorrectionWsBinderProvider{"writingCorrectionWsBinder", [](Ref &) { return true; }};

void WritingCorrectionCoordinator::clearSessionState() { }

} // namespace vesk

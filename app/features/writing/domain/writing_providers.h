#pragma once

#include "core/providers/providers.h"
#include "features/writing/domain/writing_repository.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <memory>

namespace vesk {

// The writing repository. It has no value of its own: the feature's registration overrides it in
// the app container, and reading it in a container without that override fails with
// UnimplementedError.
extern const Provider<std::shared_ptr<WritingRepository>> writingRepositoryProvider;

// Stand-ins with the names and kinds the rest of the app uses; the feature replaces their bodies.
extern const FutureProvider<QJsonArray> writingExerciseTypesProvider;
extern const FutureProviderFamily<QJsonObject, QString> writingExercisePayloadProvider;
extern const FutureProviderFamily<QJsonArray, QString> writingAttemptsProvider;
// The attempt whose announced correction was handled last.
extern const Provider<QString> writingCorrectionHandledAttemptIdProvider;
// Routes corrections announced over the writing socket to the writing module.
extern const Provider<bool> writingCorrectionWsBinderProvider;

// Pending writing corrections and their timers.
class WritingCorrectionCoordinator {
public:
    // Forgets pending corrections and cancels their timers (nothing is pending yet).
    static void clearSessionState();
};

} // namespace vesk

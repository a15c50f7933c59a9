#pragma once

#include "core/providers/providers.h"
#include "features/writing/data/local/writing_correction_local_storage.h"
#include "features/writing/domain/writing_repository.h"
#include "features/writing/services/writing_service.h"

#include <QPair>
#include <QString>

#include <memory>
#include <optional>

namespace vesk {

// The writing repository. It has no value of its own: the feature's registration overrides it in
// the app container, and reading it in a container without that override fails with
// UnimplementedError.
extern const Provider<std::shared_ptr<WritingRepository>> writingRepositoryProvider;
extern const Provider<std::shared_ptr<WritingService>> writingServiceProvider;

// The Teil cards of the model test in training (the tour's fixtures while the tour runs).
extern const FutureProvider<WritingExerciseTypesResult> writingExerciseTypesProvider;
// By Teil id: the attempt history, newest first.
extern const FutureProviderFamily<QList<ExerciseAttempt>, QString> writingAttemptsProvider;
// By Teil id: the task.
extern const FutureProviderFamily<WritingExercisePayload, QString> writingExercisePayloadProvider;

extern const Provider<std::shared_ptr<WritingCorrectionLocalStorage>> writingCorrectionLocalStorageProvider;
// By (attempt id, Teil id): the correction stored on this device, if any; no request.
using WritingCorrectionKey = QPair<QString, QString>;
extern const FutureProviderFamily<std::optional<WritingCorrectionResult>, WritingCorrectionKey>
    writingCorrectionResultProvider;

// Reloads the Teil cards and tasks when the connection comes back after a known loss.
extern const Provider<bool> writingRefreshOnReconnectProvider;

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

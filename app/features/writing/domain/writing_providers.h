#pragma once

#include "core/providers/notifier.h"
#include "core/providers/providers.h"
#include "features/writing/data/local/writing_correction_local_storage.h"
#include "features/writing/domain/writing_repository.h"
#include "features/writing/services/writing_correction_coordinator.h"
#include "features/writing/services/writing_service.h"
#include "features/writing/utils/writing_prep_session.h"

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
// Watched by the hub while it shows: each time the Teile arrive, the server's history of each
// Teil with none stored is asked for behind the hub's back, so that its progress is the learner's
// after a sign-in too; a history that arrives reloads the Teile (the repository reports it).
extern const Provider<bool> writingHubHistoriesProvider;

using WritingHandledAttemptNotifier = Notifier<QString>;
using WritingPrepSessionNotifier = Notifier<std::optional<WritingPrepSession>>;

// The attempt whose announced correction was handled last; "" until one is.
extern const NotifierProvider<WritingHandledAttemptNotifier> writingCorrectionHandledAttemptIdProvider;
// The preparation of a writing Teil, set by the preparation page and read by the writing page.
extern const NotifierProvider<WritingPrepSessionNotifier> writingPrepSessionProvider;
// The correction coordinator over the container and the corrections store.
extern const Provider<std::shared_ptr<WritingCorrectionCoordinator>> writingCorrectionCoordinatorProvider;
// Routes corrections announced over the writing socket to the coordinator for as long as it lives.
extern const Provider<bool> writingCorrectionWsBinderProvider;

} // namespace vesk

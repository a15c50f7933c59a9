#pragma once

#include "core/providers/providers.h"
#include "features/reading/domain/reading_repository.h"
#include "features/reading/domain/reading_service.h"

#include <QList>
#include <QString>

#include <memory>

namespace vesk {

// The reading repository. It has no value of its own: the feature's registration overrides it in
// the app container, and reading it in a container without that override fails with
// UnimplementedError.
extern const Provider<std::shared_ptr<ReadingRepository>> readingRepositoryProvider;
extern const Provider<std::shared_ptr<ReadingService>> readingServiceProvider;

// The payload of the model test of the week; the tour's payload while the product tour runs.
extern const FutureProvider<ReadingExercisePayload> readingExercisePayloadProvider;
// The same payload for the exercise page; it follows the one above.
extern const FutureProvider<ReadingExercisePayload> readingExerciseProvider;
// The hub's cards, one per slot; never fails: a failed load is the result's error (QML: a list
// of ExerciseType, empty after a failure).
extern const FutureProvider<ReadingExerciseTypesResult> readingExerciseTypesProvider;
// A Teil's attempts, newest first (QML: a list of ExerciseAttempt); none while the tour runs.
extern const FutureProviderFamily<QList<ExerciseAttempt>, QString> readingAttemptsProvider;
// Reloads the payload and the cards when the connection returns; the hub watches it.
extern const Provider<bool> readingRefreshOnReconnectProvider;
// Watched by the hub while it shows: each time the Teile arrive, the server's history of each
// Teil with none stored is asked for behind the hub's back, so that its progress is the learner's
// after a sign-in too; a history that arrives reloads the Teile (the repository reports it).
extern const Provider<bool> readingHubHistoriesProvider;

} // namespace vesk

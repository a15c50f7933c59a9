#pragma once

#include "core/providers/providers.h"
#include "features/sprachbausteine/domain/sprachbausteine_repository.h"
#include "features/sprachbausteine/domain/sprachbausteine_service.h"

#include <QList>
#include <QString>

#include <memory>

namespace vesk {

// The Sprachbausteine repository. It has no value of its own: the feature's registration overrides it in
// the app container, and reading it in a container without that override fails with
// UnimplementedError.
extern const Provider<std::shared_ptr<SprachbausteineRepository>> sprachbausteineRepositoryProvider;
extern const Provider<std::shared_ptr<SprachbausteineService>> sprachbausteineServiceProvider;

// The payload of the model test of the week; the tour's payload while the product tour runs.
extern const FutureProvider<SprachbausteineExercisePayload> sprachbausteineExercisePayloadProvider;
// The exercise page's name for the same provider.
inline const FutureProvider<SprachbausteineExercisePayload> &sprachbausteineExerciseProvider
    = sprachbausteineExercisePayloadProvider;
// The hub's two cards; never fails: a failed load is the result's loadError (QML: a list of
// ExerciseType, empty after a failure).
extern const FutureProvider<SprachbausteineExerciseTypesResult> sprachbausteineExerciseTypesProvider;
// A Teil's attempts, newest first (QML: a list of ExerciseAttempt); none while the tour runs.
extern const FutureProviderFamily<QList<ExerciseAttempt>, QString> sprachbausteineAttemptsProvider;
// Reloads the payload (and through it the cards) when the connection returns; the hub watches it.
extern const Provider<bool> sprachbausteineRefreshOnReconnectProvider;
// Watched by the hub while it shows: each time the Teile arrive, the server's history of each
// Teil with none stored is asked for behind the hub's back, so that its progress is the learner's
// after a sign-in too; a history that arrives reloads the Teile (the repository reports it).
extern const Provider<bool> sprachbausteineHubHistoriesProvider;

} // namespace vesk

#pragma once

#include "core/providers/providers.h"
#include "features/listening/domain/listening_repository.h"
#include "features/listening/domain/listening_service.h"
#include "features/listening/services/listening_audio_cache.h"

#include <QList>
#include <QString>

#include <memory>

namespace vesk {

// The listening repository. It has no value of its own: the feature's registration overrides it in
// the app container, and reading it in a container without that override fails with
// UnimplementedError.
extern const Provider<std::shared_ptr<ListeningRepository>> listeningRepositoryProvider;
extern const Provider<std::shared_ptr<ListeningService>> listeningServiceProvider;

// The audio cache over the container's HTTP client and the shared preferences. A caller keeps
// the pointer while its calls run.
extern const Provider<std::shared_ptr<ListeningAudioCache>> listeningAudioCacheProvider;

// The Teile of the model test of the week (QML: a list of ExerciseType); the tour's three while
// the product tour runs.
extern const FutureProvider<ListeningExerciseTypesResult> listeningExerciseTypesProvider;
// A Teil's attempts, newest first (QML: a list of ExerciseAttempt); the tour's samples while
// the tour runs.
extern const FutureProviderFamily<QList<ExerciseAttempt>, QString> listeningAttemptsProvider;
// A Teil's payload of the model test of the week; the tour's payload while the tour runs.
extern const FutureProviderFamily<ListeningExercisePayload, QString> listeningExerciseProvider;
// The same payload for the running exercise page.
extern const FutureProviderFamily<ListeningExercisePayload, QString> listeningExerciseSessionProvider;

// Reloads the Teile list when the connection returns (offline, then online); the hub watches it.
extern const Provider<bool> listeningRefreshOnReconnectProvider;
// Watched by the hub while it shows: each time the Teile arrive, the server's history of each
// Teil with none stored is asked for behind the hub's back, so that its progress is the learner's
// after a sign-in too; a history that arrives reloads the Teile (the repository reports it).
extern const Provider<bool> listeningHubHistoriesProvider;
// Reloads the listening data when the product tour starts or stops, one event-loop turn later.
extern const Provider<bool> listeningTourModeSyncProvider;

} // namespace vesk

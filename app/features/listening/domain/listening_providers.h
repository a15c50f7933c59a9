#pragma once

#include "core/providers/providers.h"
#include "features/listening/domain/listening_repository.h"
#include "features/listening/services/listening_audio_cache.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <memory>

namespace vesk {

// The listening repository. It has no value of its own: the feature's registration overrides it in
// the app container, and reading it in a container without that override fails with
// UnimplementedError.
extern const Provider<std::shared_ptr<ListeningRepository>> listeningRepositoryProvider;

// The audio cache over the container's HTTP client and the shared preferences. A caller keeps
// the pointer while its calls run.
extern const Provider<std::shared_ptr<ListeningAudioCache>> listeningAudioCacheProvider;

// Stand-ins with the names and kinds the rest of the app uses; the feature replaces their bodies.
extern const FutureProvider<QJsonArray> listeningExerciseTypesProvider;
extern const FutureProviderFamily<QJsonArray, QString> listeningAttemptsProvider;
// Reloads the listening data when the product tour starts or stops.
extern const Provider<bool> listeningTourModeSyncProvider;

} // namespace vesk

#pragma once

#include "core/providers/providers.h"
#include "features/speaking/domain/speaking_repository.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <memory>

namespace vesk {

// The speaking repository. It has no value of its own: the feature's registration overrides it in
// the app container, and reading it in a container without that override fails with
// UnimplementedError.
extern const Provider<std::shared_ptr<SpeakingRepository>> speakingRepositoryProvider;

// Stand-ins with the names and kinds the rest of the app uses; the feature replaces their bodies.
extern const FutureProvider<QJsonArray> speakingExerciseTypesProvider;
extern const FutureProviderFamily<QJsonArray, QString> speakingAttemptsProvider;

} // namespace vesk

#pragma once

#include "core/providers/providers.h"
#include "features/sprachbausteine/domain/sprachbausteine_repository.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <memory>

namespace vesk {

// The Sprachbausteine repository. It has no value of its own: the feature's registration overrides it in
// the app container, and reading it in a container without that override fails with
// UnimplementedError.
extern const Provider<std::shared_ptr<SprachbausteineRepository>> sprachbausteineRepositoryProvider;

// Stand-ins with the names and kinds the rest of the app uses; the feature replaces their bodies.
extern const FutureProvider<QJsonObject> sprachbausteineExercisePayloadProvider;
extern const FutureProvider<QJsonArray> sprachbausteineExerciseTypesProvider;
extern const FutureProviderFamily<QJsonArray, QString> sprachbausteineAttemptsProvider;

} // namespace vesk

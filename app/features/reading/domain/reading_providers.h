#pragma once

#include "core/providers/providers.h"
#include "features/reading/domain/reading_repository.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <memory>

namespace vesk {

// The reading repository. It has no value of its own: the feature's registration overrides it in
// the app container, and reading it in a container without that override fails with
// UnimplementedError.
extern const Provider<std::shared_ptr<ReadingRepository>> readingRepositoryProvider;

// Stand-ins with the names and kinds the rest of the app uses; the feature replaces their bodies.
extern const FutureProvider<QJsonObject> readingExercisePayloadProvider;
extern const FutureProvider<QJsonArray> readingExerciseTypesProvider;
extern const FutureProviderFamily<QJsonArray, QString> readingAttemptsProvider;

} // namespace vesk

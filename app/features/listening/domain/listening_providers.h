#pragma once

#include "core/providers/providers.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace vesk {

// Stand-ins with the names and kinds the rest of the app uses; the feature replaces their bodies.
extern const FutureProvider<QJsonArray> listeningExerciseTypesProvider;
extern const FutureProviderFamily<QJsonArray, QString> listeningAttemptsProvider;
// Reloads the listening data when the product tour starts or stops.
extern const Provider<bool> listeningTourModeSyncProvider;

} // namespace vesk

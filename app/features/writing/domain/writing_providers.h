#pragma once

#include "core/providers/providers.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace vesk {

// Stand-ins with the names and kinds the rest of the app uses; the feature replaces their bodies.
extern const FutureProvider<QJsonArray> writingExerciseTypesProvider;
extern const FutureProviderFamily<QJsonObject, QString> writingExercisePayloadProvider;
extern const FutureProviderFamily<QJsonArray, QString> writingAttemptsProvider;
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

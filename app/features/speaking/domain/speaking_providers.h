#pragma once

#include "core/providers/notifier.h"
#include "core/providers/providers.h"
#include "features/speaking/data/speaking_live_api_client.h"
#include "features/speaking/domain/entities/evaluation_result.h"
#include "features/speaking/domain/speaking_repository.h"
#include "features/speaking/services/speaking_live_session_service.h"
#include "features/speaking/services/speaking_service.h"
#include "features/speaking/services/speaking_sivra_live_controller.h"
#include "features/speaking/services/speaking_sivra_live_platform.h"

#include <QString>

#include <memory>
#include <optional>

namespace vesk {

// The learner's choice on the configuration page.
struct SpeakingSessionConfig {
    QString teilId;
    bool timed = false;
    bool operator==(const SpeakingSessionConfig &) const = default;
};

using SpeakingSessionConfigNotifier = Notifier<std::optional<SpeakingSessionConfig>>;
using SpeakingPendingEvaluationNotifier = Notifier<std::optional<SpeakingPendingEvaluation>>;

// The speaking repository. It has no value of its own: the feature's registration overrides it in
// the app container, and reading it in a container without that override fails with
// UnimplementedError.
extern const Provider<std::shared_ptr<SpeakingRepository>> speakingRepositoryProvider;
extern const Provider<std::shared_ptr<SpeakingService>> speakingServiceProvider;

// The Teil cards, each with the application's own picture for Teile 1 to 3.
extern const FutureProvider<QList<SpeakingExerciseType>> speakingExerciseTypesProvider;
// By Teil id: the attempt history, newest first.
extern const FutureProviderFamily<QList<ExerciseAttempt>, QString> speakingAttemptsProvider;

// Set by the configuration page, read by the exercise page; nothing at start.
extern const NotifierProvider<SpeakingSessionConfigNotifier> speakingSessionConfigProvider;
// The last evaluation the exercise page received, in memory only; nothing at start.
extern const NotifierProvider<SpeakingPendingEvaluationNotifier> speakingPendingEvaluationProvider;

// The examiner's live services, each created once for the container's life. The controller is
// shared by every page; dropping its provider stops it (ending the server session) first.
extern const Provider<std::shared_ptr<SpeakingLiveApi>> speakingLiveApiProvider;
extern const Provider<std::shared_ptr<SpeakingLiveSessionService>> speakingLiveSessionServiceProvider;
extern const Provider<std::shared_ptr<SpeakingSivraLivePlatform>> speakingSivraLivePlatformProvider;
extern const Provider<std::shared_ptr<SpeakingSivraLiveController>> speakingSivraLiveControllerProvider;
// The examiner's topic catalogue.
extern const FutureProvider<QList<SivraTopic>> speakingSivraTopicsProvider;

} // namespace vesk

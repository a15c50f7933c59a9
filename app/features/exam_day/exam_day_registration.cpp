// The exam day: its branch of the shell and its step of the logout wipe (the learner's saved
// answers stay).

#include "core/registration/feature_registry.h"
#include "core/router/app_router.h"
#include "core/session/session_events.h"
#include "features/exam_day/data/local/exam_day_local_storage.h"
#include "features/exam_day/domain/entities/exam_block.h"
#include "features/exam_day/domain/exam_block_session.h"
#include "features/exam_day/domain/providers/exam_day_providers.h"
#include "features/exam_day/presentation/controllers/exam_day_result_page_controller.h"

namespace vesk {

namespace {

PageChoice examDayBlock(const RouterState &state)
{
    // A segment that names no block shows the exam-day hub.
    const auto block = tryParseExamBlockId(state.pathParameter(QStringLiteral("block")));
    if (!block)
        return {QStringLiteral("ExamDayPage"), {}, {}};
    return {QStringLiteral("ExamDayBlockPage"),
        {{QStringLiteral("attemptId"), state.pathParameter(QStringLiteral("attemptId"))},
            {QStringLiteral("block"), examBlockWireId(*block)}},
        {}};
}

QVariantMap attemptArgument(const RouterState &state)
{
    return {{QStringLiteral("attemptId"), state.pathParameter(QStringLiteral("attemptId"))}};
}

} // namespace

void registerExamDayFeature(FeatureRegistry &features)
{
    features.shellRoute(100, 10,
        pageRoute("/exam-day", "examDay", "ExamDayPage", noArguments,
            {pageRoute("notifications", "examDayNotifications", "ExamDayNotificationsPage"),
                pageRoute("attempt/:attemptId", "examDayAttempt", "ExamDayAttemptPage", attemptArgument,
                    {chosenPageRoute("block/:block", "examDayBlock", examDayBlock),
                        pageRoute("speaking", "examDaySpeaking", "ExamDaySpeakingPage", attemptArgument),
                        pageRoute("result", "examDayResult", "ExamDayResultPage", attemptArgument)})}));

    features.page(QStringLiteral("ExamDayPage")); // QML types of Vesk.ExamDay
    features.page(QStringLiteral("ExamDayAttemptPage"));
    features.page(QStringLiteral("ExamDayBlockPage"));
    features.page(QStringLiteral("ExamDayNotificationsPage"));
    features.page(QStringLiteral("ExamDaySpeakingPage"));
    features.page(QStringLiteral("ExamDayResultPage"));

    // A block still open when the learner's session ends sends nothing more; its answers wait on
    // the device.
    features.onSessionChange([] { ExamBlockSession::leaveSessionAll(); });
    // The learner's sessions, notifications, attempts and results.
    features.tag(sessionScope, examSessionsProvider);
    features.tag(sessionScope, examNotificationsProvider);
    features.tag(sessionScope, examAttemptProvider);
    features.tag(sessionScope, examResultQueryProvider);

    features.wipeStep(160, QStringLiteral("exam day"),
        [](platform::PreferencesPlugin &preferences) { ExamDayLocalStorage(&preferences).clearAll(); });
}

} // namespace vesk

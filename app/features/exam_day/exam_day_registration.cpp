// The exam day: its branch of the shell and its step of the logout wipe (the learner's saved
// answers stay).

#include "core/registration/feature_registry.h"
#include "core/router/app_router.h"
#include "features/exam_day/data/local/exam_day_local_storage.h"

#include <optional>

namespace vesk {

namespace {

// The block names the exam day knows; any other block shows the exam-day hub.
std::optional<QString> tryParseExamBlock(const QString &text)
{
    for (const char *block : {"LESEN_SPRACHBAUSTEINE", "HOEREN", "SCHREIBEN"}) {
        if (text == QLatin1String(block))
            return QString::fromLatin1(block);
    }
    return std::nullopt;
}

PageChoice examDayBlock(const RouterState &state)
{
    const auto block = tryParseExamBlock(state.pathParameter(QStringLiteral("block")));
    if (!block)
        return {QStringLiteral("ExamDayPage"), {}, {}};
    return {QStringLiteral("ExamDayBlockPage"),
        {{QStringLiteral("attemptId"), state.pathParameter(QStringLiteral("attemptId"))},
            {QStringLiteral("block"), *block}},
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

    features.wipeStep(160, QStringLiteral("exam day"),
        [](platform::PreferencesPlugin &preferences) { ExamDayLocalStorage(&preferences).clearAll(); });
}

} // namespace vesk

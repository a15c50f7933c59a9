// The daily grammar and the grammar QCM: their routes in the enrichment branch of the shell, the
// pages built so far, the learner's grammar data dropped at a session change and their steps of
// the logout wipe.

#include "core/registration/feature_registry.h"
#include "core/router/app_router.h"
#include "core/session/session_events.h"
#include "features/grammar_daily/data/local/grammar_daily_local_stores.h"
#include "features/grammar_daily/domain/providers/grammar_daily_provider.h"

namespace vesk {

namespace {

QString qcmLevel(const RouterState &state)
{
    return state.optionalQueryParameter(QStringLiteral("level")).value_or(QStringLiteral("1"));
}

} // namespace

void registerGrammarDailyFeature(FeatureRegistry &features)
{
    features.shellRoute(140, 90,
        pageRoute("/grammar-daily", "grammarDaily", "GrammarDailyChoicePage", noArguments,
            {pageRoute("lesson", "grammarDailyLesson", "GrammarDailyLessonPage"),
                pageRoute("result", "grammarDailyResult", "GrammarDailyResultPage",
                    [](const RouterState &state) {
                        return QVariantMap{
                            {QStringLiteral("args"),
                                extraIs(state.extra, "vesk::GrammarDailyResultArgs") ? state.extra : QVariant()},
                            {QStringLiteral("attemptId"), optionalQuery(state, QStringLiteral("attemptId"))},
                            {QStringLiteral("level"), optionalQuery(state, QStringLiteral("level"))}};
                    }),
                pageRoute("qcm", "grammarQcmLevels", "GrammarQcmLevelsPage", noArguments,
                    {pageRoute("config", "grammarQcmConfig", "GrammarQcmConfigPage",
                         [](const RouterState &state) {
                             return QVariantMap{{QStringLiteral("level"), qcmLevel(state)}};
                         }),
                        pageRoute(
                            "exercise", "grammarQcmExercise", "GrammarQcmExercisePage", [](const RouterState &state) {
                                return QVariantMap{{QStringLiteral("level"), qcmLevel(state)},
                                    {QStringLiteral("timed"), queryFlag(state, QStringLiteral("timed"))}};
                            })})}));

    features.page(QStringLiteral("GrammarDailyChoicePage"));
    features.page(QStringLiteral("GrammarDailyLessonPage"));
    features.page(QStringLiteral("GrammarQcmLevelsPage"));
    features.page(QStringLiteral("GrammarQcmConfigPage"));
    features.page(QStringLiteral("GrammarQcmExercisePage"));
    features.page(QStringLiteral("GrammarDailyResultPage"));

    // The lesson's completion and the sessions are the learner's own.
    features.tag(sessionScope, grammarDailyTopicProvider);
    features.tag(sessionScope, grammarDailyExercisesProvider);
    features.tag(sessionScope, grammarDailyAttemptsProvider);
    features.tag(sessionScope, grammarPracticeSessionsProvider);
    features.tag(sessionScope, grammarPracticeSessionResultProvider);

    features.wipeStep(170, QStringLiteral("grammar topic"),
        [](platform::PreferencesPlugin &preferences) { GrammarDailyOfTheDayLocalStorage(&preferences).clearAll(); });
    features.wipeStep(180, QStringLiteral("grammar practice"),
        [](platform::PreferencesPlugin &preferences) { GrammarDailyPracticeLocalStorage(&preferences).clearAll(); });
    features.wipeStep(190, QStringLiteral("QCM progress"), [](platform::PreferencesPlugin &preferences) {
        GrammarQcmProgressLocalStorage(&preferences).clearAll();
        preferences.remove(QStringLiteral("vesk_grammar_qcm_progress_scope_v1"));
    });
    features.wipeStep(200, QStringLiteral("grammar attempts"),
        [](platform::PreferencesPlugin &preferences) { GrammarDailyAttemptsLocalStorage(&preferences).clear(); });
    features.wipeStep(210, QStringLiteral("QCM history"),
        [](platform::PreferencesPlugin &preferences) { GrammarQcmHistoryLocalStorage(&preferences).clear(); });
}

} // namespace vesk

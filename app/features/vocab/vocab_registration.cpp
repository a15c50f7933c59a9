// The vocabulary: its routes in the enrichment branch of the shell, its pages, the reconnect
// binder, the learner's data dropped at every session change and its step of the logout wipe.

#include "core/registration/feature_registry.h"
#include "core/router/app_router.h"
#include "core/session/session_events.h"
#include "features/vocab/data/local/vocab_local_storage.h"
#include "features/vocab/domain/vocab_providers.h"

namespace vesk {

namespace {

PageChoice vocabQuizResult(const RouterState &state)
{
    if (extraIs(state.extra, "vesk::VocabQuizResultArgs"))
        return {QStringLiteral("VocabQuizResultPage"), {{QStringLiteral("args"), state.extra}}, {}};
    return bareReturn(QStringLiteral("vocabHome"));
}

QVariantMap position(const RouterState &state)
{
    return {{QStringLiteral("pos"), optionalQuery(state, QStringLiteral("pos"))}};
}

} // namespace

void registerVocabFeature(FeatureRegistry &features)
{
    features.shellRoute(140, 20, pageRoute("/vocab/soon", "vocabStub", "VocabStubPage"));
    features.shellRoute(140, 30, pageRoute("/vocab", "vocabHome", "VocabHomePage"));
    features.shellRoute(
        140, 40, pageRoute("/vocab/entry/:entryId", "vocabEntry", "VocabEntryPage", [](const RouterState &state) {
            return QVariantMap{{QStringLiteral("entryId"), state.pathParameter(QStringLiteral("entryId"))}};
        }));
    features.shellRoute(140, 50, pageRoute("/vocab/quiz", "vocabQuiz", "VocabQuizPage", position));
    features.shellRoute(140, 60, chosenPageRoute("/vocab/quiz/result", "vocabQuizResult", vocabQuizResult));
    features.shellRoute(140, 70, pageRoute("/vocab/flashcards", "vocabFlashcards", "VocabFlashcardsPage", position));

    features.page(QStringLiteral("VocabHomePage"));
    features.page(QStringLiteral("VocabEntryPage"));
    features.page(QStringLiteral("VocabQuizPage"));
    features.page(QStringLiteral("VocabQuizResultPage"));
    features.page(QStringLiteral("VocabFlashcardsPage"));

    features.binder(80, vocabReconnectBinderProvider);

    // The statuses in them are the learner's own.
    features.tag(sessionScope, vocabOfTheWeekProvider);
    features.tag(sessionScope, vocabEntryProvider);
    features.tag(sessionScope, vocabSearchProvider);
    features.tag(sessionScope, vocabQuizAttemptsProvider);

    features.wipeStep(220, QStringLiteral("vocabulary"),
        [](platform::PreferencesPlugin &preferences) { VocabLocalStorage(&preferences).clearAll(); });
}

} // namespace vesk

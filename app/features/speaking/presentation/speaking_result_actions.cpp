/*
 * Turns the speaking result page's untyped values into displayable results and carries out its
 * navigation. The lookups keep no state and share one helper that unpacks the pending evaluation,
 * while the navigation calls ask the root navigator for its router at each use. The one thing held
 * is a connection to the current router's location signal, moved when the router is replaced.
 */
#include "features/speaking/presentation/speaking_result_actions.h"

#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "features/exams/utils/exams_module_navigation.h"
#include "features/exams/utils/module_result_navigation.h"
#include "features/prep_tips/utils/prep_tips_navigation.h"
#include "features/speaking/domain/mappers/speaking_evaluation_mapper.h"
#include "shared/utils/json_values.h"

#include <optional>

namespace vesk {

namespace {

// The type must match exactly: an invalid variant or one of another type gives nullopt, with no
// conversion tried.
std::optional<SpeakingPendingEvaluation> pendingOf(const QVariant &value)
{
    if (value.metaType() != QMetaType::fromType<SpeakingPendingEvaluation>())
        return std::nullopt;
    return value.value<SpeakingPendingEvaluation>();
}

} // namespace

SpeakingResultActions::SpeakingResultActions(QObject *parent)
    : QObject(parent)
{
    connect(&rootNavigator(), &RootNavigator::routerChanged, this, [this] {
        // Reconnect first, then notify, since the new router may stand at a different location
        // from the old one.
        followRouter();
        Q_EMIT underExamsChanged();
    });
    followRouter();
}

void SpeakingResultActions::followRouter()
{
    // Drops the link to the previous router, so one move never signals twice; on a connection
    // never made this does nothing.
    disconnect(m_location);
    if (Router *router = rootNavigator().router())
        m_location = connect(router, &Router::locationChanged, this, &SpeakingResultActions::underExamsChanged);
}

QVariant SpeakingResultActions::resultFor(const QVariant &pending, const QString &teilId)
{
    const std::optional<SpeakingPendingEvaluation> evaluation = pendingOf(pending);
    if (!evaluation || evaluation->teilId != teilId)
        return {};
    return QVariant::fromValue(SpeakingEvaluationDisplayMapper::toWritingResult(*evaluation));
}

QVariantList SpeakingResultActions::attemptsFor(const QVariant &history, const QVariant &pending, const QString &teilId)
{
    // A value that is not a list converts to an empty one and so takes the fallback below.
    const QVariantList loaded = history.toList();
    if (!loaded.isEmpty())
        return loaded;
    return json::variantList(SpeakingAttemptFactory::forResultPage(pendingOf(pending), teilId));
}

bool SpeakingResultActions::isUnderExams()
{
    return ExamsModuleNavigation::isUnderExams(rootNavigator().router());
}

void SpeakingResultActions::leave()
{
    ModuleResultNavigation::leave(rootNavigator().router(), QStringLiteral("speaking"));
}

void SpeakingResultActions::retry(const QString &teilId)
{
    if (Router *router = rootNavigator().router())
        router->pushNamed(QStringLiteral("speakingExercise"), {}, {{QStringLiteral("type"), teilId}});
}

void SpeakingResultActions::openTips(const QString &teilId)
{
    PrepTipsNavigation::openForModule(rootNavigator().router(), QStringLiteral("sprechen"), teilId);
}

} // namespace vesk

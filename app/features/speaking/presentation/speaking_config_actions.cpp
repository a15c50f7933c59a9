/*
 * Connects the speaking hub and configuration page to the provider container and the root router.
 * A start first stores the learner's Teil and mode, then navigates, because the plain speaking
 * route carries only the Teil id and the mode must already be in the container. Without a
 * container or a router, the step that needs it is skipped.
 */
#include "features/speaking/presentation/speaking_config_actions.h"

#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "features/exams/utils/exams_module_navigation.h"
#include "features/speaking/domain/speaking_providers.h"

namespace vesk {

SpeakingConfigActions::SpeakingConfigActions(QObject *parent)
    : QObject(parent)
{
}

ProviderContainer *SpeakingConfigActions::container() const
{
    return m_container ? m_container : appContainer();
}

bool SpeakingConfigActions::viewOnly() const
{
    return ExamsModuleNavigation::isUnderExams(rootNavigator().router())
        && ExamsComposeRules::isViewOnly(ExamsModuleNavigation::sprechenTeile);
}

bool SpeakingConfigActions::preselectedTimed(const QString &teilId) const
{
    ProviderContainer *owner = container();
    if (!owner)
        return true;
    const std::optional<SpeakingSessionConfig> stored = owner->read(speakingSessionConfigProvider);
    // A timed=false stored for Teil "2" does not count for Teil "1": asked about "1", this returns
    // true.
    return stored && stored->teilId == teilId ? stored->timed : true;
}

void SpeakingConfigActions::start(const QString &teilId, bool timed)
{
    const bool shownOnly = viewOnly();
    if (!shownOnly) {
        if (ProviderContainer *owner = container())
            owner->notifier(speakingSessionConfigProvider).setState(SpeakingSessionConfig{teilId, timed});
    }
    Router *router = rootNavigator().router();
    if (!router)
        return;
    if (ExamsModuleNavigation::isUnderExams(router)) {
        // View-only passes false whatever the caller chose, in line with nothing having been
        // stored above.
        ExamsModuleNavigation::pushExercise(router, shownOnly ? false : timed, teilId);
        return;
    }
    router->pushNamed(QStringLiteral("speakingExercise"), {}, {{QStringLiteral("type"), teilId}});
}

void SpeakingConfigActions::reloadTeile()
{
    if (ProviderContainer *owner = container())
        owner->invalidate(speakingExerciseTypesProvider);
}

} // namespace vesk

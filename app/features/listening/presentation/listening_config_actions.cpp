#include "features/listening/presentation/listening_config_actions.h"

#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "features/exams/utils/exams_module_navigation.h"
#include "features/listening/domain/listening_providers.h"
#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "shared/widgets/vk_snack_bar.h"

namespace vesk {

ListeningConfigActions::ListeningConfigActions(QObject *parent)
    : QObject(parent)
{
}

ProviderContainer *ListeningConfigActions::container() const
{
    return m_container ? m_container : appContainer();
}

void ListeningConfigActions::reloadTeile()
{
    ProviderContainer *owner = container();
    if (!owner)
        return;
    owner->invalidate(modelltestOfTheWeekProvider);
    owner->invalidate(activeTrainingModelltestNumberProvider);
    owner->invalidate(listeningExerciseTypesProvider);
}

void ListeningConfigActions::start(const QString &teilId, bool timed)
{
    Router *router = rootNavigator().router();
    if (!router)
        return;
    if (ExamsModuleNavigation::isUnderExams(router)) {
        ExamsModuleNavigation::pushExercise(router, timed, teilId);
        return;
    }
    router->pushNamed(QStringLiteral("listeningExercise"), {},
        {{QStringLiteral("type"), teilId},
            {QStringLiteral("timed"), timed ? QStringLiteral("true") : QStringLiteral("false")}});
}

void ListeningConfigActions::openAttempt(const QString &teilId, const QString &attemptId)
{
    ProviderContainer *owner = container();
    if (!owner)
        return;
    const auto detail = owner->read(listeningServiceProvider)->getAttemptDetail(teilId, attemptId);
    if (!detail || !detail->hasCorrige()) {
        VkSnackBar::showInfo(TextKey(QStringLiteral("listeningConfigCorrectionUnavailable")));
        return;
    }
    Router *router = rootNavigator().router();
    if (!router)
        return;
    const QVariantMap query{{QStringLiteral("type"), teilId}, {QStringLiteral("attemptId"), attemptId}};
    // The result opens on top of the configuration page, which stays to return to.
    if (ExamsModuleNavigation::isUnderExams(router))
        ExamsModuleNavigation::openResult(router, query, std::nullopt, std::nullopt, {}, false);
    else
        router->pushNamed(QStringLiteral("listeningResult"), {}, query);
}

} // namespace vesk

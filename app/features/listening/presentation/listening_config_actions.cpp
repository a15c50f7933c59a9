/*
 * Carries out what the hub and the configuration page ask for: reloading data, starting an
 * exercise and opening a stored attempt. Provider work goes through the container set on the
 * object or else the app's, and is skipped when there is neither. Navigation goes through the root
 * navigator's router and ExamsModuleNavigation.
 */
#include "features/listening/presentation/listening_config_actions.h"

#include "core/router/root_navigator.h"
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
    ExamsModuleNavigation::startExercise(rootNavigator().router(), QStringLiteral("listeningExercise"), teilId, timed);
}

void ListeningConfigActions::openAttempt(const QString &teilId, const QString &attemptId)
{
    ProviderContainer *owner = container();
    if (!owner)
        return;
    const auto detail = owner->read(listeningServiceProvider)->getAttemptDetail(teilId, attemptId);
    // Two cases end in the same notice: nothing is stored under this id, or the stored attempt has
    // no correction to show.
    if (!detail || !detail->hasCorrige()) {
        VkSnackBar::showInfo(TextKey(QStringLiteral("listeningConfigCorrectionUnavailable")));
        return;
    }
    // The result opens on top of the configuration page, which stays to return to.
    ExamsModuleNavigation::openStoredResult(
        rootNavigator().router(), QStringLiteral("listeningResult"), teilId, attemptId);
}

} // namespace vesk

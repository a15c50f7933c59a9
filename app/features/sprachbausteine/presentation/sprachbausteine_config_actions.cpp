#include "features/sprachbausteine/presentation/sprachbausteine_config_actions.h"

#include "core/network/network_error_l10n.h"
#include "core/router/root_navigator.h"
#include "features/exams/utils/exams_module_navigation.h"
#include "features/sprachbausteine/domain/sprachbausteine_providers.h"
#include "shared/widgets/vk_snack_bar.h"

namespace vesk {

SprachbausteineConfigActions::SprachbausteineConfigActions(QObject *parent)
    : QObject(parent)
{
}

void SprachbausteineConfigActions::start(const QString &teilId, bool timed)
{
    ExamsModuleNavigation::startExercise(
        rootNavigator().router(), QStringLiteral("sprachbausteineExercise"), teilId, timed);
}

void SprachbausteineConfigActions::openAttempt(const QString &teilId, const QString &attemptId)
{
    ProviderContainer *container = m_container ? m_container : appContainer();
    if (!container)
        return;
    const auto detail = container->read(sprachbausteineServiceProvider)->getAttemptDetail(teilId, attemptId);
    if (!detail || !detail->hasCorrige()) {
        VkSnackBar::showInfo(TextKey(QStringLiteral("sprachbausteineCorrectionUnavailable")));
        return;
    }
    // The result opens on top of the configuration page, which stays to return to.
    ExamsModuleNavigation::openStoredResult(
        rootNavigator().router(), QStringLiteral("sprachbausteineResult"), teilId, attemptId);
}

SprachbausteineHubLoadError::SprachbausteineHubLoadError(QObject *parent)
    : QObject(parent)
{
}

SprachbausteineHubLoadError::~SprachbausteineHubLoadError() = default;

void SprachbausteineHubLoadError::componentComplete()
{
    ProviderContainer *container = m_container ? m_container : appContainer();
    if (!container)
        return;
    const auto report = [this](const AsyncValue<SprachbausteineExerciseTypesResult> &value) {
        if (value.hasValue() && !value.isLoading() && value.value()->hasLoadError())
            Q_EMIT failed(networkErrorToL10n(value.value()->loadError).id);
    };
    m_subscription.emplace(container->listen(sprachbausteineExerciseTypesProvider,
        [report](const auto &, const AsyncValue<SprachbausteineExerciseTypesResult> &next) { report(next); }));
    // A load that failed before the hub opened is news to this hub too.
    report(container->read(sprachbausteineExerciseTypesProvider));
}

} // namespace vesk

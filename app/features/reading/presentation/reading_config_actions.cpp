#include "features/reading/presentation/reading_config_actions.h"

#include "core/network/network_error_l10n.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "features/exams/utils/exams_module_navigation.h"
#include "features/reading/domain/reading_providers.h"
#include "shared/widgets/vk_snack_bar.h"

namespace vesk {

ReadingConfigActions::ReadingConfigActions(QObject *parent)
    : QObject(parent)
{
}

void ReadingConfigActions::start(const QString &teilId, bool timed)
{
    Router *router = rootNavigator().router();
    if (!router)
        return;
    if (ExamsModuleNavigation::isUnderExams(router)) {
        ExamsModuleNavigation::pushExercise(router, timed, teilId);
        return;
    }
    router->pushNamed(QStringLiteral("readingExercise"), {},
        {{QStringLiteral("type"), teilId},
            {QStringLiteral("timed"), timed ? QStringLiteral("true") : QStringLiteral("false")}});
}

void ReadingConfigActions::openAttempt(const QString &teilId, const QString &attemptId)
{
    ProviderContainer *container = m_container ? m_container : appContainer();
    if (!container)
        return;
    const auto detail = container->read(readingServiceProvider)->getAttemptDetail(teilId, attemptId);
    if (!detail || !detail->hasCorrige()) {
        VkSnackBar::showInfo(TextKey(QStringLiteral("readingConfigCorrectionUnavailable")));
        return;
    }
    Router *router = rootNavigator().router();
    if (!router)
        return;
    const QVariantMap query{{QStringLiteral("type"), teilId}, {QStringLiteral("attemptId"), attemptId}};
    if (ExamsModuleNavigation::isUnderExams(router))
        ExamsModuleNavigation::openResult(router, query, std::nullopt, std::nullopt, {}, false);
    else
        router->pushNamed(QStringLiteral("readingResult"), {}, query);
}

ReadingHubLoadError::ReadingHubLoadError(QObject *parent)
    : QObject(parent)
{
}

ReadingHubLoadError::~ReadingHubLoadError() = default;

void ReadingHubLoadError::componentComplete()
{
    ProviderContainer *container = m_container ? m_container : appContainer();
    if (!container)
        return;
    const auto report = [this](const AsyncValue<ReadingExerciseTypesResult> &value) {
        if (value.hasValue() && !value.isLoading() && value.value()->hasError())
            Q_EMIT failed(networkErrorToL10n(value.value()->error).id);
    };
    m_subscription.emplace(container->listen(readingExerciseTypesProvider,
        [report](const auto &, const AsyncValue<ReadingExerciseTypesResult> &next) { report(next); }));
    // A load that failed before the hub opened is news to this hub too.
    report(container->read(readingExerciseTypesProvider));
}

} // namespace vesk

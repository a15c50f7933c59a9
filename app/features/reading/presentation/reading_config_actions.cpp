/*
 * Sends the learner from the reading hub to an exercise or a stored result, and turns a failed
 * load of the cards into a text id for the hub. Both classes take the container set on them, else
 * the app's; without either, opening an attempt and watching the cards do nothing. The watching
 * starts in componentComplete, so another container has to be set before that.
 */
#include "features/reading/presentation/reading_config_actions.h"

#include "core/network/network_error_l10n.h"
#include "core/router/root_navigator.h"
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
    ExamsModuleNavigation::startExercise(rootNavigator().router(), QStringLiteral("readingExercise"), teilId, timed);
}

void ReadingConfigActions::openAttempt(const QString &teilId, const QString &attemptId)
{
    ProviderContainer *container = m_container ? m_container : appContainer();
    if (!container)
        return;
    const auto detail = container->read(readingServiceProvider)->getAttemptDetail(teilId, attemptId);
    // An attempt that is not found and one without corrections end the same way: a message, and no
    // navigation.
    if (!detail || !detail->hasCorrige()) {
        VkSnackBar::showInfo(TextKey(QStringLiteral("readingConfigCorrectionUnavailable")));
        return;
    }
    // The result opens on top of the configuration page, which stays to return to.
    ExamsModuleNavigation::openStoredResult(
        rootNavigator().router(), QStringLiteral("readingResult"), teilId, attemptId);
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
    // The cards' provider reports a failed load inside its value, so the error is looked for
    // there. A value that is still loading is passed over, and only a finished load can emit the
    // signal.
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

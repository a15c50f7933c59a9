/*
 * Tells the learner that an evaluation is ready and leads a tap to its result page, choosing the
 * route by where the router stands at the time of the tap.
 */
#include "features/speaking/services/speaking_evaluation_coordinator.h"

#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "features/exams/utils/exams_module_navigation.h"
#include "shared/widgets/vk_snack_bar.h"

#include <QPointer>

namespace vesk {

void SpeakingEvaluationCoordinator::showReadySnackBar(const SpeakingPendingEvaluation &evaluation)
{
    Router *router = rootNavigator().router();
    if (!router)
        return;
    const int score = evaluation.result.scores.overallPercent();
    const QString teilId = evaluation.teilId;
    // The snack bar stays until it is dismissed and may outlast the router, so the tap holds a
    // guarded pointer.
    QPointer<Router> target(router);
    VkSnackBar::showSuccess(
        TextKey(QString::fromLatin1(QT_TRID_NOOP("speakingEvaluationReadyMessage")), {QString::number(score)}),
        [target, teilId] {
            if (target)
                openResultPage(target, teilId);
        },
        true, TextKey(QString::fromLatin1(QT_TRID_NOOP("speakingEvaluationReadyTitle"))));
}

void SpeakingEvaluationCoordinator::openResultPage(Router *router, const QString &teilId)
{
    // Comes before the null check, so the bar goes away even when no page can be opened.
    VkSnackBar::dismissCurrent();
    if (!router)
        return;
    const QVariantMap query{{QStringLiteral("type"), teilId}};
    if (ExamsModuleNavigation::isUnderExams(router)) {
        ExamsModuleNavigation::openResult(router, query, ExamsModuleNavigation::sprechenTeile, teilId, {}, false);
        return;
    }
    router->pushNamed(QStringLiteral("speakingEvaluationResult"), {}, query);
}

} // namespace vesk

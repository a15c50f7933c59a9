#include "features/writing/presentation/writing_config_actions.h"

#include "core/network/network_error_l10n.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/utils/run_detached.h"
#include "features/exams/utils/exams_module_navigation.h"
#include "features/product_tour/domain/providers/product_tour_provider.h"
#include "features/writing/domain/writing_providers.h"
#include "shared/widgets/vk_snack_bar.h"

#include <QPointer>

namespace vesk {

WritingConfigActions::WritingConfigActions(QObject *parent)
    : QObject(parent)
    , m_viewOnly(ExamsModuleNavigation::isUnderExams(rootNavigator().router())
          && ExamsComposeRules::isViewOnly(ExamsModuleNavigation::schreiben))
{
}

ProviderContainer *WritingConfigActions::container() const
{
    return m_container ? m_container : appContainer();
}

void WritingConfigActions::refreshHistory(const QString &teilId)
{
    ProviderContainer *from = container();
    if (!from || teilId.isEmpty() || from->read(isProductTourActiveProvider))
        return;
    runDetached(refresh(from, teilId), QStringLiteral("writing history refresh"));
}

QCoro::Task<> WritingConfigActions::refresh(ProviderContainer *from, QString teilId)
{
    const std::shared_ptr<WritingService> service = from->read(writingServiceProvider);
    // The history's own read, when it is being built for this page, asks the server too: one
    // request serves both.
    co_await service->syncAttemptsFromRemote(teilId);
    // The history is shared with the pages that may have replaced this one; it shows the stored
    // list, now the server's, whether or not this page is still there. Built again from the
    // store at once, it asks the server nothing more.
    const auto history = writingAttemptsProvider(teilId);
    from->invalidate(history);
    service->readStoredWhile(teilId, [from, &history] { (void)from->read(history); });
}

void WritingConfigActions::start(const QString &teilId, bool timed)
{
    Router *router = rootNavigator().router();
    if (!router)
        return;
    if (ExamsModuleNavigation::isUnderExams(router)) {
        ExamsModuleNavigation::pushExercise(router, m_viewOnly ? false : timed, teilId);
        return;
    }
    router->pushNamed(QStringLiteral("writingPrep"), {},
        {{QStringLiteral("type"), teilId},
            {QStringLiteral("timed"), timed ? QStringLiteral("true") : QStringLiteral("false")}});
}

void WritingConfigActions::openAttempt(const QString &teilId, const QString &attemptId)
{
    // One search at a time: a second tap while the first is on its way would open the page twice.
    if (m_opening || !container())
        return;
    runDetached(open(teilId, attemptId), QStringLiteral("writing correction opening"));
}

QCoro::Task<> WritingConfigActions::open(QString teilId, QString attemptId)
{
    QPointer<WritingConfigActions> self(this);
    ProviderContainer *from = container();
    m_opening = true;
    Q_EMIT openingChanged(true);
    std::optional<WritingCorrectionResult> found
        = from->read(writingCorrectionLocalStorageProvider)->getCorrection(attemptId, teilId);
    std::exception_ptr failure;
    if (!found) {
        const std::shared_ptr<WritingService> service = from->read(writingServiceProvider);
        try {
            found = co_await service->fetchCorrectionResult(attemptId, teilId);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // The page may have gone while the request ran; then nothing is shown or opened.
    if (!self)
        co_return;
    m_opening = false;
    Q_EMIT openingChanged(false);
    if (failure) {
        VkSnackBar::showError(networkErrorToL10n(failure));
        co_return;
    }
    if (!found) {
        VkSnackBar::showInfo(TextKey(QStringLiteral("writingCorrectionUnavailable")));
        co_return;
    }
    // A page opened before may hold the earlier "none" for this attempt.
    from->invalidate(writingCorrectionResultProvider(WritingCorrectionKey(attemptId, teilId)));
    Router *router = rootNavigator().router();
    if (!router)
        co_return;
    const QVariantMap query{{QStringLiteral("type"), teilId}, {QStringLiteral("attemptId"), attemptId}};
    if (ExamsModuleNavigation::isUnderExams(router))
        ExamsModuleNavigation::openResult(router, query, std::nullopt, std::nullopt, {}, false);
    else
        router->pushNamed(QStringLiteral("writingCorrectionResult"), {}, query);
}

} // namespace vesk

/*
 * Redeems an e-mail verification token and moves the learner on into the app. An empty token is
 * settled at once; otherwise a detached coroutine asks the auth service, which stores the session,
 * then logs the session start, may start the product tour and navigates. A failure is logged and
 * ends the verifying state.
 */
#include "features/auth/presentation/controllers/verify_email_controller.h"

#include "core/analytics/analytics_providers.h"
#include "core/analytics/analytics_service.h"
#include "core/providers/providers.h"
#include "core/utils/run_detached.h"
#include "features/auth/domain/auth_providers.h"
#include "features/auth/services/auth_service.h"
#include "features/auth/services/auth_session_navigation.h"
#include "features/product_tour/domain/providers/product_tour_provider.h"
#include "features/product_tour/domain/services/product_tour_coordinator.h"

#include <QDebug>
#include <QPointer>

namespace vesk {

VerifyEmailController::VerifyEmailController(QObject *parent)
    : QObject(parent)
{
}

void VerifyEmailController::verify(const QVariant &token)
{
    if (m_started)
        return;
    // Set before the token is looked at, so a call with an empty token also uses up the single
    // run.
    m_started = true;
    const QString text = token.isNull() ? QString() : token.toString();
    if (text.isEmpty()) {
        m_verifying = false;
        m_missingToken = true;
        Q_EMIT stateChanged();
        return;
    }
    runDetached(run(text), QStringLiteral("e-mail verification"));
}

QCoro::Task<void> VerifyEmailController::run(QString token)
{
    const QPointer<VerifyEmailController> page(this);
    ProviderContainer *container = appContainer();
    try {
        if (!container)
            throw std::runtime_error("no app container");
        const auto service = container->read(authServiceProvider);
        (void)co_await service->verifyEmailWithToken(token);
        // The session has begun whether or not the page is still there.
        if (ProviderContainer *current = appContainer()) {
            runDetached(current->read(analyticsServiceProvider)->logSessionStart(), QStringLiteral("session_start"));
            // Has its own handler because the learner is already signed in: a tour error reaching
            // the outer catch would be logged as a failed verification and skip the navigation.
            try {
                if (current->read(productTourShowcaseOnScreenProvider))
                    current->notifier(productTourCoordinatorProvider).startIfNeeded();
            } catch (const std::exception &error) {
                qWarning().noquote() << "The product tour could not start:" << error.what();
            }
        }
        if (!page)
            co_return;
        // m_verifying stays true on success, so the page does not switch to its failure state
        // while it is being left.
        AuthSessionNavigation::goPostAuthDestination(QPointer<QObject>(this));
        co_return;
    } catch (const std::exception &error) {
        qWarning().noquote() << "E-mail verification failed:" << error.what();
    } catch (...) {
        qWarning().noquote() << "E-mail verification failed for an unknown reason";
    }
    if (!page)
        co_return;
    // m_missingToken stays false here, which tells a refused token from an absent one.
    m_verifying = false;
    Q_EMIT stateChanged();
}

} // namespace vesk

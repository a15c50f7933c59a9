/*
 * Connects the sign-in and password pages to their form notifiers. A page calls submit, which
 * starts a detached coroutine; that copies the typed values into the form's state, awaits the
 * notifier's submission and emits submitted with the result. The notifier does the validation,
 * messages and navigation, while sign-in adds analytics and the product tour here. Page and form
 * can each disappear during the wait, so both are held through QPointer.
 */
#include "features/auth/presentation/controllers/auth_form_controllers.h"

#include "core/analytics/analytics_providers.h"
#include "core/analytics/analytics_service.h"
#include "core/utils/run_detached.h"
#include "features/auth/presentation/controllers/auth_form_providers.h"
#include "features/auth/presentation/controllers/register_notifier.h"
#include "features/product_tour/domain/providers/product_tour_provider.h"
#include "features/product_tour/domain/services/product_tour_coordinator.h"

#include <QDebug>
#include <QPointer>

namespace vesk {

// The callback turns a change of the form into stateChanged, the signal that makes QML read
// isLoading again.
AuthFormController::AuthFormController(const NotifierProvider<AuthNotifier> &provider, QObject *parent)
    : QObject(parent)
    , m_form(provider, [this] { Q_EMIT stateChanged(); })
{
}

bool AuthFormController::isLoading() const
{
    // The visitor is compiled for each form type the state can hold, so a new form type needs an
    // isLoading member too.
    return std::visit([](const auto &state) { return state.isLoading; }, m_form.state());
}

LoginController::LoginController(QObject *parent)
    : AuthFormController(loginStateProvider, parent)
{
}

void LoginController::submit(const QString &identifier, const QString &password)
{
    // Returns to QML without waiting for the request; the outcome arrives later through submitted.
    runDetached(run(identifier, password), QStringLiteral("sign-in"));
}

void LoginController::prepareRegistration()
{
    if (ProviderContainer *container = appContainer())
        container->invalidate(registerStateProvider);
}

QCoro::Task<void> LoginController::run(QString identifier, QString password)
{
    // Without a form there is nothing to submit, and the coroutine ends without emitting
    // submitted.
    const QPointer<AuthNotifier> notifier = form();
    if (!notifier)
        co_return;
    notifier->updateIdentifier(identifier);
    notifier->updatePasswordField(password);
    // The controller may be deleted during the wait below. After it, no member may be used until
    // page has been tested; the code in between works on locals and the app's container.
    const QPointer<QObject> page(this);
    const bool signedIn = co_await notifier->submitLogin(page);
    if (signedIn) {
        // Even when the page is already gone: the session has begun.
        if (ProviderContainer *container = appContainer()) {
            // Detached so that logging the event delays neither the tour nor the submitted signal.
            runDetached(container->read(analyticsServiceProvider)->logSessionStart(), QStringLiteral("session_start"));
            // A tour that throws is logged and dropped here; otherwise the exception would skip
            // the submitted signal although the sign-in succeeded.
            try {
                if (container->read(productTourShowcaseOnScreenProvider))
                    container->notifier(productTourCoordinatorProvider).startIfNeeded();
            } catch (const std::exception &error) {
                qWarning().noquote() << "The product tour could not start:" << error.what();
            }
        }
    }
    if (page)
        Q_EMIT submitted(signedIn);
}

ForgotPasswordController::ForgotPasswordController(QObject *parent)
    : AuthFormController(forgotPasswordStateProvider, parent)
{
}

void ForgotPasswordController::submit(const QString &identifier)
{
    runDetached(run(identifier), QStringLiteral("password reset request"));
}

QCoro::Task<void> ForgotPasswordController::run(QString identifier)
{
    const QPointer<AuthNotifier> notifier = form();
    if (!notifier)
        co_return;
    // The value has to be in the form's state first, since submitForgotPassword takes no text and
    // reads it from there.
    notifier->updateForgotPasswordIdentifier(identifier);
    const QPointer<QObject> page(this);
    const bool sent = co_await notifier->submitForgotPassword(page);
    if (page)
        Q_EMIT submitted(sent);
}

ResetPasswordController::ResetPasswordController(QObject *parent)
    : AuthFormController(resetPasswordStateProvider, parent)
{
}

void ResetPasswordController::submit(const QString &code, const QString &newPassword, const QString &confirmPassword)
{
    runDetached(run(code, newPassword, confirmPassword), QStringLiteral("password reset"));
}

QCoro::Task<void> ResetPasswordController::run(QString code, QString newPassword, QString confirmPassword)
{
    const QPointer<AuthNotifier> notifier = form();
    if (!notifier)
        co_return;
    // All three fields are stored before submitting, because the notifier compares the two
    // passwords from its own state.
    notifier->updateResetCode(code);
    notifier->updateNewPassword(newPassword);
    notifier->updateConfirmPassword(confirmPassword);
    const QPointer<QObject> page(this);
    const bool reset = co_await notifier->submitResetPassword(page);
    if (page)
        Q_EMIT submitted(reset);
}

} // namespace vesk

/*
 * Carries a registration from the page's fields to the backend and back into the form's state. The
 * controller's submit starts a detached coroutine, which copies the fields into the shared
 * notifier and then awaits the notifier's own submit, where the auth service is called. State is
 * replaced whole through setState, and the controller's handle passes changes on as stateChanged.
 * A failure ends in the snack bar, a success in emailSent.
 */
#include "features/auth/presentation/controllers/register_notifier.h"

#include "core/network/network_error_l10n.h"
#include "core/network/network_exceptions.h"
#include "core/network/transport/http_client_error.h"
#include "core/utils/run_detached.h"
#include "features/auth/domain/auth_providers.h"
#include "features/auth/services/auth_service.h"
#include "shared/widgets/vk_snack_bar.h"

namespace vesk {

namespace {

// The text for a failure that is not an AuthException. QT_TRID_NOOP only marks the id for
// translation and yields it unchanged.
const char *const validationErrorId = QT_TRID_NOOP("authValidationError");

} // namespace

const NotifierProvider<RegisterNotifier> registerStateProvider{
    "registerState", [](Ref &ref) { return std::make_unique<RegisterNotifier>(ref.read(authServiceProvider)); }, {}};

RegisterNotifier::RegisterNotifier(std::shared_ptr<AuthService> service)
    : m_service(std::move(service))
{
}

void RegisterNotifier::updateFirstName(const QString &value)
{
    RegisterState next = state();
    next.firstName = value;
    setState(next);
}

void RegisterNotifier::updateLastName(const QString &value)
{
    RegisterState next = state();
    next.lastName = value;
    setState(next);
}

void RegisterNotifier::updateEmail(const QString &value)
{
    RegisterState next = state();
    next.email = value;
    setState(next);
}

void RegisterNotifier::updatePhone(const QString &value)
{
    RegisterState next = state();
    next.phone = value;
    setState(next);
}

void RegisterNotifier::updatePassword(const QString &value)
{
    RegisterState next = state();
    next.password = value;
    setState(next);
}

void RegisterNotifier::updateConfirmPassword(const QString &value)
{
    RegisterState next = state();
    next.confirmPassword = value;
    setState(next);
}

QCoro::Task<void> RegisterNotifier::submit(QPointer<QObject> page)
{
    RegisterState loading = state();
    loading.isLoading = true;
    loading.errorMessage.reset();
    setState(loading);

    // The notifier may be destroyed while the request is suspended, so this pointer has to be
    // tested before state() or setState is used again.
    const QPointer<RegisterNotifier> self(this);
    std::exception_ptr failure;
    try {
        co_await m_service->registerAccount(
            loading.email, loading.firstName, loading.lastName, loading.password, loading.phone);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !page)
        co_return;

    // Read afresh instead of reusing `loading`, so that fields edited during the request are not
    // overwritten with the submitted ones.
    RegisterState done = state();
    done.isLoading = false;
    if (!failure) {
        done.emailSent = true;
        setState(done);
        co_return;
    }
    // An AuthException replaces this text and is also kept in errorMessage. An HttpClientError
    // passed on by the service shows "authValidationError" and leaves errorMessage empty, as it
    // was cleared at the start.
    TextKey shown(QString::fromLatin1(validationErrorId));
    try {
        std::rethrow_exception(failure);
    } catch (const AuthException &refusal) {
        shown = authExceptionToL10n(refusal, shown);
        done.errorMessage = shown;
    } catch (...) {
    }
    setState(done);
    VkSnackBar::showError(shown);
}

RegisterController::RegisterController(QObject *parent)
    : QObject(parent)
    , m_form(registerStateProvider, [this] { Q_EMIT stateChanged(); })
{
}

void RegisterController::submit(const QString &firstName, const QString &lastName, const QString &email,
    const QString &phone, const QString &password, const QString &confirmPassword)
{
    runDetached(run(firstName, lastName, email, phone, password, confirmPassword), QStringLiteral("registration"));
}

// The strings are taken by value because the coroutine outlives the call to submit, whose
// references may dangle after the first suspension.
QCoro::Task<void> RegisterController::run(
    QString firstName, QString lastName, QString email, QString phone, QString password, QString confirmPassword)
{
    const QPointer<RegisterNotifier> form = m_form.notifier();
    if (!form)
        co_return;
    form->updateFirstName(firstName.trimmed());
    form->updateLastName(lastName.trimmed());
    form->updateEmail(email.trimmed());
    form->updatePhone(phone.trimmed());
    form->updatePassword(password);
    form->updateConfirmPassword(confirmPassword);
    // This controller counts as the page: once it is destroyed, the answer is dropped.
    co_await form->submit(QPointer<QObject>(this));
}

} // namespace vesk

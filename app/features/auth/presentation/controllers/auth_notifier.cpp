/*
 * Runs the sign-in, forgot-password and reset-password forms with one notifier class whose state
 * holds one form type at a time. Update methods store typed text; a submit method takes a snapshot
 * of the form, validates it, shows loading, awaits the service and then sets the outcome. Failures
 * become a text to show and an optional text for the form's state, chosen by exception type. After
 * each wait in a submission the notifier is checked before the state is touched, and the page
 * before anything is shown or opened.
 */
#include "features/auth/presentation/controllers/auth_notifier.h"

#include "core/network/network_error_l10n.h"
#include "core/network/network_exceptions.h"
#include "core/network/transport/http_client_error.h"
#include "core/storage/ov_secure_storage.h"
#include "features/auth/services/auth_service.h"
#include "features/auth/services/auth_session_navigation.h"
#include "shared/widgets/vk_snack_bar.h"

#include <QDebug>

namespace vesk {

namespace {

// QT_TRID_NOOP marks the id for Qt's translation tools and returns it unchanged; no text is looked
// up at this point.
const char *const loginFailedId = QT_TRID_NOOP("authLoginFailed");
const char *const networkErrorId = QT_TRID_NOOP("authNetworkError");

TextKey key(const char *textId)
{
    return TextKey(QString::fromLatin1(textId));
}

// A client error stands for the typed exception it carries, when it carries one.
std::exception_ptr unwrapped(const std::exception_ptr &failure)
{
    // An exception_ptr cannot be inspected directly, so it is rethrown to find its type. Other
    // types, and a client error with nothing inside, fall through and return the original pointer.
    try {
        std::rethrow_exception(failure);
    } catch (const HttpClientError &error) {
        if (error.innerError())
            return error.innerError();
    } catch (...) {
    }
    return failure;
}

// A network failure's own words, else the network text.
TextKey ownMessageOrNetworkText(const NetworkException &error)
{
    return error.message().isEmpty() ? key(networkErrorId) : TextKey::plain(error.message());
}

// The failure's own words, for the form's state only (never shown).
TextKey ownWords(const std::exception_ptr &failure)
{
    QString text;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        text = QString::fromUtf8(error.what());
    } catch (...) {
    }
    // "Exception: no session" is kept as "no session". Something that is not a std::exception
    // leaves the text empty.
    const QString prefix = QStringLiteral("Exception: ");
    if (text.startsWith(prefix))
        text = text.mid(prefix.size());
    return TextKey::plain(text);
}

// The rows shared by the password forms; `otherwise` is the text of "anything else".
AuthFailureText passwordFormFailureText(const std::exception_ptr &failure, const char *otherwise)
{
    // Handlers are tried from top to bottom, so NetworkException stays behind the narrower types;
    // moved up, it would take those that derive from it and their own texts would be lost.
    try {
        std::rethrow_exception(unwrapped(failure));
    } catch (const RateLimitException &) {
        return {key(QT_TRID_NOOP("networkErrorRateLimit")), std::nullopt};
    } catch (const AuthException &error) {
        const TextKey text = authExceptionToL10n(error, key(loginFailedId));
        return {text, text};
    } catch (const NetworkException &error) {
        // The second value is empty here, so the text is shown but not stored in the form. The
        // sign-in mapping stores it in the same case.
        return {ownMessageOrNetworkText(error), std::nullopt};
    } catch (...) {
    }
    return {key(otherwise), std::nullopt};
}

bool mounted(const QPointer<QObject> &page)
{
    return !page.isNull();
}

} // namespace

AuthFailureText loginFailureText(const std::exception_ptr &failure)
{
    const std::exception_ptr error = unwrapped(failure);
    // Same rule of order as in passwordFormFailureText, with more cases: the broad
    // NetworkException comes last among the named types. Cases that return std::nullopt show a
    // text without storing one in the form.
    try {
        std::rethrow_exception(error);
    } catch (const RateLimitException &) {
        const TextKey text = key(QT_TRID_NOOP("authLoginRateLimited"));
        return {text, text};
    } catch (const CredentialStoreTimeoutError &) {
        const TextKey text = key(QT_TRID_NOOP("credentialStoreTimeout"));
        return {text, text};
    } catch (const ServerUnavailableException &) {
        return {key(QT_TRID_NOOP("authServerConnectionError")), std::nullopt};
    } catch (const ServerException &) {
        return {key(QT_TRID_NOOP("authServerConnectionError")), std::nullopt};
    } catch (const NoInternetException &) {
        return {key(networkErrorId), std::nullopt};
    } catch (const TimeoutException &) {
        return {key(networkErrorId), std::nullopt};
    } catch (const NotFoundException &) {
        return {key(loginFailedId), std::nullopt};
    } catch (const ValidationException &validation) {
        const TextKey text = networkErrorToL10n(validation);
        return {text, text};
    } catch (const AuthException &auth) {
        const TextKey text = authExceptionToL10n(auth, key(loginFailedId));
        return {text, text};
    } catch (const NetworkException &network) {
        const TextKey text = ownMessageOrNetworkText(network);
        return {text, text};
    } catch (...) {
    }
    // Anything unrecognised shows the general sign-in text, while the form stores the failure's
    // own words taken from the unwrapped error.
    return {key(loginFailedId), ownWords(error)};
}

// Differs from the reset form in the last resort alone: a plain std::runtime_error gives
// "authLoginFailed" here and "authPasswordResetFailed" there.
AuthFailureText forgotPasswordFailureText(const std::exception_ptr &failure)
{
    return passwordFormFailureText(failure, loginFailedId);
}

AuthFailureText resetPasswordFailureText(const std::exception_ptr &failure)
{
    return passwordFormFailureText(failure, QT_TRID_NOOP("authPasswordResetFailed"));
}

AuthNotifier::AuthNotifier(std::shared_ptr<AuthService> service, AuthFormState initial)
    : Notifier<AuthFormState>(std::move(initial))
    , m_service(std::move(service))
{
}

// Replaces the state with a copy that differs in one field. When the notifier holds another form
// type, formAs gives null and the call does nothing; the other update methods work the same way.
void AuthNotifier::updateIdentifier(const QString &identifier)
{
    if (const auto *form = formAs<LoginState>()) {
        LoginState next = *form;
        next.identifier = identifier;
        setState(next);
    }
}

void AuthNotifier::updatePasswordField(const QString &password)
{
    if (const auto *form = formAs<LoginState>()) {
        LoginState next = *form;
        next.password = password;
        setState(next);
    }
}

// Returns true when the service signed in and this notifier still exists, even if the page has
// closed by then. A refused form, a failed request and a notifier dropped during the wait all give
// false.
QCoro::Task<bool> AuthNotifier::submitLogin(QPointer<QObject> page)
{
    const auto *form = formAs<LoginState>();
    if (!form)
        co_return false;
    // Copied before setState replaces the state it was read from. The later outcomes are built
    // from this snapshot.
    const LoginState before = *form;
    LoginState loading = before;
    loading.isLoading = true;
    loading.errorMessage.reset();
    setState(loading);

    // " ann " is sent as "ann", while the form keeps the text as typed. The password is not
    // trimmed, so one made of spaces passes the check.
    const QString identifier = before.identifier.trimmed();
    if (identifier.isEmpty() || before.password.isEmpty()) {
        LoginState refused = before;
        refused.isLoading = false;
        refused.errorMessage = key(QT_TRID_NOOP("validationRequired"));
        setState(refused);
        co_return false;
    }

    // The session may end (and drop this form) while the request runs.
    const QPointer<AuthNotifier> self(this);
    // The failure is stored instead of handled in the catch block, so that success and failure
    // both pass the check of self first.
    std::exception_ptr failure;
    try {
        co_await m_service->login(identifier, before.password);
    } catch (...) {
        failure = std::current_exception();
    }
    // A null self means this object is destroyed: neither state nor m_service may be touched, and
    // the coroutine can just end.
    if (!self)
        co_return false;
    if (!failure) {
        // Clears the typed identifier and password before navigating, and does so even when the
        // page is gone.
        reset();
        if (mounted(page))
            AuthSessionNavigation::goPostAuthDestination(page);
        co_return true;
    }

    const AuthFailureText text = loginFailureText(failure);
    // Starts from the snapshot, so the typed values stay for another try. When the failure has no
    // text for the form, the errorMessage it had before this submission is kept.
    LoginState failed = before;
    failed.isLoading = false;
    if (text.errorMessage)
        failed.errorMessage = text.errorMessage;
    setState(failed);
    if (mounted(page))
        VkSnackBar::showError(text.shown);
    co_return false;
}

void AuthNotifier::updateForgotPasswordIdentifier(const QString &identifier)
{
    if (const auto *form = formAs<ForgotPasswordState>()) {
        ForgotPasswordState next = *form;
        next.identifier = identifier;
        setState(next);
    }
}

// Follows the same steps as submitLogin, but success keeps the form and sets isEmailSent instead
// of resetting and navigating.
QCoro::Task<bool> AuthNotifier::submitForgotPassword(QPointer<QObject> page)
{
    const auto *form = formAs<ForgotPasswordState>();
    if (!form)
        co_return false;
    const ForgotPasswordState before = *form;
    ForgotPasswordState loading = before;
    loading.isLoading = true;
    loading.errorMessage.reset();
    setState(loading);

    const QString identifier = before.identifier.trimmed();
    // An identifier of blanks alone is empty after trimming and is refused without a request.
    if (identifier.isEmpty()) {
        ForgotPasswordState refused = before;
        refused.isLoading = false;
        refused.errorMessage = key(QT_TRID_NOOP("validationRequired"));
        setState(refused);
        co_return false;
    }

    // The session may end (and drop this form) while the request runs.
    const QPointer<AuthNotifier> self(this);
    std::exception_ptr failure;
    try {
        co_await m_service->requestPasswordReset(identifier);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return false;
    if (!failure) {
        // The identifier survives in the state because the copy is taken from the snapshot.
        ForgotPasswordState sent = before;
        sent.isLoading = false;
        sent.isEmailSent = true;
        setState(sent);
        if (mounted(page))
            VkSnackBar::showSuccess(key(QT_TRID_NOOP("authResetEmailSent")));
        co_return true;
    }

    const AuthFailureText text = forgotPasswordFailureText(failure);
    ForgotPasswordState failed = before;
    failed.isLoading = false;
    if (text.errorMessage)
        failed.errorMessage = text.errorMessage;
    setState(failed);
    if (mounted(page))
        VkSnackBar::showError(text.shown);
    co_return false;
}

void AuthNotifier::updateResetCode(const QString &code)
{
    if (const auto *form = formAs<ResetPasswordState>()) {
        ResetPasswordState next = *form;
        next.token = code;
        setState(next);
    }
}

void AuthNotifier::updateNewPassword(const QString &password)
{
    if (const auto *form = formAs<ResetPasswordState>()) {
        ResetPasswordState next = *form;
        next.newPassword = password;
        setState(next);
    }
}

void AuthNotifier::updateConfirmPassword(const QString &password)
{
    if (const auto *form = formAs<ResetPasswordState>()) {
        ResetPasswordState next = *form;
        next.confirmPassword = password;
        setState(next);
    }
}

// Unlike the other two submissions, a refusal here leaves the state as it was and is shown on the
// page, so loading starts after the checks have passed.
QCoro::Task<bool> AuthNotifier::submitResetPassword(QPointer<QObject> page)
{
    const auto *form = formAs<ResetPasswordState>();
    if (!form)
        co_return false;
    const ResetPasswordState before = *form;
    // Checked in this order, before anything is sent or the form changes.
    const char *refusal = nullptr;
    // The first failing check wins: with no code and two different passwords, just
    // "authResetCodeRequired" is shown. The code is neither trimmed here nor before sending.
    if (before.token.isEmpty())
        refusal = QT_TRID_NOOP("authResetCodeRequired");
    else if (before.newPassword.isEmpty())
        refusal = QT_TRID_NOOP("validationPasswordRequired");
    else if (before.confirmPassword != before.newPassword)
        refusal = QT_TRID_NOOP("validationPasswordsDoNotMatch");
    if (refusal) {
        if (mounted(page))
            VkSnackBar::showError(key(refusal));
        co_return false;
    }

    ResetPasswordState loading = before;
    loading.isLoading = true;
    loading.errorMessage.reset();
    setState(loading);

    // The session may end (and drop this form) while the request runs.
    const QPointer<AuthNotifier> self(this);
    std::exception_ptr failure;
    try {
        co_await m_service->resetPassword(before.token, before.newPassword);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return false;
    if (!failure) {
        // Removes the code and both passwords from the state first. The result is true even
        // without a page; then the message and the navigation are skipped.
        reset();
        if (!mounted(page))
            co_return true;
        VkSnackBar::showSuccess(key(QT_TRID_NOOP("authPasswordResetSuccess")));
        AuthSessionNavigation::goPostAuthDestination(page);
        co_return true;
    }

    const AuthFailureText text = resetPasswordFailureText(failure);
    ResetPasswordState failed = before;
    failed.isLoading = false;
    if (text.errorMessage)
        failed.errorMessage = text.errorMessage;
    setState(failed);
    if (mounted(page))
        VkSnackBar::showError(text.shown);
    co_return false;
}

void AuthNotifier::reset()
{
    // The visited form serves for its type alone: std::decay_t strips const and the reference, and
    // a default value of that type is set. A ResetPasswordState thus stays a ResetPasswordState,
    // and the update methods keep working afterwards.
    std::visit([this](const auto &form) { setState(std::decay_t<decltype(form)>{}); }, state());
}

// A failed sign-out is written to the log and not passed on, so a caller awaiting this cannot tell
// it from a successful one. The form's state is not changed here.
QCoro::Task<void> AuthNotifier::logout()
{
    try {
        co_await m_service->logout();
    } catch (const std::exception &error) {
        qWarning().noquote() << "Sign-out failed:" << error.what();
    } catch (...) {
        qWarning().noquote() << "Sign-out failed for an unknown reason";
    }
}

} // namespace vesk

#pragma once

#include "core/localization/text_key.h"
#include "core/providers/notifier.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <memory>
#include <optional>
#include <variant>

namespace vesk {

class AuthService;

// The sign-in form. `errorMessage` keeps the text of the last failure that had one; the page
// does not show it (the snack bar does).
struct LoginState {
    bool isLoading = false;
    QString identifier;
    QString password;
    std::optional<TextKey> errorMessage;

    bool operator==(const LoginState &) const = default;
};

// The forgotten-password form; `isEmailSent` turns true after a code was requested.
struct ForgotPasswordState {
    bool isLoading = false;
    bool isEmailSent = false;
    QString identifier;
    std::optional<TextKey> errorMessage;

    bool operator==(const ForgotPasswordState &) const = default;
};

// The reset-password form: the code from the e-mail and the new password twice.
struct ResetPasswordState {
    bool isLoading = false;
    QString token;
    QString newPassword;
    QString confirmPassword;
    std::optional<TextKey> errorMessage;

    bool operator==(const ResetPasswordState &) const = default;
};

using AuthFormState = std::variant<LoginState, ForgotPasswordState, ResetPasswordState>;

// One controller class for the three password forms, each provider with its own instance. An
// operation meant for another form's state does nothing (and gives false), so the sign-in calls
// of a forgotten-password controller are inert.
//
// `page` is the page that submitted: once it is gone (the learner left), a result is no longer
// shown and no navigation follows, but the request still completes.
class AuthNotifier : public Notifier<AuthFormState> {
    Q_OBJECT
public:
    AuthNotifier(std::shared_ptr<AuthService> service, AuthFormState initial);

    void updateIdentifier(const QString &identifier);
    void updatePasswordField(const QString &password);
    // True once the learner is signed in. Only the identifier is trimmed: a password goes as typed.
    [[nodiscard]] QCoro::Task<bool> submitLogin(QPointer<QObject> page);

    void updateForgotPasswordIdentifier(const QString &identifier);
    // True once the code is on its way.
    [[nodiscard]] QCoro::Task<bool> submitForgotPassword(QPointer<QObject> page);

    void updateResetCode(const QString &code);
    void updateNewPassword(const QString &password);
    void updateConfirmPassword(const QString &password);
    // True once the password was reset and the learner signed in with it.
    [[nodiscard]] QCoro::Task<bool> submitResetPassword(QPointer<QObject> page);

    // Back to the empty form of the current kind.
    void reset();
    // Signs out through the service; never fails. Callers navigate afterwards.
    [[nodiscard]] QCoro::Task<void> logout();

private:
    template <typename S> [[nodiscard]] const S *formAs() const { return std::get_if<S>(&state()); }

    std::shared_ptr<AuthService> m_service;
};

// What a failed request shows and keeps: the snack bar's text, and the form's `errorMessage`
// afterwards (none: keep the one before the request).
struct AuthFailureText {
    TextKey shown;
    std::optional<TextKey> errorMessage;
};

// The failure tables of the three forms (a client error is read through the typed exception it
// carries).
[[nodiscard]] AuthFailureText loginFailureText(const std::exception_ptr &failure);
[[nodiscard]] AuthFailureText forgotPasswordFailureText(const std::exception_ptr &failure);
[[nodiscard]] AuthFailureText resetPasswordFailureText(const std::exception_ptr &failure);

} // namespace vesk

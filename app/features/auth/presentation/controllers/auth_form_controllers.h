#pragma once

#include "core/providers/providers.h"
#include "features/auth/presentation/controllers/auth_notifier.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vesk {

// The pages' handles on their form providers. A controller is the page's context: it lives and
// dies with its page, so a request that ends after the learner left shows nothing and navigates
// nowhere. `submitted` reports each submission's result (true: signed in, or the code was sent).
class AuthFormController : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
public:
    AuthFormController(const NotifierProvider<AuthNotifier> &provider, QObject *parent);

    [[nodiscard]] bool isLoading() const;

Q_SIGNALS:
    void stateChanged();
    void submitted(bool succeeded);

protected:
    [[nodiscard]] AuthNotifier *form() const { return m_form.notifier(); }

private:
    NotifierHandle<AuthNotifier> m_form;
};

class LoginController : public vesk::AuthFormController {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit LoginController(QObject *parent = nullptr);

    // The fields as typed. After a sign-in: "session_start", then the tour unless it already ran.
    Q_INVOKABLE void submit(const QString &identifier, const QString &password);
    // Every visit of the registration page starts from an empty form.
    Q_INVOKABLE static void prepareRegistration();

private:
    QCoro::Task<void> run(QString identifier, QString password);
};

class ForgotPasswordController : public vesk::AuthFormController {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ForgotPasswordController(QObject *parent = nullptr);

    Q_INVOKABLE void submit(const QString &identifier);

private:
    QCoro::Task<void> run(QString identifier);
};

class ResetPasswordController : public vesk::AuthFormController {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ResetPasswordController(QObject *parent = nullptr);

    Q_INVOKABLE void submit(const QString &code, const QString &newPassword, const QString &confirmPassword);

private:
    QCoro::Task<void> run(QString code, QString newPassword, QString confirmPassword);
};

} // namespace vesk

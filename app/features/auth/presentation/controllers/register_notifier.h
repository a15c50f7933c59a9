#pragma once

#include "core/localization/text_key.h"
#include "core/providers/notifier.h"
#include "core/providers/providers.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace vesk {

class AuthService;

// The registration form. Names, e-mail and phone arrive trimmed from the page; the passwords as
// typed. `errorMessage` keeps a refusal's text (the page does not show it).
struct RegisterState {
    bool isLoading = false;
    QString firstName;
    QString lastName;
    QString email;
    QString phone;
    QString password;
    QString confirmPassword;
    QString level = QStringLiteral("B1");
    bool emailSent = false;
    std::optional<TextKey> errorMessage;

    bool operator==(const RegisterState &) const = default;
};

// Creates the account; the learner confirms it later through the mailed link, so nobody is
// signed in here.
class RegisterNotifier : public Notifier<RegisterState> {
    Q_OBJECT
public:
    explicit RegisterNotifier(std::shared_ptr<AuthService> service);

    void updateFirstName(const QString &value);
    void updateLastName(const QString &value);
    void updateEmail(const QString &value);
    void updatePhone(const QString &value);
    void updatePassword(const QString &value);
    void updateConfirmPassword(const QString &value);

    // Once `page` is gone the answer changes nothing and shows nothing.
    [[nodiscard]] QCoro::Task<void> submit(QPointer<QObject> page);

private:
    std::shared_ptr<AuthService> m_service;
};

// Lives until the sign-in page opens registration again (or the session ends).
extern const NotifierProvider<RegisterNotifier> registerStateProvider;

// The registration page's handle on registerStateProvider.
class RegisterController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool emailSent READ emailSent NOTIFY stateChanged)
public:
    explicit RegisterController(QObject *parent = nullptr);

    [[nodiscard]] bool isLoading() const { return m_form.state().isLoading; }
    [[nodiscard]] bool emailSent() const { return m_form.state().emailSent; }

    // The fields as typed: names, e-mail and phone are trimmed here, the passwords never.
    Q_INVOKABLE void submit(const QString &firstName, const QString &lastName, const QString &email,
        const QString &phone, const QString &password, const QString &confirmPassword);

Q_SIGNALS:
    void stateChanged();

private:
    QCoro::Task<void> run(
        QString firstName, QString lastName, QString email, QString phone, QString password, QString confirmPassword);

    NotifierHandle<RegisterNotifier> m_form;
};

} // namespace vesk

#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

namespace vesk {

// The backend's account calls ("/api/auth/..."). Each fails with the HTTP client's error, which
// carries the typed network exception; the auth payloads come back as they were answered (an
// empty answer as an empty object). Arguments are sent exactly as given.
class AuthRepository {
public:
    virtual ~AuthRepository() = default;

    [[nodiscard]] virtual QCoro::Task<QJsonObject> login(QString email, QString password, QString deviceId) = 0;
    // The level is always "B1"; no phone number is ever sent.
    [[nodiscard]] virtual QCoro::Task<void> registerAccount(
        QString firstName, QString lastName, QString email, QString password)
        = 0;
    [[nodiscard]] virtual QCoro::Task<QJsonObject> verifyEmail(QString token, QString deviceId) = 0;
    [[nodiscard]] virtual QCoro::Task<void> requestPasswordReset(QString email) = 0;
    [[nodiscard]] virtual QCoro::Task<QJsonObject> resetPassword(QString token, QString newPassword, QString deviceId)
        = 0;
    // With the bearer.
    [[nodiscard]] virtual QCoro::Task<QJsonObject> changePassword(QString currentPassword, QString newPassword) = 0;
    // With the bearer.
    [[nodiscard]] virtual QCoro::Task<QJsonObject> updateProfile(QString firstName, QString lastName) = 0;
    [[nodiscard]] virtual QCoro::Task<void> logout(QString refreshToken) = 0;
};

} // namespace vesk

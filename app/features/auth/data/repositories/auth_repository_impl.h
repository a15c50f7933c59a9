#pragma once

#include "features/auth/domain/repositories/auth_repository.h"

namespace vesk {

class HttpClient;
struct HttpResponse;

// The account calls over the shared API client. The calls made before a session exists (all but
// the password change and the profile update) go without a bearer and never start a token
// refresh. Bodies keep their members in the backend's documented order.
class AuthRepositoryImpl final : public AuthRepository {
public:
    // `client` must outlive the calls.
    explicit AuthRepositoryImpl(HttpClient &client);

    [[nodiscard]] QCoro::Task<QJsonObject> login(QString email, QString password, QString deviceId) override;
    [[nodiscard]] QCoro::Task<void> registerAccount(
        QString firstName, QString lastName, QString email, QString password) override;
    [[nodiscard]] QCoro::Task<QJsonObject> verifyEmail(QString token, QString deviceId) override;
    [[nodiscard]] QCoro::Task<void> requestPasswordReset(QString email) override;
    [[nodiscard]] QCoro::Task<QJsonObject> resetPassword(QString token, QString newPassword, QString deviceId) override;
    [[nodiscard]] QCoro::Task<QJsonObject> changePassword(QString currentPassword, QString newPassword) override;
    [[nodiscard]] QCoro::Task<QJsonObject> updateProfile(QString firstName, QString lastName) override;
    [[nodiscard]] QCoro::Task<void> logout(QString refreshToken) override;

    // The request extras of a call without a session: no bearer, no token refresh.
    [[nodiscard]] static QVariantMap extraUnauthenticated();

private:
    using Fields = QList<std::pair<QString, QString>>;

    // Sends `fields` as one JSON object of texts, in their order.
    [[nodiscard]] QCoro::Task<HttpResponse> send(QByteArray method, QString path, Fields fields, bool authenticated);
    // An auth payload: an empty answer is an empty object; anything but an object is unreadable.
    [[nodiscard]] static QJsonObject payloadOf(const HttpResponse &response);

    HttpClient &m_client;
};

} // namespace vesk

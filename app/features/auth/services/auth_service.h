#pragma once

#include "shared/models/user/user_model.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

#include <exception>
#include <memory>

namespace vesk {

class AuthRepository;
class AppSessionLocalStorage;
class OvSecureStorage;

// The account operations under the sign-in, registration, password and profile screens: adds the
// device id, stores the session the backend answers with, and turns failures into the typed
// exceptions the pages show. Texts are sent as the learner typed them, except where trimmed
// below: passwords never are.
//
// Failures: an AuthException of the backend (or of the client's mapping) is thrown as itself;
// sign-in also passes on the rate limit and every other typed failure the client carried, the
// other operations the client's error unchanged; anything else (an unreadable answer, a
// credential store that fails while saving) becomes an AuthException with the operation's own
// key. The password reset request passes every failure on unchanged.
class AuthService {
public:
    // `storage` must outlive the service.
    AuthService(std::shared_ptr<AuthRepository> repository, OvSecureStorage &storage,
        std::shared_ptr<AppSessionLocalStorage> sessionWipe);

    // Sends both as given (the form trims the e-mail). Once the backend accepted them, the
    // previous account's local data is wiped, then the new session is stored. E-mail
    // verification and password reset enter a session the same way: the same learner's kept
    // unsent answers stay (and are sent), another account's are removed unsent.
    [[nodiscard]] QCoro::Task<UserModel> login(QString email, QString password);
    // Names and e-mail trimmed; the phone number is not sent.
    [[nodiscard]] QCoro::Task<void> registerAccount(
        QString email, QString firstName, QString lastName, QString password, QString phone);
    [[nodiscard]] QCoro::Task<UserModel> verifyEmailWithToken(QString token);
    [[nodiscard]] QCoro::Task<void> requestPasswordReset(QString email);
    [[nodiscard]] QCoro::Task<UserModel> resetPassword(QString token, QString newPassword);
    // An answer without tokens keeps the stored ones: empty tokens would end the session.
    [[nodiscard]] QCoro::Task<UserModel> changePassword(QString currentPassword, QString newPassword);
    // Both names trimmed; an answer without tokens keeps the stored ones.
    [[nodiscard]] QCoro::Task<UserModel> updateProfile(QString firstName, QString lastName);

    // Tells the backend (when a refresh token is stored; any failure ignored), then clears the
    // local session. Never fails.
    [[nodiscard]] QCoro::Task<void> logout();
    // The credential store, then the logout wipe; each step's failure is ignored. Never fails.
    [[nodiscard]] QCoro::Task<void> clearLocalSession();
    // A non-empty access token is stored. The first check also removes what a quit left of a
    // session (OvSecureStorage::settleStoredSession); a store that cannot be read fails it.
    [[nodiscard]] QCoro::Task<bool> isLoggedIn();

private:
    enum class TokensMissing { storeEmpty, keepStored };

    // The wipe at the entry into a session, then the payload stored.
    [[nodiscard]] QCoro::Task<UserModel> enterSession(QJsonObject payload);
    // The account of the session stored before ("" when none, or when it cannot be read).
    [[nodiscard]] QCoro::Task<QString> storedAccountId();
    [[nodiscard]] QCoro::Task<UserModel> persistAuthPayload(QJsonObject payload, TokensMissing missing);

    std::shared_ptr<AuthRepository> m_repository;
    OvSecureStorage &m_storage;
    std::shared_ptr<AppSessionLocalStorage> m_sessionWipe;
};

} // namespace vesk

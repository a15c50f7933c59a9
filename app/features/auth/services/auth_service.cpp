#include "features/auth/services/auth_service.h"

#include "core/network/network_exceptions.h"
#include "core/network/transport/http_client_error.h"
#include "core/session/session_events.h"
#include "core/storage/app_session_local_storage.h"
#include "core/storage/device_id_storage.h"
#include "core/storage/ov_secure_storage.h"
#include "features/auth/data/auth_token_response_mapper.h"
#include "features/auth/domain/repositories/auth_repository.h"

#include <QDebug>

namespace vesk {

namespace {

enum class Carried {
    // Every typed failure the client carried is thrown as itself (sign-in).
    any,
    // Only an AuthException; the client's error is passed on otherwise.
    authOnly,
};

// Throws what the caller of an operation sees for `failure` (see AuthService).
[[noreturn]] void rethrowFailure(std::exception_ptr failure, const char *fallbackKey, Carried carried)
{
    try {
        std::rethrow_exception(failure);
    } catch (const AuthException &) {
        throw;
    } catch (const CredentialStoreTimeoutError &) {
        // The server may well have accepted: the device could not keep the session. Saying the
        // password was wrong would send the learner the wrong way.
        throw;
    } catch (const RateLimitException &) {
        if (carried == Carried::any)
            throw;
    } catch (const HttpClientError &error) {
        if (const auto *auth = error.inner<AuthException>())
            auth->raise();
        if (carried == Carried::any && error.innerError())
            std::rethrow_exception(error.innerError());
        throw;
    } catch (const std::exception &other) {
        qWarning().noquote() << "Account operation failed:" << other.what();
    } catch (...) {
        qWarning().noquote() << "Account operation failed for an unknown reason";
    }
    throw AuthException(QString::fromLatin1(fallbackKey), QString());
}

} // namespace

AuthService::AuthService(std::shared_ptr<AuthRepository> repository, OvSecureStorage &storage,
    std::shared_ptr<AppSessionLocalStorage> sessionWipe)
    : m_repository(std::move(repository))
    , m_storage(storage)
    , m_sessionWipe(std::move(sessionWipe))
{
}

QCoro::Task<UserModel> AuthService::login(QString email, QString password)
{
    std::exception_ptr failure;
    try {
        const QString deviceId = DeviceIdStorage::getOrCreate();
        const QJsonObject payload = co_await m_repository->login(email, password, deviceId);
        co_return co_await enterSession(payload);
    } catch (...) {
        failure = std::current_exception();
    }
    rethrowFailure(failure, QT_TRID_NOOP("authInvalidCredentials"), Carried::any);
}

QCoro::Task<void> AuthService::registerAccount(
    QString email, QString firstName, QString lastName, QString password, QString phone)
{
    // The form may hold a phone number; the backend takes none, so it is never sent.
    (void)phone;
    std::exception_ptr failure;
    try {
        co_await m_repository->registerAccount(firstName.trimmed(), lastName.trimmed(), email.trimmed(), password);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    rethrowFailure(failure, QT_TRID_NOOP("authValidationError"), Carried::authOnly);
}

QCoro::Task<UserModel> AuthService::verifyEmailWithToken(QString token)
{
    std::exception_ptr failure;
    try {
        const QString deviceId = DeviceIdStorage::getOrCreate();
        const QJsonObject payload = co_await m_repository->verifyEmail(token.trimmed(), deviceId);
        co_return co_await enterSession(payload);
    } catch (...) {
        failure = std::current_exception();
    }
    rethrowFailure(failure, QT_TRID_NOOP("authInvalidToken"), Carried::authOnly);
}

QCoro::Task<void> AuthService::requestPasswordReset(QString email)
{
    co_await m_repository->requestPasswordReset(email.trimmed());
}

QCoro::Task<UserModel> AuthService::resetPassword(QString token, QString newPassword)
{
    std::exception_ptr failure;
    try {
        const QString deviceId = DeviceIdStorage::getOrCreate();
        const QJsonObject payload = co_await m_repository->resetPassword(token, newPassword, deviceId);
        co_return co_await enterSession(payload);
    } catch (...) {
        failure = std::current_exception();
    }
    rethrowFailure(failure, QT_TRID_NOOP("authPasswordUpdateFailed"), Carried::authOnly);
}

QCoro::Task<UserModel> AuthService::changePassword(QString currentPassword, QString newPassword)
{
    std::exception_ptr failure;
    try {
        const QJsonObject payload = co_await m_repository->changePassword(currentPassword, newPassword);
        co_return co_await persistAuthPayload(payload, TokensMissing::keepStored);
    } catch (...) {
        failure = std::current_exception();
    }
    rethrowFailure(failure, QT_TRID_NOOP("settingsPasswordChangeFailed"), Carried::authOnly);
}

QCoro::Task<UserModel> AuthService::updateProfile(QString firstName, QString lastName)
{
    std::exception_ptr failure;
    try {
        const QJsonObject payload = co_await m_repository->updateProfile(firstName.trimmed(), lastName.trimmed());
        co_return co_await persistAuthPayload(payload, TokensMissing::keepStored);
    } catch (...) {
        failure = std::current_exception();
    }
    rethrowFailure(failure, QT_TRID_NOOP("settingsProfileSaveFailed"), Carried::authOnly);
}

QCoro::Task<void> AuthService::logout()
{
    // The learner's own sign-out: from here on nothing of the session asks the server again.
    if (const auto events = runningSessionEvents())
        events->beginEnd();
    std::optional<QString> refreshToken;
    try {
        refreshToken = co_await m_storage.getRefreshToken();
    } catch (const std::exception &error) {
        qWarning().noquote() << "Sign-out: the refresh token could not be read:" << error.what();
    }
    if (refreshToken && !refreshToken->isEmpty()) {
        // The backend forgets the session when it can; the device forgets it in any case.
        try {
            co_await m_repository->logout(*refreshToken);
        } catch (const std::exception &error) {
            qInfo().noquote() << "Sign-out not confirmed by the server:" << error.what();
        }
    }
    co_await clearLocalSession();
}

QCoro::Task<void> AuthService::clearLocalSession()
{
    try {
        co_await m_storage.clearUserData();
    } catch (const std::exception &error) {
        qWarning().noquote() << "Sign-out: the credential store was not cleared:" << error.what();
    }
    try {
        co_await m_sessionWipe->clearAll();
    } catch (const std::exception &error) {
        qWarning().noquote() << "Sign-out: the local data wipe failed:" << error.what();
    }
}

QCoro::Task<bool> AuthService::isLoggedIn()
{
    // The first check of a start: what a quit left of a session goes before anything reads it
    // as one.
    co_await m_storage.settleStoredSession();
    const auto token = co_await m_storage.getAuthToken();
    co_return token && !token->isEmpty();
}

QCoro::Task<UserModel> AuthService::enterSession(QJsonObject payload)
{
    // Read before anything is wiped: an answer we cannot store must not cost the data.
    const UserModel user = AuthTokenResponseMapper::userFromAuthPayload(payload);
    // Only now that the backend accepted does the previous account's data go; this learner's own
    // unsent answers stay, and nobody else's are ever sent under this account.
    try {
        co_await m_sessionWipe->clearForSignIn(user.id, [this] { return storedAccountId(); });
    } catch (const std::exception &error) {
        qWarning().noquote() << "The local data wipe at sign-in failed:" << error.what();
    }
    const UserModel stored = co_await persistAuthPayload(payload, TokensMissing::storeEmpty);
    if (const auto events = runningSessionEvents())
        events->beginSession();
    co_return stored;
}

QCoro::Task<QString> AuthService::storedAccountId()
{
    try {
        co_return (co_await m_storage.getUserId()).value_or(QString());
    } catch (const std::exception &error) {
        qWarning().noquote() << "The account of the stored session could not be read:" << error.what();
    }
    co_return QString();
}

QCoro::Task<UserModel> AuthService::persistAuthPayload(QJsonObject payload, TokensMissing missing)
{
    auto accessToken = AuthTokenResponseMapper::accessToken(payload);
    auto refreshToken = AuthTokenResponseMapper::refreshToken(payload);
    const UserModel user = AuthTokenResponseMapper::userFromAuthPayload(payload);
    const QString userData = AuthTokenResponseMapper::userDataJsonFromAuthPayload(payload);
    if (missing == TokensMissing::keepStored) {
        if (!accessToken || accessToken->isEmpty())
            accessToken = co_await m_storage.getAuthToken();
        if (!refreshToken || refreshToken->isEmpty())
            refreshToken = co_await m_storage.getRefreshToken();
    }
    co_await m_storage.saveLoginData(
        accessToken.value_or(QString()), refreshToken.value_or(QString()), userData, user.id, user.role);
    co_return user;
}

} // namespace vesk

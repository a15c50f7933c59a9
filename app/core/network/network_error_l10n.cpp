#include "core/network/network_error_l10n.h"

#include "core/network/network_exceptions.h"
#include "core/network/transport/http_client_error.h"

#include <QCoreApplication>

#include <array>

namespace vesk {

namespace {

// The message keys with texts of their own; each key is also the text's id.
constexpr std::array knownMessageKeys{
    QT_TRID_NOOP("guestWritingQuotaExceeded"),
    QT_TRID_NOOP("writingDailyLimit"),
    QT_TRID_NOOP("writingContentRequired"),
    QT_TRID_NOOP("authInvalidCredentials"),
    QT_TRID_NOOP("authEmailNotVerified"),
    QT_TRID_NOOP("authSessionExpired"),
    QT_TRID_NOOP("authSessionRevoked"),
    QT_TRID_NOOP("authUnauthorized"),
    QT_TRID_NOOP("examDayNoPlaysLeft"),
    QT_TRID_NOOP("listeningAudioTokenExpired"),
    QT_TRID_NOOP("authAccountInactive"),
    QT_TRID_NOOP("authIdentifierNotFound"),
    QT_TRID_NOOP("authUserNotFound"),
    QT_TRID_NOOP("authLoginFailed"),
    QT_TRID_NOOP("authValidationError"),
    QT_TRID_NOOP("validationPasswordMinEight"),
    QT_TRID_NOOP("validationPasswordTooLong"),
    QT_TRID_NOOP("validationPasswordNeedsUppercase"),
    QT_TRID_NOOP("validationPasswordNeedsDigit"),
    QT_TRID_NOOP("validationPasswordNeedsSpecial"),
    QT_TRID_NOOP("authResetAlreadyRequested"),
    QT_TRID_NOOP("authPasswordUpdateFailed"),
    QT_TRID_NOOP("authResetTokenExpired"),
    QT_TRID_NOOP("authNoResetProcess"),
    QT_TRID_NOOP("authSamePassword"),
    QT_TRID_NOOP("authVerificationLinkExpired"),
    QT_TRID_NOOP("authEmailAlreadyVerified"),
    QT_TRID_NOOP("authInvalidResetToken"),
    QT_TRID_NOOP("authTokenRequired"),
    QT_TRID_NOOP("authInvalidToken"),
    QT_TRID_NOOP("authTimeoutError"),
    QT_TRID_NOOP("authServerUnavailableError"),
    QT_TRID_NOOP("authServerError"),
    QT_TRID_NOOP("settingsProfileSaveFailed"),
    QT_TRID_NOOP("settingsPasswordChangeFailed"),
    QT_TRID_NOOP("settingsInvalidCurrentPassword"),
};

QString fallbackOrGeneric(const QString &fallback)
{
    return fallback.isEmpty() ? networkErrorGenericText() : fallback;
}

QString textOf(const NetworkException &error, const QString &fallback)
{
    if (dynamic_cast<const RateLimitException *>(&error))
        return qtTrId("networkErrorRateLimit");
    if (dynamic_cast<const ServerUnavailableException *>(&error))
        return qtTrId("networkErrorServerUnavailable");
    if (dynamic_cast<const NoInternetException *>(&error))
        return qtTrId("networkErrorNoInternet");
    if (dynamic_cast<const TimeoutException *>(&error))
        return qtTrId("networkErrorTimeout");
    if (dynamic_cast<const ServerException *>(&error))
        return qtTrId("networkErrorServer");
    if (dynamic_cast<const NotFoundException *>(&error))
        return qtTrId("networkErrorNotFound");
    if (const auto *auth = dynamic_cast<const AuthException *>(&error))
        return authExceptionToL10n(*auth, fallback);
    if (dynamic_cast<const ValidationException *>(&error))
        return error.message().isEmpty() ? networkErrorGenericText() : error.message();
    return fallbackOrGeneric(fallback);
}

// The error itself, or a client error's typed inner exception.
const NetworkException *networkExceptionOf(const std::exception &error)
{
    if (const auto *client = dynamic_cast<const HttpClientError *>(&error))
        return client->networkException().get();
    return dynamic_cast<const NetworkException *>(&error);
}

} // namespace

QString networkErrorGenericText()
{
    return qtTrId("networkErrorGeneric");
}

std::optional<QString> authMessageKeyToL10n(const QString &messageKey)
{
    for (const char *key : knownMessageKeys) {
        if (messageKey == QLatin1String(key))
            return qtTrId(key);
    }
    return std::nullopt;
}

QString authExceptionToL10n(const AuthException &error, const QString &fallback)
{
    if (const auto &key = error.messageKey(); key && !key->isEmpty()) {
        if (auto known = authMessageKeyToL10n(*key))
            return *known;
    }
    if (!error.message().isEmpty())
        return error.message();
    return fallbackOrGeneric(fallback);
}

QString networkErrorToL10n(const std::exception &error, const QString &fallback)
{
    if (const auto *network = networkExceptionOf(error))
        return textOf(*network, fallback);
    return fallbackOrGeneric(fallback);
}

QString networkErrorToL10n(const std::exception_ptr &error, const QString &fallback)
{
    if (!error)
        return fallbackOrGeneric(fallback);
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &caught) {
        return networkErrorToL10n(caught, fallback);
    } catch (...) {
        return fallbackOrGeneric(fallback);
    }
}

bool isNoInternetError(const std::exception &error)
{
    return dynamic_cast<const NoInternetException *>(networkExceptionOf(error)) != nullptr;
}

} // namespace vesk

#include "core/network/network_exceptions.h"

#include <array>

namespace vesk {

namespace {

// The message keys of AuthException with texts of their own; each key is also the text's id.
constexpr std::array knownAuthMessageKeys{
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

} // namespace

NetworkException::NetworkException(QString message)
    : NetworkException(QString(), {}, std::move(message))
{
}

NetworkException::NetworkException(QString messageKey, QStringList arguments, QString message)
    : AppError(std::move(messageKey), std::move(arguments), std::move(message))
{
    describe(QStringLiteral("NetworkException"));
}

void NetworkException::describe(const QString &typeName)
{
    m_what = (message().isEmpty() ? typeName : typeName + QStringLiteral(": ") + message()).toStdString();
}

std::shared_ptr<const NetworkException> NetworkException::clone() const
{
    return std::make_shared<NetworkException>(*this);
}

AuthException::AuthException(std::optional<QString> messageKey, QString message)
    : NetworkException(messageKey.value_or(QString()), {}, std::move(message))
{
    describe(QStringLiteral("AuthException(%1)")
                 .arg(AppError::messageKey().isEmpty() ? QStringLiteral("no key") : AppError::messageKey()));
}

bool AuthException::isKnownMessageKey(const QString &messageKey)
{
    for (const char *key : knownAuthMessageKeys) {
        if (messageKey == QLatin1String(key))
            return true;
    }
    return false;
}

TextKey AuthException::text() const
{
    // A key we have no text for would show as the bare id: the server's words say more.
    if (isKnownMessageKey(messageKey()))
        return TextKey(messageKey());
    if (!message().isEmpty())
        return TextKey::plain(message());
    return {};
}

std::shared_ptr<const NetworkException> AuthException::clone() const
{
    return std::make_shared<AuthException>(*this);
}

ValidationException::ValidationException(QString message)
    : NetworkException(QString(), {}, std::move(message))
{
    describe(typeName());
}

TextKey ValidationException::text() const
{
    return message().isEmpty() ? TextKey() : TextKey::plain(message());
}

std::shared_ptr<const NetworkException> ValidationException::clone() const
{
    return std::make_shared<ValidationException>(*this);
}

} // namespace vesk

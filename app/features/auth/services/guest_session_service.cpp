#include "features/auth/services/guest_session_service.h"

#include "core/storage/app_session_local_storage.h"
#include "core/storage/ov_secure_storage.h"
#include "features/auth/services/auth_session_navigation.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringDecoder>

#include <cmath>

namespace vesk {

QCoro::Task<void> GuestSessionLifecycle::clearGuestSession()
{
    OvSecureStorage *storage = nullptr;
    try {
        storage = &OvSecureStorage::instance();
    } catch (const std::exception &error) {
        qWarning().noquote() << "Guest session: no credential store:" << error.what();
    }
    if (storage) {
        co_await clearGuestSession(*storage);
        co_return;
    }
    try {
        co_await AppSessionLocalStorage::clearRunningApp();
    } catch (const std::exception &error) {
        qWarning().noquote() << "Guest session: the local data wipe failed:" << error.what();
    }
}

QCoro::Task<void> GuestSessionLifecycle::clearGuestSession(OvSecureStorage &storage)
{
    try {
        co_await storage.clearUserData();
    } catch (const std::exception &error) {
        qWarning().noquote() << "Guest session: the credential store was not cleared:" << error.what();
    }
    try {
        co_await AppSessionLocalStorage::clearRunningApp();
    } catch (const std::exception &error) {
        qWarning().noquote() << "Guest session: the local data wipe failed:" << error.what();
    }
}

QCoro::Task<void> GuestSessionLifecycle::endGuestSession(bool navigate)
{
    co_await clearGuestSession();
    AuthSessionNavigation::handleGuestExpired(navigate);
}

QCoro::Task<void> GuestSessionLifecycle::endGuestSession()
{
    co_await endGuestSession(true);
}

QCoro::Task<bool> GuestSessionLifecycle::endIfGuestAccessTokenExpired()
{
    // Named first: g++ 12 miscompiles a co_await inside the negated condition once the awaited
    // read really waits.
    const bool expired = co_await hasExpiredGuestAccessToken();
    if (!expired)
        co_return false;
    co_await endGuestSession(true);
    co_return true;
}

QCoro::Task<bool> GuestSessionLifecycle::hasExpiredGuestAccessToken()
{
    OvSecureStorage &storage = OvSecureStorage::instance();
    if (!storage.isGuestSession())
        co_return false;
    const auto token = co_await storage.getAuthToken();
    if (token && !token->isEmpty())
        co_return isJwtExpired(*token);
    // A guest flag without a token cannot be used any more.
    co_return true;
}

bool GuestSessionLifecycle::isJwtExpired(const QString &token)
{
    return isJwtExpired(token, QDateTime::currentDateTimeUtc());
}

bool GuestSessionLifecycle::isJwtExpired(const QString &token, const QDateTime &now)
{
    const auto expiry = jwtExpiryAt(token);
    return expiry && now >= *expiry;
}

std::optional<QDateTime> GuestSessionLifecycle::jwtExpiryAt(const QString &token)
{
    const QStringList parts = token.split(QLatin1Char('.'));
    if (parts.size() < 2)
        return std::nullopt;
    QByteArray payload = parts.at(1).toLatin1();
    if (parts.at(1).size() != payload.size())
        return std::nullopt;
    while (payload.size() % 4 != 0)
        payload.append('=');

    const auto decoded = QByteArray::fromBase64Encoding(
        payload, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(decoded.decoded);
    if (utf8.hasError())
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;

    const QJsonValue exp = document.object().value(QStringLiteral("exp"));
    if (!exp.isDouble())
        return std::nullopt;
    const double seconds = std::trunc(exp.toDouble());
    // Beyond any date a clock can show (and beyond what an integer holds): no usable expiry.
    constexpr double limit = 1e14;
    if (!std::isfinite(seconds) || std::abs(seconds) > limit)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(seconds), Qt::UTC);
}

} // namespace vesk

#include "core/network/http_exception_mapper.h"

#include "core/network/nest_api_error.h"
#include "core/network/transport/http_client_error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <utility>

namespace vesk {

namespace {

// A body value of an unexpected kind counts as absent.
std::optional<QString> text(const QJsonValue &value)
{
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

std::optional<QString> text(const QJsonObject &object, const char *key)
{
    return text(object.value(QLatin1String(key)));
}

QString itemText(const QJsonValue &item)
{
    switch (item.type()) {
    case QJsonValue::String:
        return item.toString();
    case QJsonValue::Double:
        return QString::number(item.toDouble());
    case QJsonValue::Bool:
        return item.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(item.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(item.toArray()).toJson(QJsonDocument::Compact));
    default:
        return QStringLiteral("null");
    }
}

// A text as it is; a list as its items joined with ", "; anything else as "".
QString nestMessage(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isArray()) {
        QStringList items;
        for (const auto &item : value.toArray())
            items << itemText(item);
        return items.join(QStringLiteral(", "));
    }
    return {};
}

struct StructuredError {
    QString message;
    std::optional<QString> key;
};

StructuredError parseStructuredError(const QJsonObject &body)
{
    StructuredError result;
    const auto message = body.value(QStringLiteral("message"));
    if (message.isObject()) {
        const auto inner = message.toObject();
        result.message = text(inner, "defaultMessage").value_or(text(inner, "message").value_or(QString()));
        result.key = text(inner, "messageKey");
    } else {
        result.message = nestMessage(message);
    }
    if (!result.key)
        result.key = text(body, "messageKey");
    if (result.message.isEmpty())
        result.message = text(body, "defaultMessage").value_or(text(body, "message").value_or(QString()));
    return result;
}

std::optional<QString> passwordRefusalMessageKey(const QJsonObject &body)
{
    static const std::array<std::pair<QLatin1String, QLatin1String>, 5> codes{{
        {QLatin1String("PASSWORD_TOO_SHORT"), QLatin1String("validationPasswordMinEight")},
        {QLatin1String("PASSWORD_TOO_LONG"), QLatin1String("validationPasswordTooLong")},
        {QLatin1String("PASSWORD_NEEDS_UPPERCASE"), QLatin1String("validationPasswordNeedsUppercase")},
        {QLatin1String("PASSWORD_NEEDS_DIGIT"), QLatin1String("validationPasswordNeedsDigit")},
        {QLatin1String("PASSWORD_NEEDS_SPECIAL"), QLatin1String("validationPasswordNeedsSpecial")},
    }};
    QList<QJsonValue> items;
    for (const char *key : {"error", "message"}) {
        const auto value = body.value(QLatin1String(key));
        if (value.isArray()) {
            for (const auto &item : value.toArray())
                items << item;
        } else {
            items << value;
        }
    }
    for (const auto &item : items) {
        if (!item.isString())
            continue;
        const QString candidate = item.toString();
        for (const auto &[code, key] : codes) {
            if (candidate.contains(code))
                return QString(key);
        }
    }
    return std::nullopt;
}

bool isAuthPath(const QString &path)
{
    return path.contains(QLatin1String("/api/auth/")) || path.contains(QLatin1String("/auth/"));
}

bool isWritingSubmitPath(const QString &path)
{
    return path.contains(QLatin1String("/api/writing/submit"));
}

template <typename E, typename... Args> std::shared_ptr<const NetworkException> make(Args &&...args)
{
    return std::make_shared<E>(std::forward<Args>(args)...);
}

std::shared_ptr<const NetworkException> auth(const QString &key, const QString &message)
{
    return make<AuthException>(std::optional<QString>(key), message);
}

// The rules for a JSON object body; nullptr when none applies.
std::shared_ptr<const NetworkException> mapObjectBody(int status, const QString &path, const QJsonObject &body)
{
    if (isWritingSubmitPath(path)) {
        const auto structured = parseStructuredError(body);
        if (structured.key == QLatin1String("guestWritingQuotaExceeded")
            || structured.key == QLatin1String("writingDailyLimit"))
            return auth(*structured.key, structured.message);
        const auto error = text(body, "error");
        if (error == QLatin1String("GUEST_WRITING_QUOTA_EXCEEDED") || error == QLatin1String("GUEST_WRITING_QUOTA")) {
            return auth(QStringLiteral("guestWritingQuotaExceeded"),
                structured.message.isEmpty() ? nestMessage(body.value(QStringLiteral("message"))) : structured.message);
        }
        const QString lowered = nestMessage(body.value(QStringLiteral("message"))).toLower();
        for (const char *phrase : {"content must not be empty", "content is required", "content should not be empty"}) {
            if (lowered.contains(QLatin1String(phrase))) {
                return auth(QStringLiteral("writingContentRequired"),
                    lowered.isEmpty() ? QStringLiteral("content required") : lowered);
            }
        }
    }

    const auto code = NestApiError::businessCode(body).value_or(QString());
    const QString message = nestMessage(body.value(QStringLiteral("message")));
    if (status == 401 && code == QLatin1String("SESSION_REVOKED"))
        return auth(QStringLiteral("authSessionRevoked"), message);
    if (code.isEmpty())
        return nullptr;

    const auto is = [&code](std::initializer_list<const char *> candidates) {
        for (const char *candidate : candidates) {
            if (code == QLatin1String(candidate))
                return true;
        }
        return false;
    };

    switch (status) {
    case 401:
        if (is({"INVALID_CREDENTIALS"}))
            return auth(QStringLiteral("authInvalidCredentials"), message);
        if (is({"INVALID_CURRENT_PASSWORD"}))
            return auth(QStringLiteral("settingsInvalidCurrentPassword"), message);
        if (is({"INVALID_REFRESH_TOKEN", "INVALID_ACCESS_TOKEN", "INVALID_SESSION"}))
            return auth(QStringLiteral("authSessionExpired"), message);
        if (is({"INVALID_GOOGLE_TOKEN"}))
            return auth(QStringLiteral("authUnauthorized"), message);
        break;
    case 403:
        if (is({"EMAIL_NOT_VERIFIED"}))
            return auth(QStringLiteral("authEmailNotVerified"), message);
        break;
    case 400:
        if (const auto key = passwordRefusalMessageKey(body))
            return auth(*key, message);
        if (is({"VALIDATION_ERROR"}))
            return make<ValidationException>(message);
        if (is({"VERIFICATION_TOKEN_INVALID"}))
            return auth(QStringLiteral("authInvalidToken"), message);
        if (is({"VERIFICATION_TOKEN_EXPIRED"}))
            return auth(QStringLiteral("authVerificationLinkExpired"), message);
        if (is({"RESET_TOKEN_INVALID"}))
            return auth(QStringLiteral("authInvalidResetToken"), message);
        if (is({"RESET_TOKEN_EXPIRED"}))
            return auth(QStringLiteral("authResetTokenExpired"), message);
        if (is({"LINKING_TOKEN_EXPIRED", "LINKING_TOKEN_INVALID"}))
            return auth(QStringLiteral("authInvalidToken"), message);
        if (is({"NO_PLAYS_LEFT"}))
            return auth(QStringLiteral("examDayNoPlaysLeft"), message);
        if (is({"AUDIO_TOKEN_EXPIRED"}))
            return auth(QStringLiteral("listeningAudioTokenExpired"), message);
        if (is({"NO_PROFILE_FIELDS", "PROFILE_UPDATE_FAILED", "EMAIL_NOT_MODIFIABLE"}))
            return auth(QStringLiteral("settingsProfileSaveFailed"), message);
        if (is({"SAME_PASSWORD"}))
            return auth(QStringLiteral("authSamePassword"), message);
        if (is({"PASSWORD_UPDATE_FAILED"}))
            return auth(QStringLiteral("settingsPasswordChangeFailed"), message);
        if (isAuthPath(path))
            return auth(QStringLiteral("authValidationError"), message);
        break;
    case 502:
        if (is({"EMAIL_DELIVERY_FAILED"}))
            return make<ServerException>();
        break;
    default:
        break;
    }
    return nullptr;
}

// The rules by status, for any body.
std::shared_ptr<const NetworkException> mapByStatus(int status, const QString &path, const QJsonValue &body)
{
    const auto object = body.toObject(); // empty for a body that is not an object
    const auto message = object.value(QStringLiteral("message"));
    const auto messageObject = message.toObject();

    switch (status) {
    case 400: {
        // Only the server's own words: an invented one would be shown to the learner as it is,
        // in English. Without any, the page's text stands in. (A body that is not an object
        // reads as an empty one.)
        QString text400;
        std::optional<QString> key;
        if (message.isObject()) {
            text400
                = text(messageObject, "defaultMessage").value_or(text(messageObject, "message").value_or(QString()));
            key = text(messageObject, "messageKey");
        } else if (message.isString()) {
            text400 = message.toString();
        } else if (message.isArray()) {
            text400 = nestMessage(message);
        } else {
            text400 = text(object, "defaultMessage").value_or(text(object, "message").value_or(QString()));
        }
        if (isAuthPath(path))
            return make<AuthException>(key, text400);
        return make<NetworkException>(text400);
    }
    case 401:
        if (message.isObject()) {
            return make<AuthException>(text(messageObject, "messageKey").value_or(QStringLiteral("authUnauthorized")),
                text(messageObject, "defaultMessage").value_or(text(messageObject, "message").value_or(QString())));
        }
        return make<AuthException>(QStringLiteral("authUnauthorized"),
            text(object, "defaultMessage").value_or(text(object, "message").value_or(QString())));
    case 403:
        return make<AuthException>(QStringLiteral("authUnauthorized"), QString());
    case 404:
        if (!isAuthPath(path))
            return make<NotFoundException>();
        return make<AuthException>(text(messageObject, "messageKey").value_or(QStringLiteral("authUserNotFound")),
            text(messageObject, "defaultMessage").value_or(QString()));
    case 422:
        if (message.isObject()) {
            if (auto found = text(messageObject, "defaultMessage"))
                return make<ValidationException>(*found);
            if (auto found = text(messageObject, "message"))
                return make<ValidationException>(*found);
        } else if (message.isString()) {
            return make<ValidationException>(message.toString());
        }
        return make<ValidationException>();
    case 429:
        return make<RateLimitException>();
    default:
        break;
    }
    if (status >= 500)
        return make<ServerException>();
    return make<NetworkException>();
}

std::shared_ptr<const NetworkException> mapFailure(const HttpClientError &error)
{
    switch (error.kind()) {
    case HttpErrorKind::connectionTimeout:
    case HttpErrorKind::sendTimeout:
    case HttpErrorKind::receiveTimeout:
        return make<TimeoutException>();
    case HttpErrorKind::badCertificate:
    case HttpErrorKind::cancel:
        return make<NetworkException>();
    case HttpErrorKind::connectionError: {
        const QString lowered = error.message().toLower();
        for (const char *phrase : {"connection refused", "failed host lookup", "network is unreachable"}) {
            if (lowered.contains(QLatin1String(phrase)))
                return make<ServerUnavailableException>();
        }
        return make<NoInternetException>();
    }
    case HttpErrorKind::unknown: {
        const QString lowered = error.innerText().toLower();
        if (lowered.contains(QLatin1String("connection refused")) || lowered.contains(QLatin1String("socketexception")))
            return make<ServerUnavailableException>();
        return make<NetworkException>();
    }
    case HttpErrorKind::badResponse:
        break;
    }

    const int status = error.response() ? error.response()->statusCode : 0;
    const QString path = error.request().path;
    const QJsonValue body = error.response() ? error.response()->data : QJsonValue();
    if (body.isObject()) {
        if (auto mapped = mapObjectBody(status, path, body.toObject()))
            return mapped;
    }
    return mapByStatus(status, path, body);
}

} // namespace

std::shared_ptr<const NetworkException> mapHttpException(const HttpClientError &error) noexcept
{
    try {
        return mapFailure(error);
    } catch (...) {
        return std::make_shared<NetworkException>();
    }
}

} // namespace vesk

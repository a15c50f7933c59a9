#include "core/network/nest_api_error.h"

#include "core/network/transport/http_client_error.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace vesk {

bool NestApiError::isCode(const QString &text)
{
    static const QRegularExpression codePattern(QStringLiteral("^[A-Z][A-Z0-9_]+$"));
    return codePattern.match(text).hasMatch();
}

std::optional<QString> NestApiError::businessCode(const QJsonValue &body)
{
    if (!body.isObject())
        return std::nullopt;
    const auto object = body.toObject();
    const auto message = object.value(QStringLiteral("message"));
    const auto error = object.value(QStringLiteral("error"));

    if (message.isString() && isCode(message.toString()))
        return message.toString();
    if (message.isArray()) {
        const auto list = message.toArray();
        if (!list.isEmpty() && list.first().isString() && isCode(list.first().toString()))
            return list.first().toString();
    }
    if (error.isString() && isCode(error.toString()))
        return error.toString();
    if (message.isString() && !message.toString().isEmpty())
        return message.toString();
    if (error.isString() && !error.toString().isEmpty())
        return error.toString();
    return std::nullopt;
}

bool NestApiError::isSessionRevoked(const HttpClientError &error)
{
    const auto &response = error.response();
    return response && response->statusCode == 401 && businessCode(response->data) == QStringLiteral("SESSION_REVOKED");
}

} // namespace vesk

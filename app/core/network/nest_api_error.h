#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

namespace vesk {

class HttpClientError;

// Reading the backend's error bodies: {"statusCode", "message", "error", ...} where
// "message" is a text, a list of texts or an object, and a business code such as
// "SESSION_REVOKED" may sit in "message" or "error".
class NestApiError {
public:
    // The business code of an error body, or nullopt. A capitalised code in "message" (or
    // the first item of its list), then in "error", wins; otherwise a non-empty plain text
    // of "message", then of "error", counts as the code.
    [[nodiscard]] static std::optional<QString> businessCode(const QJsonValue &body);
    // True for an answer 401 whose business code is "SESSION_REVOKED".
    [[nodiscard]] static bool isSessionRevoked(const HttpClientError &error);
    // "^[A-Z][A-Z0-9_]+$" over the whole text.
    [[nodiscard]] static bool isCode(const QString &text);
};

} // namespace vesk

#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrlQuery>
#include <QVariantMap>

#include <chrono>
#include <memory>
#include <optional>
#include <variant>

namespace vesk {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// Header lists are matched without regard to case, as HTTP does.
namespace http_headers {
[[nodiscard]] std::optional<QByteArray> find(const HttpHeaders &headers, const QByteArray &name);
// Replaces every entry of `name` with one entry.
void set(HttpHeaders &headers, const QByteArray &name, const QByteArray &value);
void remove(HttpHeaders &headers, const QByteArray &name);
} // namespace http_headers

// Lets a caller abandon a request in flight; the call then fails with the kind "cancel".
// Shared between the caller and the request's options.
class CancelToken : public QObject {
    Q_OBJECT

public:
    void cancel();
    [[nodiscard]] bool isCancelled() const { return m_cancelled; }

Q_SIGNALS:
    void cancelled();

private:
    bool m_cancelled = false;
};

// One request as the interceptors and the transport see it. `extra` holds flags for the
// interceptors; it is never sent.
struct RequestOptions {
    QByteArray method = "GET";
    // Relative to the client's base URL ("/api/..."), or an absolute http(s) URL.
    QString path;
    QUrlQuery query;
    HttpHeaders headers;
    // No body, a JSON value sent as compact JSON, or bytes sent as they are.
    std::variant<std::monostate, QJsonValue, QByteArray> body;
    QVariantMap extra;
    // Unset: the client's own time-outs.
    std::optional<std::chrono::milliseconds> connectTimeout;
    std::optional<std::chrono::milliseconds> sendTimeout;
    std::optional<std::chrono::milliseconds> receiveTimeout;
    // Never follow a redirect to another origin, even a bare GET (API and socket.io requests).
    bool sameOriginRedirectsOnly = false;
    // The most answer bytes taken; a longer answer fails the call (badResponse) once it passes them.
    std::optional<qint64> maxResponseBytes;
    std::shared_ptr<CancelToken> cancelToken;

    [[nodiscard]] bool flag(const QString &name) const { return extra.value(name).toBool(); }
    [[nodiscard]] std::optional<QByteArray> header(const QByteArray &name) const
    {
        return http_headers::find(headers, name);
    }
    void setHeader(const QByteArray &name, const QByteArray &value) { http_headers::set(headers, name, value); }
};

// A server's answer.
struct HttpResponse {
    int statusCode = 0;
    HttpHeaders headers;
    QByteArray body;
    // The body decoded: JSON when the content type says so and it parses, else the text
    // (null for an empty body).
    QJsonValue data;
    RequestOptions request;

    [[nodiscard]] std::optional<QByteArray> header(const QByteArray &name) const
    {
        return http_headers::find(headers, name);
    }
};

} // namespace vesk

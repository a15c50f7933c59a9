#pragma once

#include "core/network/transport/http_interceptor.h"
#include "core/utils/shared_task.h"

#include <QJsonValue>
#include <QString>

#include <memory>
#include <optional>

namespace vesk {

class HttpClient;
class OvSecureStorage;
class SessionEndHandler;

// The API client's first interceptor: adds the bearer and the JSON headers, refuses HTML pages
// served where JSON was expected, and handles expired and revoked sessions. Requests that fail
// together with a refreshable 401 share one token refresh, then each is repeated once with
// the new bearer.
//
// A session ends (credentials cleared, local data wiped, the session-end handler told) when
// the server revokes it, refuses the refresh or answers it without tokens, or answers the
// repeated request with 401 again. A refresh that gets no answer (time-out, lost or refused
// connection) and a repeated request that fails otherwise leave the session alone: the caller
// gets its own error and queued work survives until the connection returns.
class ApiInterceptor final : public HttpInterceptor {
public:
    static inline const QString skipAuthHeaderFlag = QStringLiteral("vesk_skip_auth_header");
    static inline const QString skipTokenRefreshRetryFlag = QStringLiteral("vesk_skip_token_refresh_retry");

    // `client` sends the refresh and the repeats; it must outlive this interceptor's calls.
    ApiInterceptor(HttpClient &client, OvSecureStorage &storage, std::shared_ptr<SessionEndHandler> sessionEnd);

    [[nodiscard]] QCoro::Task<RequestOptions> onRequest(RequestOptions request) override;
    [[nodiscard]] QCoro::Task<HttpResponse> onResponse(HttpResponse response) override;
    [[nodiscard]] QCoro::Task<ErrorOutcome> onError(HttpClientError error) override;

    // No bearer (and no refresh) for flagged requests and the account paths that work without one.
    [[nodiscard]] static bool skipBearer(const RequestOptions &request);
    [[nodiscard]] static bool skipRefreshRetry(const RequestOptions &request);
    [[nodiscard]] static bool shouldTryAccessTokenRefresh(const QJsonValue &body, std::optional<int> status);

    [[nodiscard]] bool isRefreshing() const { return m_refresh.isRunning(); }

private:
    [[nodiscard]] QCoro::Task<void> performTokenRefresh();
    [[nodiscard]] QCoro::Task<void> clearAuthSession();
    // Ends the session after a failed refresh or repeat, unless the failure allows it to stay.
    [[nodiscard]] QCoro::Task<void> endSessionAfter(std::exception_ptr failure, bool repeatFailed);

    HttpClient &m_client;
    OvSecureStorage &m_storage;
    std::shared_ptr<SessionEndHandler> m_sessionEnd;
    SharedTask<void> m_refresh;
};

} // namespace vesk

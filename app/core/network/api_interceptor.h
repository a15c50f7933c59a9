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
class SessionBond;
class SessionEndHandler;

// The API client's first interceptor: adds the bearer and the JSON headers, refuses HTML pages
// served where JSON was expected, and handles expired and revoked sessions.
//
// The bearer goes only to the client's own origin (its base URL's scheme, host and port): an
// absolute URL elsewhere gets none, and a 401 from there never touches the session.
//
// A refreshable 401 repeats the request once. When the request went out with a bearer older
// than the stored one (a refresh finished meanwhile), it is repeated with the stored one;
// otherwise the requests failing together share one token refresh and are then repeated with
// the new bearer.
//
// A session ends (credentials cleared, local data wiped, the session-end handler told) when
// the server revokes it, refuses the refresh or answers it without tokens, or answers the
// repeated request with 401 again; the caller then gets its own 401, marked as the answer that
// ended the session (HttpClientError::endedSession). A refresh that gets no
// answer (time-out, lost or refused connection), that the server cannot take now (5xx, 408,
// 429) or that the credential store does not answer in time leaves the session alone, and so
// does a repeat that fails otherwise: the caller then gets that failure, not the 401 it could
// not cure, so queued work is kept until the connection returns.
//
// A request bound to a session (bindToSession: what a background sender posts for the learner)
// goes out with that session's bearer or not at all: it is refused, unsent, as cancelled when
// no bearer is stored, when the stored session is another account's, or when the session has
// taken a turn since the sender started (its end has begun, or another one's credentials came).
// The repeat after a refresh is checked the same way.
//
// A 401 to a request that left before another session began (a learner signed in while it was on
// its way) speaks of a session that is gone: it is passed on as it is, without a refresh, a repeat
// under the new session's bearer, or an end of the new session.
class ApiInterceptor final : public HttpInterceptor {
public:
    static inline const QString skipAuthHeaderFlag = QStringLiteral("vesk_skip_auth_header");
    static inline const QString skipTokenRefreshRetryFlag = QStringLiteral("vesk_skip_token_refresh_retry");
    static inline const QString sessionBondFlag = QStringLiteral("vesk_session_bond");
    static inline const QString boundAccountFlag = QStringLiteral("vesk_bound_account");
    // Set by the interceptor on every request with a bearer: the session it left in.
    static inline const QString sentInSessionFlag = QStringLiteral("vesk_sent_in_session");

    // Binds `request` to the session of `bond` and, when `accountId` is not empty, to that account.
    static void bindToSession(RequestOptions &request, const SessionBond &bond, const QString &accountId);

    // `client` sends the refresh and the repeats; it must outlive this interceptor's calls.
    ApiInterceptor(HttpClient &client, OvSecureStorage &storage, std::shared_ptr<SessionEndHandler> sessionEnd);

    [[nodiscard]] QCoro::Task<RequestOptions> onRequest(RequestOptions request) override;
    [[nodiscard]] QCoro::Task<HttpResponse> onResponse(HttpResponse response) override;
    [[nodiscard]] QCoro::Task<ErrorOutcome> onError(HttpClientError error) override;

    // No bearer (and no refresh) for flagged requests and the account paths that work without one.
    [[nodiscard]] static bool skipBearer(const RequestOptions &request);
    [[nodiscard]] static bool skipRefreshRetry(const RequestOptions &request);
    [[nodiscard]] static bool shouldTryAccessTokenRefresh(const QJsonValue &body, std::optional<int> status);

    // True when the request goes to the client's API origin.
    [[nodiscard]] bool isApiRequest(const RequestOptions &request) const;

    [[nodiscard]] bool isRefreshing() const { return m_refresh.isRunning(); }

private:
    enum class Failed { refresh, repeat };

    // An API request that is not flagged or an account path without a bearer.
    [[nodiscard]] bool sendsBearer(const RequestOptions &request) const;
    // Throws the cancellation when a bound request may not go with `token` (see above).
    [[nodiscard]] QCoro::Task<void> checkBinding(const RequestOptions &request, const std::optional<QString> &token);
    [[nodiscard]] QCoro::Task<void> performTokenRefresh();
    // Clears the credentials and wipes the account's data, keeping its unsent answers; callers
    // arriving while it runs share it.
    [[nodiscard]] QCoro::Task<void> clearAuthSession();
    [[nodiscard]] QCoro::Task<void> endAuthSession();
    // Ends the session after a failed refresh or repeat, unless the failure allows it to stay.
    // True when the session is over (ended now, or already by the revocation that failed it).
    [[nodiscard]] QCoro::Task<bool> endSessionAfter(std::exception_ptr failure, Failed what);
    // Sends `request` again with `token`, once; the failure when it fails.
    [[nodiscard]] QCoro::Task<HttpResponse> repeat(RequestOptions request, QString token);

    HttpClient &m_client;
    OvSecureStorage &m_storage;
    std::shared_ptr<SessionEndHandler> m_sessionEnd;
    SharedTask<void> m_refresh;
    SharedTask<void> m_endSession;
};

} // namespace vesk

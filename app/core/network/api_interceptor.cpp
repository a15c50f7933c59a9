#include "core/network/api_interceptor.h"

#include "config/env/api_base_url_resolver.h"
#include "core/network/api_endpoints.h"
#include "core/network/nest_api_error.h"
#include "core/network/session_end_handler.h"
#include "core/network/transport/http_client.h"
#include "core/session/session_bond.h"
#include "core/storage/ov_secure_storage.h"

#include <QJsonObject>

namespace vesk {

namespace {

const QString sessionRevokedCode = QStringLiteral("SESSION_REVOKED");
const QString accessTokenField = QStringLiteral("accessToken");
const QString refreshTokenField = QStringLiteral("refreshToken");
const QString noRefreshTokenMessage = QStringLiteral("No refresh token");
const QString invalidRefreshResponseMessage = QStringLiteral("Invalid refresh response");
const QString htmlAnswerMessage = QStringLiteral("L'API a répondu par une page HTML au lieu de JSON : vérifiez que "
                                                 "API_BASE_URL du build pointe vers le backend.");

HttpClientError refreshFailure(const QString &message)
{
    RequestOptions request;
    request.method = "POST";
    request.path = ApiEndpoints::authRefresh;
    return HttpClientError(HttpErrorKind::unknown, request, message);
}

QByteArray bearer(const QString &token)
{
    return "Bearer " + token.toUtf8();
}

// The failure itself when it is a client error, else a client error for `request` around it.
HttpClientError asClientError(const std::exception_ptr &failure, const RequestOptions &request, const QString &message)
{
    try {
        std::rethrow_exception(failure);
    } catch (const HttpClientError &error) {
        return error;
    } catch (...) {
    }
    HttpClientError wrapped(HttpErrorKind::unknown, request, message);
    wrapped.setInnerError(failure);
    return wrapped;
}

// What the caller of a request gets when the refresh it needed failed and the session stays:
// a failure without an answer, the one that says "try later" (a queued answer waits), unless
// the refresh's own answer already says so (no answer; 408, 429 or 5xx), which is passed on.
HttpClientError refreshFailureForCaller(const std::exception_ptr &failure, const RequestOptions &request)
{
    HttpClientError error = asClientError(failure, request, QStringLiteral("The token refresh failed"));
    if (error.isNoAnswer())
        return error;
    if (const auto &response = error.response()) {
        const int status = response->statusCode;
        if (status >= 500 || status == 408 || status == 429)
            return error;
    }
    HttpClientError later(HttpErrorKind::unknown, request,
        QStringLiteral("The token refresh failed and the session stays: %1").arg(error.message()));
    later.setInnerError(error.innerError() ? error.innerError() : failure);
    return later;
}

// The API's own refusal of a refresh: a JSON answer, 401, or carrying a code that refuses the
// refresh token or the session.
bool isRefreshRefusal(const HttpClientError &error)
{
    const auto &response = error.response();
    if (!response || !response->data.isObject())
        return false;
    const auto contentType = response->header("content-type").value_or(QByteArray()).toLower();
    if (!contentType.contains("json"))
        return false;
    if (response->statusCode == 401)
        return true;
    if (response->statusCode < 400 || response->statusCode >= 500)
        return false;
    const auto code = NestApiError::businessCode(response->data);
    return code
        && (*code == QLatin1String("INVALID_REFRESH_TOKEN") || *code == QLatin1String("INVALID_SESSION")
            || *code == sessionRevokedCode);
}

// The refresh found no session to renew (no refresh token stored) or the API's answer held no
// tokens.
bool isSessionGone(const HttpClientError &error)
{
    return !error.response() && error.request().path == ApiEndpoints::authRefresh
        && (error.message() == noRefreshTokenMessage || error.message() == invalidRefreshResponseMessage);
}

// A 401 that a new access token may cure; a revocation is final.
bool needsNewToken(const HttpClientError &error)
{
    const auto &response = error.response();
    return response && ApiInterceptor::shouldTryAccessTokenRefresh(response->data, response->statusCode)
        && !NestApiError::isSessionRevoked(error);
}

} // namespace

ApiInterceptor::ApiInterceptor(
    HttpClient &client, OvSecureStorage &storage, std::shared_ptr<SessionEndHandler> sessionEnd)
    : m_client(client)
    , m_storage(storage)
    , m_sessionEnd(std::move(sessionEnd))
    , m_refresh([this] { return performTokenRefresh(); })
    , m_endSession([this] { return endAuthSession(); })
{
}

bool ApiInterceptor::skipBearer(const RequestOptions &request)
{
    if (request.flag(skipAuthHeaderFlag))
        return true;
    for (const auto *path : {&ApiEndpoints::authLogin, &ApiEndpoints::authRegister, &ApiEndpoints::authVerifyEmail,
             &ApiEndpoints::authForgotPassword, &ApiEndpoints::authResetPassword, &ApiEndpoints::authRefresh,
             &ApiEndpoints::authLogout}) {
        if (request.path == *path)
            return true;
    }
    return false;
}

bool ApiInterceptor::skipRefreshRetry(const RequestOptions &request)
{
    return request.flag(skipTokenRefreshRetryFlag) || skipBearer(request);
}

bool ApiInterceptor::shouldTryAccessTokenRefresh(const QJsonValue &body, std::optional<int> status)
{
    if (status != 401)
        return false;
    const auto code = NestApiError::businessCode(body);
    if (!code)
        return true;
    for (const char *refreshable :
        {"INVALID_ACCESS_TOKEN", "SESSION_REVOKED", "INVALID_REFRESH_TOKEN", "INVALID_SESSION"}) {
        if (*code == QLatin1String(refreshable))
            return true;
    }
    return code->contains(QLatin1String("INVALID_ACCESS_TOKEN"));
}

bool ApiInterceptor::isApiRequest(const RequestOptions &request) const
{
    return isSameOrigin(m_client.resolveUrl(request), QUrl(m_client.options().baseUrl));
}

bool ApiInterceptor::sendsBearer(const RequestOptions &request) const
{
    return !skipBearer(request) && isApiRequest(request);
}

void ApiInterceptor::bindToSession(RequestOptions &request, const SessionBond &bond, const QString &accountId)
{
    request.extra.insert(sessionBondFlag, bond.number());
    if (!accountId.isEmpty())
        request.extra.insert(boundAccountFlag, accountId);
}

QCoro::Task<void> ApiInterceptor::checkBinding(const RequestOptions &request, const std::optional<QString> &token)
{
    if (!request.extra.contains(sessionBondFlag))
        co_return;
    const auto refuse = [&request](const char *why) {
        return HttpClientError(
            HttpErrorKind::cancel, request, QStringLiteral("Not sent: %1").arg(QString::fromLatin1(why)));
    };
    if (!token || token->isEmpty())
        throw refuse("no session is stored for it");
    const QString account = request.extra.value(boundAccountFlag).toString();
    if (!account.isEmpty()) {
        std::optional<QString> stored;
        try {
            stored = co_await m_storage.getUserId();
        } catch (...) {
            throw refuse("the account of the stored session could not be read");
        }
        if (stored.value_or(QString()) != account)
            throw refuse("the stored session is another account's");
    }
    // Last, after every wait: nothing suspends between here and the request leaving.
    if (!SessionBond::fromNumber(request.extra.value(sessionBondFlag).toLongLong()).holds())
        throw refuse("the session it was sent for has ended or is ending");
}

QCoro::Task<RequestOptions> ApiInterceptor::onRequest(RequestOptions request)
{
    if (sendsBearer(request)) {
        const auto token = co_await m_storage.getAuthToken();
        if (token && !token->isEmpty())
            request.setHeader("Authorization", bearer(*token));
        co_await checkBinding(request, token);
        // A repeat keeps the session its first sending left in.
        if (!request.extra.contains(sentInSessionFlag))
            request.extra.insert(sentInSessionFlag, SessionBond::current().number());
    }
    request.setHeader("Content-Type", "application/json");
    request.setHeader("Accept", "application/json");
    // An API request stays at the API: whatever it carries is meant for no one else.
    if (isApiRequest(request) && m_client.resolveUrl(request).path().contains(QLatin1String("/api/")))
        request.sameOriginRedirectsOnly = true;
    co_return request;
}

QCoro::Task<HttpResponse> ApiInterceptor::onResponse(HttpResponse response)
{
    const auto contentType = response.header("content-type").value_or(QByteArray());
    if (isHtmlApiResponse(response.request.path, QString::fromLatin1(contentType))) {
        // Thrown, not passed on: the caller gets this error as it is, untyped.
        auto request = response.request;
        throw HttpClientError(HttpErrorKind::badResponse, std::move(request), htmlAnswerMessage, std::move(response));
    }
    co_return response;
}

QCoro::Task<ErrorOutcome> ApiInterceptor::onError(HttpClientError error)
{
    const RequestOptions request = error.request();
    const std::optional<int> status
        = error.response() ? std::optional<int>(error.response()->statusCode) : std::nullopt;
    const QJsonValue body = error.response() ? error.response()->data : QJsonValue();
    const auto code = NestApiError::businessCode(body);
    // Only an answer to our own bearer says anything about the session.
    const bool bearerRequest = sendsBearer(request);

    // A guest flag can only be left by an earlier installation: clear it on its first 401.
    if (m_storage.isGuestSession()) {
        if (status == 401 && bearerRequest) {
            m_sessionEnd->sessionEnding();
            co_await m_sessionEnd->clearGuestSession();
            m_sessionEnd->guestExpired();
        }
        co_return ErrorOutcome::next(std::move(error));
    }

    // Sent in a session that another one has followed since: its 401 is no verdict on the session
    // stored now, and nothing of it may go again under that session's bearer.
    if (status == 401 && bearerRequest && request.extra.contains(sentInSessionFlag)
        && SessionBond::fromNumber(request.extra.value(sentInSessionFlag).toLongLong()).anotherSessionSince())
        co_return ErrorOutcome::next(std::move(error));

    if (status == 401 && code == sessionRevokedCode && bearerRequest) {
        co_await clearAuthSession();
        m_sessionEnd->sessionRevoked();
        error.markEndedSession();
        co_return ErrorOutcome::next(std::move(error));
    }

    if (!bearerRequest || !shouldTryAccessTokenRefresh(body, status) || skipRefreshRetry(request))
        co_return ErrorOutcome::next(std::move(error));

    // Signed out (no bearer went out and no refresh token is stored): the refusal speaks of no
    // session, so it must neither wipe the device again nor send the learner back to "/".
    if (!request.header("Authorization")) {
        std::optional<QString> refreshToken;
        try {
            refreshToken = co_await m_storage.getRefreshToken();
        } catch (...) {
            co_return ErrorOutcome::next(std::move(error));
        }
        if (!refreshToken || refreshToken->isEmpty())
            co_return ErrorOutcome::next(std::move(error));
    }

    // A request that went out before the last refresh finished needs no new token, only the
    // stored one: spread 401s of one expiry then cost one refresh. While a refresh runs, join it.
    if (!m_refresh.isRunning()) {
        std::optional<QString> stored;
        try {
            stored = co_await m_storage.getAuthToken();
        } catch (...) {
            co_return ErrorOutcome::next(asClientError(
                std::current_exception(), request, QStringLiteral("The credential store could not be read")));
        }
        if (stored && !stored->isEmpty() && request.header("Authorization") != bearer(*stored)) {
            std::exception_ptr failed;
            try {
                co_return ErrorOutcome::resolve(co_await repeat(request, *stored));
            } catch (...) {
                failed = std::current_exception();
            }
            const auto failure = asClientError(failed, request, QStringLiteral("The repeated request failed"));
            // Refused in turn: that token has expired too, and a refresh may still cure it.
            if (!needsNewToken(failure)) {
                if (co_await endSessionAfter(failed, Failed::repeat)) {
                    error.markEndedSession();
                    co_return ErrorOutcome::next(std::move(error));
                }
                co_return ErrorOutcome::next(failure);
            }
        }
    }

    std::exception_ptr refreshFailed;
    try {
        co_await m_refresh.run();
    } catch (...) {
        refreshFailed = std::current_exception();
    }
    if (refreshFailed) {
        if (co_await endSessionAfter(refreshFailed, Failed::refresh)) {
            error.markEndedSession();
            co_return ErrorOutcome::next(std::move(error));
        }
        // The session stays: the caller learns why the refresh failed, not the 401 it could not cure.
        co_return ErrorOutcome::next(refreshFailureForCaller(refreshFailed, request));
    }

    std::optional<QString> token;
    try {
        token = co_await m_storage.getAuthToken();
    } catch (...) {
        // The store could not be read: no repeat, and no reason to end the session.
        co_return ErrorOutcome::next(
            asClientError(std::current_exception(), request, QStringLiteral("The credential store could not be read")));
    }
    if (!token || token->isEmpty()) {
        co_await clearAuthSession();
        m_sessionEnd->sessionEnded();
        error.markEndedSession();
        co_return ErrorOutcome::next(std::move(error));
    }

    std::exception_ptr repeatFailed;
    try {
        co_return ErrorOutcome::resolve(co_await repeat(request, *token));
    } catch (...) {
        repeatFailed = std::current_exception();
    }
    if (co_await endSessionAfter(repeatFailed, Failed::repeat)) {
        error.markEndedSession();
        co_return ErrorOutcome::next(std::move(error));
    }
    co_return ErrorOutcome::next(asClientError(repeatFailed, request, QStringLiteral("The repeated request failed")));
}

QCoro::Task<HttpResponse> ApiInterceptor::repeat(RequestOptions request, QString token)
{
    request.setHeader("Authorization", bearer(token));
    request.extra.insert(skipTokenRefreshRetryFlag, true);
    co_return co_await m_client.fetch(std::move(request));
}

QCoro::Task<bool> ApiInterceptor::endSessionAfter(std::exception_ptr failure, Failed what)
{
    std::optional<HttpClientError> clientError;
    try {
        std::rethrow_exception(failure);
    } catch (const HttpClientError &error) {
        clientError = error;
    } catch (...) {
    }

    if (what == Failed::repeat) {
        // Only a second 401 ends the session; any other failure of the repeat is the caller's.
        if (!clientError || !clientError->response() || clientError->response()->statusCode != 401)
            co_return false;
        // A revoked session was already ended by this interceptor while the repeat failed.
        if (NestApiError::isSessionRevoked(*clientError))
            co_return true;
        co_await clearAuthSession();
        m_sessionEnd->sessionEnded();
        co_return true;
    }

    // Only the API's own verdict ends the session: its refusal of the refresh, or an answer of its
    // own that holds no tokens (the refresh cleared the session then). No answer, an answer
    // the server could not give now, a page of some box on the way (HTML, a redirect, a status
    // the API does not refuse with) or a credential store that failed: the session may well
    // still be valid, and the next try may cure it.
    if (!clientError || !(isRefreshRefusal(*clientError) || isSessionGone(*clientError)))
        co_return false;
    co_await clearAuthSession();
    if (clientError && NestApiError::isSessionRevoked(*clientError))
        m_sessionEnd->sessionRevoked();
    else
        m_sessionEnd->sessionEnded();
    co_return true;
}

QCoro::Task<void> ApiInterceptor::performTokenRefresh()
{
    // The session is ended by the caller that sees this failure (endSessionAfter), once: ended
    // here as well, the second end would no longer know whose answers it keeps.
    const auto refreshToken = co_await m_storage.getRefreshToken();
    if (!refreshToken || refreshToken->isEmpty())
        throw refreshFailure(noRefreshTokenMessage);

    RequestOptions options;
    options.extra.insert(skipAuthHeaderFlag, true);
    options.extra.insert(skipTokenRefreshRetryFlag, true);
    QJsonObject body;
    body.insert(refreshTokenField, *refreshToken); // no braced list in a co_await: g++ 12 chokes on it
    const auto response = co_await m_client.post(ApiEndpoints::authRefresh, body, std::move(options));

    // Not the API's JSON (a portal's page, a proxy's text): no verdict on the session.
    if (!response.data.isObject()
        || !response.header("content-type").value_or(QByteArray()).toLower().contains("json")) {
        throw HttpClientError(HttpErrorKind::badResponse, response.request,
            QStringLiteral("The refresh was answered by something other than the API"), response);
    }
    const auto answer = response.data.toObject();
    const auto accessToken = answer.value(accessTokenField);
    const auto newRefreshToken = answer.value(refreshTokenField);
    if (accessToken.isString() && !accessToken.toString().isEmpty() && newRefreshToken.isString()
        && !newRefreshToken.toString().isEmpty()) {
        co_await m_storage.updateAuthTokens(accessToken.toString(), newRefreshToken.toString());
        co_return;
    }
    throw refreshFailure(invalidRefreshResponseMessage);
}

QCoro::Task<void> ApiInterceptor::clearAuthSession()
{
    // Requests failing together end the session together: one clearing, the others wait for it.
    co_await m_endSession.run();
}

QCoro::Task<void> ApiInterceptor::endAuthSession()
{
    // From here on nothing of the session asks the server again.
    m_sessionEnd->sessionEnding();
    // Read before the credentials go: the learner's unsent answers are kept for this account.
    // One that cannot be read keeps them too, for the next sign-in to decide whose they are.
    QString accountId;
    try {
        accountId = (co_await m_storage.getUserId()).value_or(QString());
    } catch (...) {
        // not known: kept for nobody yet
    }
    try {
        co_await m_sessionEnd->clearCredentials();
    } catch (...) {
        // ignored: the wipe still runs
    }
    try {
        co_await m_sessionEnd->wipeLocalData(accountId);
    } catch (...) {
        // ignored
    }
}

} // namespace vesk

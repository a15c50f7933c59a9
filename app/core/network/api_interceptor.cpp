#include "core/network/api_interceptor.h"

#include "config/env/api_base_url_resolver.h"
#include "core/network/api_endpoints.h"
#include "core/network/nest_api_error.h"
#include "core/network/session_end_handler.h"
#include "core/network/transport/http_client.h"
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

bool isCredentialStoreTimeout(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const CredentialStoreTimeoutError &) {
        return true;
    } catch (const HttpClientError &error) {
        return error.innerError() && isCredentialStoreTimeout(error.innerError());
    } catch (...) {
    }
    return false;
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

QCoro::Task<RequestOptions> ApiInterceptor::onRequest(RequestOptions request)
{
    if (sendsBearer(request)) {
        const auto token = co_await m_storage.getAuthToken();
        if (token && !token->isEmpty())
            request.setHeader("Authorization", bearer(*token));
    }
    request.setHeader("Content-Type", "application/json");
    request.setHeader("Accept", "application/json");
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
            co_await m_sessionEnd->clearGuestSession();
            m_sessionEnd->guestExpired();
        }
        co_return ErrorOutcome::next(std::move(error));
    }

    if (status == 401 && code == sessionRevokedCode && bearerRequest) {
        co_await clearAuthSession();
        m_sessionEnd->sessionRevoked();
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
                if (co_await endSessionAfter(failed, Failed::repeat))
                    co_return ErrorOutcome::next(std::move(error));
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
        if (co_await endSessionAfter(refreshFailed, Failed::refresh))
            co_return ErrorOutcome::next(std::move(error));
        // The session stays: the caller learns why the refresh failed, not the 401 it could not cure.
        co_return ErrorOutcome::next(asClientError(refreshFailed, request, QStringLiteral("The token refresh failed")));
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
        co_return ErrorOutcome::next(std::move(error));
    }

    std::exception_ptr repeatFailed;
    try {
        co_return ErrorOutcome::resolve(co_await repeat(request, *token));
    } catch (...) {
        repeatFailed = std::current_exception();
    }
    if (co_await endSessionAfter(repeatFailed, Failed::repeat))
        co_return ErrorOutcome::next(std::move(error));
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

    // The refresh got no answer, or the server could not take it now (5xx, 408, 429), or the
    // credential store did not answer: the session may well still be valid, and ending it
    // would wipe what is queued for sending.
    if (clientError && clientError->isNoAnswer())
        co_return false;
    if (clientError && clientError->response()) {
        const int status = clientError->response()->statusCode;
        if (status >= 500 || status == 408 || status == 429)
            co_return false;
    }
    if (isCredentialStoreTimeout(failure))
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
    const auto refreshToken = co_await m_storage.getRefreshToken();
    if (!refreshToken || refreshToken->isEmpty()) {
        co_await clearAuthSession();
        throw refreshFailure(noRefreshTokenMessage);
    }

    RequestOptions options;
    options.extra.insert(skipAuthHeaderFlag, true);
    options.extra.insert(skipTokenRefreshRetryFlag, true);
    QJsonObject body;
    body.insert(refreshTokenField, *refreshToken); // no braced list in a co_await: g++ 12 chokes on it
    const auto response = co_await m_client.post(ApiEndpoints::authRefresh, body, std::move(options));

    const auto answer = response.data.toObject();
    const auto accessToken = answer.value(accessTokenField);
    const auto newRefreshToken = answer.value(refreshTokenField);
    if (accessToken.isString() && !accessToken.toString().isEmpty() && newRefreshToken.isString()
        && !newRefreshToken.toString().isEmpty()) {
        co_await m_storage.updateAuthTokens(accessToken.toString(), newRefreshToken.toString());
        co_return;
    }
    co_await clearAuthSession();
    throw refreshFailure(invalidRefreshResponseMessage);
}

QCoro::Task<void> ApiInterceptor::clearAuthSession()
{
    try {
        co_await m_sessionEnd->clearCredentials();
    } catch (...) {
        // ignored: the wipe still runs
    }
    try {
        co_await m_sessionEnd->wipeLocalData();
    } catch (...) {
        // ignored
    }
}

} // namespace vesk

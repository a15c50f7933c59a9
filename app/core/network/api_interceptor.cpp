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

QCoro::Task<RequestOptions> ApiInterceptor::onRequest(RequestOptions request)
{
    if (!skipBearer(request)) {
        const auto token = co_await m_storage.getAuthToken();
        if (token && !token->isEmpty())
            request.setHeader("Authorization", "Bearer " + token->toUtf8());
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
    const RequestOptions &request = error.request();
    const std::optional<int> status
        = error.response() ? std::optional<int>(error.response()->statusCode) : std::nullopt;
    const QJsonValue body = error.response() ? error.response()->data : QJsonValue();
    const auto code = NestApiError::businessCode(body);

    // A guest flag can only be left by an earlier installation: clear it on its first 401.
    if (m_storage.isGuestSession()) {
        if (status == 401 && !skipBearer(request)) {
            co_await m_sessionEnd->clearGuestSession();
            m_sessionEnd->guestExpired();
        }
        co_return ErrorOutcome::next(std::move(error));
    }

    if (status == 401 && code == sessionRevokedCode && !skipBearer(request)) {
        co_await clearAuthSession();
        m_sessionEnd->sessionRevoked();
        co_return ErrorOutcome::next(std::move(error));
    }

    if (!shouldTryAccessTokenRefresh(body, status) || skipRefreshRetry(request))
        co_return ErrorOutcome::next(std::move(error));

    std::exception_ptr refreshFailed;
    try {
        co_await m_refresh.run();
    } catch (...) {
        refreshFailed = std::current_exception();
    }
    if (refreshFailed) {
        co_await endSessionAfter(refreshFailed, false);
        co_return ErrorOutcome::next(std::move(error));
    }

    std::optional<QString> token;
    try {
        token = co_await m_storage.getAuthToken();
    } catch (...) {
        // The store could not be read: no repeat, and no reason to end the session.
        co_return ErrorOutcome::next(std::move(error));
    }
    if (!token || token->isEmpty()) {
        co_await clearAuthSession();
        m_sessionEnd->sessionEnded();
        co_return ErrorOutcome::next(std::move(error));
    }

    RequestOptions repeat = request;
    repeat.setHeader("Authorization", "Bearer " + token->toUtf8());
    repeat.extra.insert(skipTokenRefreshRetryFlag, true);
    std::exception_ptr repeatFailed;
    try {
        co_return ErrorOutcome::resolve(co_await m_client.fetch(std::move(repeat)));
    } catch (...) {
        repeatFailed = std::current_exception();
    }
    co_await endSessionAfter(repeatFailed, true);
    co_return ErrorOutcome::next(std::move(error));
}

QCoro::Task<void> ApiInterceptor::endSessionAfter(std::exception_ptr failure, bool repeatFailed)
{
    const HttpClientError *clientError = nullptr;
    std::optional<HttpClientError> caught;
    try {
        std::rethrow_exception(failure);
    } catch (const HttpClientError &error) {
        caught = error;
        clientError = &*caught;
    } catch (...) {
    }

    if (repeatFailed) {
        // Only a second 401 ends the session; any other failure of the repeat is the caller's.
        if (!clientError || !clientError->response() || clientError->response()->statusCode != 401)
            co_return;
        // A revoked session was already ended by this interceptor while the repeat failed.
        if (NestApiError::isSessionRevoked(*clientError))
            co_return;
        co_await clearAuthSession();
        m_sessionEnd->sessionEnded();
        co_return;
    }

    // The refresh got no answer, or the server could not take it now (5xx, 408, 429): the session
    // may well still be valid, and ending it would wipe what is queued for sending.
    if (clientError && clientError->isNoAnswer())
        co_return;
    if (clientError && clientError->response()) {
        const int status = clientError->response()->statusCode;
        if (status >= 500 || status == 408 || status == 429)
            co_return;
    }
    co_await clearAuthSession();
    if (clientError && NestApiError::isSessionRevoked(*clientError))
        m_sessionEnd->sessionRevoked();
    else
        m_sessionEnd->sessionEnded();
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

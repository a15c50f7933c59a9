/*
 * Turns each account operation into one HTTP request with a flat JSON body of texts. The public
 * calls list their fields in order and hand them to send, which writes the body, marks calls that
 * need no session and awaits the client. Calls that answer with an account payload pass the
 * response through payloadOf; the others drop it and report just success or failure. No call
 * catches anything, so a client error reaches the caller through the awaited task.
 */
#include "features/auth/data/repositories/auth_repository_impl.h"

#include "core/network/api_endpoints.h"
#include "core/network/api_interceptor.h"
#include "core/network/http_client.h"
#include "core/storage/ordered_json_object.h"
#include "shared/utils/json_errors.h"

namespace vesk {

AuthRepositoryImpl::AuthRepositoryImpl(HttpClient &client)
    : m_client(client)
{
}

// Both flags go together: the first leaves out the auth header, the second keeps a failed call
// from being retried through a token refresh.
QVariantMap AuthRepositoryImpl::extraUnauthenticated()
{
    return {{ApiInterceptor::skipAuthHeaderFlag, true}, {ApiInterceptor::skipTokenRefreshRetryFlag, true}};
}

// The parameters are taken by value because the coroutine's frame must own them while it is
// suspended; references could dangle once the caller's temporaries are gone.
QCoro::Task<HttpResponse> AuthRepositoryImpl::send(QByteArray method, QString path, Fields fields, bool authenticated)
{
    // Qt's JSON objects sort their members; the body is written member by member instead.
    ordered_json::Members members;
    for (const auto &[key, value] : fields)
        members.append({key, ordered_json::valueText(QJsonValue(value))});

    RequestOptions request;
    request.method = std::move(method);
    request.path = std::move(path);
    // For a login the members stay email, password, deviceId; a QJsonObject would have put
    // deviceId first.
    request.body = ordered_json::objectText(members);
    if (!authenticated)
        request.extra = extraUnauthenticated();
    co_return co_await m_client.fetch(std::move(request));
}

QJsonObject AuthRepositoryImpl::payloadOf(const HttpResponse &response)
{
    // A missing body and a literal JSON null both count as an empty answer. An array or a plain
    // text throws, so a caller can tell "nothing sent" from "wrong shape".
    if (response.data.isNull() || response.data.isUndefined())
        return {};
    if (!response.data.isObject())
        throw json::JsonError(QStringLiteral("The account answer is not a JSON object"));
    return response.data.toObject();
}

QCoro::Task<QJsonObject> AuthRepositoryImpl::login(QString email, QString password, QString deviceId)
{
    Fields fields{{QStringLiteral("email"), email}, {QStringLiteral("password"), password},
        {QStringLiteral("deviceId"), deviceId}};
    const HttpResponse response = co_await send("POST", ApiEndpoints::authLogin, std::move(fields), false);
    co_return payloadOf(response);
}

QCoro::Task<void> AuthRepositoryImpl::registerAccount(
    QString firstName, QString lastName, QString email, QString password)
{
    // The level is a constant of this call, not an argument, and goes last in the body.
    Fields fields{{QStringLiteral("firstName"), firstName}, {QStringLiteral("lastName"), lastName},
        {QStringLiteral("email"), email}, {QStringLiteral("password"), password},
        {QStringLiteral("level"), QStringLiteral("B1")}};
    (void)co_await send("POST", ApiEndpoints::authRegister, std::move(fields), false);
}

QCoro::Task<QJsonObject> AuthRepositoryImpl::verifyEmail(QString token, QString deviceId)
{
    Fields fields{{QStringLiteral("token"), token}, {QStringLiteral("deviceId"), deviceId}};
    const HttpResponse response = co_await send("POST", ApiEndpoints::authVerifyEmail, std::move(fields), false);
    co_return payloadOf(response);
}

QCoro::Task<void> AuthRepositoryImpl::requestPasswordReset(QString email)
{
    Fields fields{{QStringLiteral("email"), email}};
    (void)co_await send("POST", ApiEndpoints::authForgotPassword, std::move(fields), false);
}

QCoro::Task<QJsonObject> AuthRepositoryImpl::resetPassword(QString token, QString newPassword, QString deviceId)
{
    Fields fields{{QStringLiteral("token"), token}, {QStringLiteral("newPassword"), newPassword},
        {QStringLiteral("deviceId"), deviceId}};
    const HttpResponse response = co_await send("POST", ApiEndpoints::authResetPassword, std::move(fields), false);
    co_return payloadOf(response);
}

QCoro::Task<QJsonObject> AuthRepositoryImpl::changePassword(QString currentPassword, QString newPassword)
{
    Fields fields{{QStringLiteral("currentPassword"), currentPassword}, {QStringLiteral("newPassword"), newPassword}};
    // The final true leaves request.extra untouched, so the skip flags are not set and the request
    // can carry the session's bearer.
    const HttpResponse response = co_await send("POST", ApiEndpoints::authChangePassword, std::move(fields), true);
    co_return payloadOf(response);
}

QCoro::Task<QJsonObject> AuthRepositoryImpl::updateProfile(QString firstName, QString lastName)
{
    Fields fields{{QStringLiteral("firstName"), firstName}, {QStringLiteral("lastName"), lastName}};
    const HttpResponse response = co_await send("PATCH", ApiEndpoints::authProfile, std::move(fields), true);
    co_return payloadOf(response);
}

QCoro::Task<void> AuthRepositoryImpl::logout(QString refreshToken)
{
    // The session to end is named by the refresh token in the body, which is why this call can go
    // out with the skip flags set.
    Fields fields{{QStringLiteral("refreshToken"), refreshToken}};
    (void)co_await send("POST", ApiEndpoints::authLogout, std::move(fields), false);
}

} // namespace vesk

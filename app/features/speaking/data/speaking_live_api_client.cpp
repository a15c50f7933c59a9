#include "features/speaking/data/speaking_live_api_client.h"

#include "core/network/api_endpoints.h"
#include "core/network/http_exception_mapper.h"
#include "core/network/network_error_l10n.h"
#include "core/network/transport/http_client.h"
#include "features/speaking/domain/speaking_exception.h"
#include "features/speaking/domain/speaking_live_errors.h"
#include "shared/utils/json_errors.h"

#include <QJsonObject>

namespace vesk {

namespace {

// Runs one call and throws what mapHttpError makes of a client failure.
QCoro::Task<HttpResponse> send(HttpClient &client, RequestOptions request)
{
    std::exception_ptr failure;
    try {
        co_return co_await client.fetch(std::move(request));
    } catch (const HttpClientError &error) {
        failure = SpeakingLiveApiClient::mapHttpError(error);
    }
    std::rethrow_exception(failure);
}

RequestOptions post(const QString &path, const QJsonObject &body)
{
    RequestOptions request;
    request.method = "POST";
    request.path = path;
    request.body = QJsonValue(body);
    return request;
}

} // namespace

std::exception_ptr SpeakingLiveApiClient::mapHttpError(const HttpClientError &error)
{
    const auto &response = error.response();
    if (response && response->statusCode == 429 && response->data.isObject()) {
        const QJsonValue key = response->data.toObject().value(QStringLiteral("messageKey"));
        if (!key.isUndefined() && !key.isNull() && !key.isString())
            return std::make_exception_ptr(
                json::JsonError(QStringLiteral("Sivra refusal: \"messageKey\" is not a text")));
        const QString text = key.toString();
        return std::make_exception_ptr(
            SpeakingException(speakingSivraRefusalKeys().contains(text) ? text : speakingSivraErrorKeys::busyNow));
    }
    if (isNoInternetError(error))
        return std::make_exception_ptr(SpeakingException(speakingSivraErrorKeys::noConnection));
    if (const std::exception_ptr inner = error.innerError()) {
        if (isNoInternetError(inner))
            return std::make_exception_ptr(SpeakingException(speakingSivraErrorKeys::noConnection));
        return inner;
    }
    const auto mapped = mapHttpException(error);
    if (mapped && isNoInternetError(*mapped))
        return std::make_exception_ptr(SpeakingException(speakingSivraErrorKeys::noConnection));
    return std::make_exception_ptr(SpeakingException(speakingSivraErrorKeys::requestFailed));
}

QCoro::Task<SpeakingLiveSession> SpeakingLiveApiClient::requestLiveToken(
    std::optional<int> teilNumber, std::optional<QString> topicId)
{
    const QString topic = topicId.value_or(QString()).trimmed();
    const bool hasTopic = !topic.isEmpty();
    // Exactly one of the two, or nothing is sent.
    if (hasTopic == teilNumber.has_value())
        throw SpeakingException(speakingSivraErrorKeys::tokenInvalidResponse);
    const QJsonObject body = hasTopic ? QJsonObject{{QStringLiteral("topicId"), topic}}
                                      : QJsonObject{{QStringLiteral("teilNumber"), *teilNumber}};
    RequestOptions request = post(ApiEndpoints::speakingLiveToken, body);
    const HttpResponse response = co_await send(*m_client, std::move(request));
    auto session = SpeakingLiveSession::fromJson(response.data);
    if (!session)
        throw SpeakingException(speakingSivraErrorKeys::tokenInvalidResponse);
    co_return *session;
}

QCoro::Task<void> SpeakingLiveApiClient::endLiveSession(QString sessionId)
{
    // Built before the await: GCC 12 cannot keep a string literal's storage inside one.
    const QJsonObject body{{QStringLiteral("sessionId"), sessionId}};
    (void)co_await send(*m_client, post(ApiEndpoints::speakingLiveSessionEnd, body));
}

QCoro::Task<QList<SivraTopic>> SpeakingLiveApiClient::listSivraTopics()
{
    RequestOptions request;
    request.method = "GET";
    request.path = ApiEndpoints::speakingSivraTopics;
    const HttpResponse response = co_await send(*m_client, std::move(request));
    co_return SivraTopic::listFromJson(response.data);
}

} // namespace vesk

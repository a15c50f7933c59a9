#include "core/network/http_client.h"

#include "core/network/api_interceptor.h"
#include "core/network/network_error_interceptor.h"
#include "core/network/session_end_handler.h"
#include "core/providers/http_client_provider.h"
#include "core/providers/secure_storage_provider.h"
#include "core/storage/ov_secure_storage.h"

namespace vesk {

ApiHttpClient::ApiHttpClient(
    HttpClientOptions options, OvSecureStorage &storage, std::shared_ptr<SessionEndHandler> sessionEnd)
    : m_client(std::make_unique<HttpClient>(std::move(options)))
    , m_interceptor(std::make_shared<ApiInterceptor>(*m_client, storage, std::move(sessionEnd)))
{
    m_client->addInterceptor(m_interceptor);
    m_client->addInterceptor(std::make_shared<NetworkErrorInterceptor>());
}

ApiHttpClient::ApiHttpClient(
    HttpClientOptions options, std::shared_ptr<OvSecureStorage> storage, std::shared_ptr<SessionEndHandler> sessionEnd)
    : ApiHttpClient(std::move(options), *storage, std::move(sessionEnd))
{
    m_ownedStorage = std::move(storage);
}

ApiHttpClient::~ApiHttpClient() = default;

ApiHttpClient &ApiHttpClient::instance()
{
    return appService(apiHttpClientProvider);
}

HttpClientOptions ApiHttpClient::defaultOptions(const QString &baseUrl)
{
    HttpClientOptions options;
    options.baseUrl = baseUrl;
    options.connectTimeout = std::chrono::seconds(30);
    options.sendTimeout = std::chrono::seconds(30);
    options.receiveTimeout = std::chrono::seconds(30);
    options.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    return options;
}

} // namespace vesk

#pragma once

#include "core/network/transport/http_client.h"

#include <memory>

namespace vesk {

class ApiInterceptor;
class OvSecureStorage;
class SessionEndHandler;

// The one configured client of the backend's REST interface: base URL, 30 s time-outs, JSON
// headers, and the interceptors ApiInterceptor then NetworkErrorInterceptor, so that every
// failure a repository sees carries a typed NetworkException.
class ApiHttpClient {
public:
    // `storage` must outlive the client.
    ApiHttpClient(HttpClientOptions options, OvSecureStorage &storage, std::shared_ptr<SessionEndHandler> sessionEnd);
    // Keeps `storage` alive as long as the client.
    ApiHttpClient(HttpClientOptions options, std::shared_ptr<OvSecureStorage> storage,
        std::shared_ptr<SessionEndHandler> sessionEnd);
    ~ApiHttpClient();
    ApiHttpClient(const ApiHttpClient &) = delete;
    ApiHttpClient &operator=(const ApiHttpClient &) = delete;

    // The application container's client (apiHttpClientProvider): over Environment::apiBaseUrl(),
    // the credential store and the application's session handling. Throws when no application
    // container is installed.
    [[nodiscard]] static ApiHttpClient &instance();

    // Base URL, time-outs of 30 s and the JSON headers.
    [[nodiscard]] static HttpClientOptions defaultOptions(const QString &baseUrl);

    [[nodiscard]] HttpClient &client() { return *m_client; }
    [[nodiscard]] ApiInterceptor &interceptor() { return *m_interceptor; }

private:
    std::shared_ptr<OvSecureStorage> m_ownedStorage; // declared first: destroyed after its users
    std::unique_ptr<HttpClient> m_client;
    std::shared_ptr<ApiInterceptor> m_interceptor;
};

} // namespace vesk

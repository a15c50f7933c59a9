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
    ApiHttpClient(HttpClientOptions options, OvSecureStorage &storage, std::shared_ptr<SessionEndHandler> sessionEnd);
    ~ApiHttpClient();
    ApiHttpClient(const ApiHttpClient &) = delete;
    ApiHttpClient &operator=(const ApiHttpClient &) = delete;

    // The process's client over Environment::apiBaseUrl(), the credential store and the
    // application's session handling; created at first use.
    [[nodiscard]] static ApiHttpClient &instance();

    // Base URL, time-outs of 30 s and the JSON headers.
    [[nodiscard]] static HttpClientOptions defaultOptions(const QString &baseUrl);

    [[nodiscard]] HttpClient &client() { return *m_client; }
    [[nodiscard]] ApiInterceptor &interceptor() { return *m_interceptor; }

private:
    std::unique_ptr<HttpClient> m_client;
    std::shared_ptr<ApiInterceptor> m_interceptor;
};

} // namespace vesk

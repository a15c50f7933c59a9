#pragma once

#include "core/network/transport/http_client_error.h"
#include "core/network/transport/http_interceptor.h"
#include "core/network/transport/http_types.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>
#include <vector>

class QNetworkAccessManager;

namespace vesk {

// The settings every request of one client starts from.
struct HttpClientOptions {
    QString baseUrl; // prefixed to relative request paths
    std::chrono::milliseconds connectTimeout{30000};
    std::chrono::milliseconds sendTimeout{30000};
    std::chrono::milliseconds receiveTimeout{30000};
    HttpHeaders headers; // sent with every request unless the request sets its own
};

// HTTP over QNetworkAccessManager with an ordered interceptor chain (see HttpInterceptor).
// Every call returns the response of a 2xx answer or throws HttpClientError.
//
// Time-outs are watched by our own timers, so the failure says which one struck:
//  - connect: from the start until the connection carries the first byte of the request;
//  - send: the longest pause while the request is being written;
//  - receive: from the request being written until the first answer byte, and the longest
//    pause between answer bytes after it.
// Redirects are followed within the request's origin. Only a bare GET (no body, no header
// beyond Accept, Accept-Language, Content-Type and User-Agent, not marked sameOriginRedirectsOnly)
// may be redirected to another origin, and no request from https to http: any other such
// redirect fails the call (badResponse, with the 3xx answer), so nothing the request carries can
// follow it to a host it was not meant for.
// Lives on the thread of its event loop; it must outlive the calls it runs.
class HttpClient {
public:
    explicit HttpClient(HttpClientOptions options);
    ~HttpClient();
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    [[nodiscard]] const HttpClientOptions &options() const { return m_options; }
    void addInterceptor(std::shared_ptr<HttpInterceptor> interceptor);
    [[nodiscard]] const std::vector<std::shared_ptr<HttpInterceptor>> &interceptors() const { return m_interceptors; }

    // Runs `request` through the interceptors and the network.
    [[nodiscard]] QCoro::Task<HttpResponse> fetch(RequestOptions request);

    // No defaulted arguments here on purpose: g++ 12 destroys a defaulted class-type argument twice
    // when the call stands inside `co_await`. The shorter overloads build the defaults themselves.
    [[nodiscard]] QCoro::Task<HttpResponse> get(QString path, QUrlQuery query, RequestOptions options);
    [[nodiscard]] QCoro::Task<HttpResponse> get(QString path, QUrlQuery query);
    [[nodiscard]] QCoro::Task<HttpResponse> get(QString path);
    [[nodiscard]] QCoro::Task<HttpResponse> post(QString path, QJsonValue body, RequestOptions options);
    [[nodiscard]] QCoro::Task<HttpResponse> post(QString path, QJsonValue body);
    [[nodiscard]] QCoro::Task<HttpResponse> post(QString path);
    [[nodiscard]] QCoro::Task<HttpResponse> put(QString path, QJsonValue body, RequestOptions options);
    [[nodiscard]] QCoro::Task<HttpResponse> put(QString path, QJsonValue body);
    [[nodiscard]] QCoro::Task<HttpResponse> patch(QString path, QJsonValue body, RequestOptions options);
    [[nodiscard]] QCoro::Task<HttpResponse> patch(QString path, QJsonValue body);
    [[nodiscard]] QCoro::Task<HttpResponse> deleteResource(QString path, RequestOptions options);
    [[nodiscard]] QCoro::Task<HttpResponse> deleteResource(QString path);

    // The URL a request goes to.
    [[nodiscard]] QUrl resolveUrl(const RequestOptions &request) const;

    // Calls started through fetch (and its shorter forms) that have not ended yet: whoever
    // destroys the client waits for none (a call still running then never ends).
    [[nodiscard]] int callsRunning() const { return m_callsRunning; }

private:
    [[nodiscard]] RequestOptions withDefaults(RequestOptions request) const;
    [[nodiscard]] QCoro::Task<HttpResponse> send(RequestOptions request);
    [[nodiscard]] QCoro::Task<HttpResponse> runErrorStages(HttpClientError error);

    HttpClientOptions m_options;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::vector<std::shared_ptr<HttpInterceptor>> m_interceptors;
    int m_callsRunning = 0;
};

// Same scheme, host and port (the scheme's default port when none is given).
[[nodiscard]] bool isSameOrigin(const QUrl &a, const QUrl &b);

} // namespace vesk

#pragma once

#include "core/network/transport/http_client_error.h"
#include "core/network/transport/http_types.h"

#include <QCoroTask>

#include <variant>

namespace vesk {

// What an error stage decides: pass an error on to the next stage (the same or another one),
// or resolve the call with a response (for example after repeating the request), which ends
// the chain and answers the caller.
class ErrorOutcome {
public:
    [[nodiscard]] static ErrorOutcome next(HttpClientError error) { return ErrorOutcome(std::move(error)); }
    [[nodiscard]] static ErrorOutcome resolve(HttpResponse response) { return ErrorOutcome(std::move(response)); }

    [[nodiscard]] bool isResolved() const { return std::holds_alternative<HttpResponse>(m_value); }
    [[nodiscard]] const HttpResponse &response() const { return std::get<HttpResponse>(m_value); }
    [[nodiscard]] const HttpClientError &error() const { return std::get<HttpClientError>(m_value); }

private:
    explicit ErrorOutcome(HttpClientError error)
        : m_value(std::move(error))
    {
    }
    explicit ErrorOutcome(HttpResponse response)
        : m_value(std::move(response))
    {
    }
    std::variant<HttpClientError, HttpResponse> m_value;
};

// One link of an HttpClient's chain. Requests pass the interceptors in the order they were
// added, responses and failures too. Each stage hands its value on exactly once, by
// returning it.
//  - onRequest returns the request to send (changed or not).
//  - onResponse returns the response for the caller.
//  - A request or response stage that throws HttpClientError ends the call with that error
//    at once: the error stages do not see it. Any other exception becomes an error of the
//    kind "unknown" that runs through the error stages.
//  - onError returns ErrorOutcome::next(error) or ErrorOutcome::resolve(response).
class HttpInterceptor {
public:
    virtual ~HttpInterceptor() = default;

    [[nodiscard]] virtual QCoro::Task<RequestOptions> onRequest(RequestOptions request) { co_return request; }
    [[nodiscard]] virtual QCoro::Task<HttpResponse> onResponse(HttpResponse response) { co_return response; }
    [[nodiscard]] virtual QCoro::Task<ErrorOutcome> onError(HttpClientError error)
    {
        co_return ErrorOutcome::next(std::move(error));
    }
};

} // namespace vesk

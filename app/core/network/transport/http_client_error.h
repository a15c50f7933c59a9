#pragma once

#include "core/network/transport/http_types.h"

#include <QString>

#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace vesk {

class NetworkException;

// How a call failed, as the transport saw it. Only the time-outs and connectionError mean
// that no answer came from the server.
enum class HttpErrorKind {
    connectionTimeout,
    sendTimeout,
    receiveTimeout,
    badCertificate,
    badResponse, // the server answered with a failing status, or a redirect or answer we refused
    cancel,
    connectionError,
    unknown,
};

[[nodiscard]] QString httpErrorKindName(HttpErrorKind kind);

// The one error type an HttpClient call throws. It carries the request, the response when
// one came, a developer message and an inner error: after the error interceptor, the typed
// NetworkException that the application handles.
class HttpClientError : public std::exception {
public:
    HttpClientError(HttpErrorKind kind, RequestOptions request, QString message = {},
        std::optional<HttpResponse> response = std::nullopt);

    [[nodiscard]] HttpErrorKind kind() const { return m_kind; }
    [[nodiscard]] const RequestOptions &request() const { return m_request; }
    [[nodiscard]] const std::optional<HttpResponse> &response() const { return m_response; }
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.c_str(); }

    // True for the failures where no answer came from the server (time-outs, lost or
    // refused connections): the ones worth queueing or retrying later.
    [[nodiscard]] bool isNoAnswer() const;

    // The inner error as a typed network exception, when it is one.
    [[nodiscard]] const std::shared_ptr<const NetworkException> &networkException() const { return m_network; }
    template <typename E> [[nodiscard]] const E *inner() const { return dynamic_cast<const E *>(m_network.get()); }
    // The inner error, whatever it is (null when there is none). Rethrow it to inspect it.
    [[nodiscard]] std::exception_ptr innerError() const { return m_inner; }
    // The inner error's own text (its what()), empty when there is none.
    [[nodiscard]] const QString &innerText() const { return m_innerText; }

    // A copy of this error with `inner` as its inner error; kind, request and response stay.
    [[nodiscard]] HttpClientError withInner(const NetworkException &inner) const;
    void setInnerError(std::exception_ptr error);

    // The API ended the learner's session with this answer (revoked, refresh refused): the work
    // the request carried is that learner's, kept on the device with their other unsent answers.
    [[nodiscard]] bool endedSession() const { return m_endedSession; }
    void markEndedSession() { m_endedSession = true; }

private:
    void describe();

    HttpErrorKind m_kind;
    RequestOptions m_request;
    QString m_message;
    std::optional<HttpResponse> m_response;
    std::exception_ptr m_inner;
    std::shared_ptr<const NetworkException> m_network;
    QString m_innerText;
    std::string m_what;
    bool m_endedSession = false;
};

} // namespace vesk

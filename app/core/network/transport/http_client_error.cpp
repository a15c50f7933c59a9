#include "core/network/transport/http_client_error.h"

#include "core/network/network_exceptions.h"

namespace vesk {

QString httpErrorKindName(HttpErrorKind kind)
{
    switch (kind) {
    case HttpErrorKind::connectionTimeout:
        return QStringLiteral("connectionTimeout");
    case HttpErrorKind::sendTimeout:
        return QStringLiteral("sendTimeout");
    case HttpErrorKind::receiveTimeout:
        return QStringLiteral("receiveTimeout");
    case HttpErrorKind::badCertificate:
        return QStringLiteral("badCertificate");
    case HttpErrorKind::badResponse:
        return QStringLiteral("badResponse");
    case HttpErrorKind::cancel:
        return QStringLiteral("cancel");
    case HttpErrorKind::connectionError:
        return QStringLiteral("connectionError");
    case HttpErrorKind::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

HttpClientError::HttpClientError(
    HttpErrorKind kind, RequestOptions request, QString message, std::optional<HttpResponse> response)
    : m_kind(kind)
    , m_request(std::move(request))
    , m_message(std::move(message))
    , m_response(std::move(response))
{
    describe();
}

bool HttpClientError::isNoAnswer() const
{
    switch (m_kind) {
    case HttpErrorKind::connectionTimeout:
    case HttpErrorKind::sendTimeout:
    case HttpErrorKind::receiveTimeout:
    case HttpErrorKind::connectionError:
        return true;
    default:
        return false;
    }
}

HttpClientError HttpClientError::withInner(const NetworkException &inner) const
{
    HttpClientError copy = *this;
    copy.m_network = inner.clone();
    try {
        inner.raise();
    } catch (...) {
        copy.m_inner = std::current_exception();
    }
    copy.m_innerText = QString::fromUtf8(inner.what());
    copy.describe();
    return copy;
}

void HttpClientError::setInnerError(std::exception_ptr error)
{
    m_inner = std::move(error);
    m_network.reset();
    m_innerText.clear();
    if (m_inner) {
        try {
            std::rethrow_exception(m_inner);
        } catch (const NetworkException &network) {
            m_network = network.clone();
            m_innerText = QString::fromUtf8(network.what());
        } catch (const std::exception &other) {
            m_innerText = QString::fromUtf8(other.what());
        } catch (...) {
            m_innerText = QStringLiteral("unknown exception");
        }
    }
    describe();
}

void HttpClientError::describe()
{
    // Method, path and messages only: headers (the bearer) and bodies stay out of it.
    QString text = QStringLiteral("HttpClientError [%1] %2 %3")
                       .arg(httpErrorKindName(m_kind), QString::fromLatin1(m_request.method), m_request.path);
    if (m_response)
        text += QStringLiteral(" (status %1)").arg(m_response->statusCode);
    if (!m_message.isEmpty())
        text += QStringLiteral(": ") + m_message;
    if (!m_innerText.isEmpty())
        text += QStringLiteral(" <- ") + m_innerText;
    m_what = text.toStdString();
}

} // namespace vesk

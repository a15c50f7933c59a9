#include "core/network/transport/http_client.h"

#include <QCoroNetworkReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

namespace vesk {

namespace {

// The reply of one call. Its manager deletes it when the client goes first (a call still
// waiting then): hence a guarded pointer, which the end of the call only releases when it lives.
class ReplyHolder {
public:
    explicit ReplyHolder(QNetworkReply *reply)
        : m_reply(reply)
    {
    }
    ~ReplyHolder()
    {
        if (m_reply)
            m_reply->deleteLater();
    }
    ReplyHolder(const ReplyHolder &) = delete;
    ReplyHolder &operator=(const ReplyHolder &) = delete;

    [[nodiscard]] QNetworkReply *get() const { return m_reply.data(); }
    QNetworkReply *operator->() const { return m_reply.data(); }

private:
    QPointer<QNetworkReply> m_reply;
};

// Watches one reply's progress with a single timer whose span depends on the phase, and
// aborts the reply when the timer strikes or the caller cancels.
class TransferWatch final : public QObject {
public:
    TransferWatch(QNetworkReply *reply, const RequestOptions &request, qint64 bodySize)
        : m_reply(reply)
        , m_bodySize(bodySize)
    {
        m_connect = request.connectTimeout.value_or(std::chrono::milliseconds(0));
        m_send = request.sendTimeout.value_or(std::chrono::milliseconds(0));
        m_receive = request.receiveTimeout.value_or(std::chrono::milliseconds(0));
        m_maxBytes = request.maxResponseBytes.value_or(-1);
        // The network thread stops reading once this much waits unread: a fast peer cannot run
        // far ahead of the check below. Room for one more piece past the limit, so that it is
        // seen passing it.
        if (m_maxBytes >= 0)
            reply->setReadBufferSize(m_maxBytes + std::max<qint64>(m_maxBytes, 1024 * 1024));

        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_timedOut = m_phase;
            abortLater();
        });
        connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64) {
            if (sent <= 0 || m_phase == Phase::receive)
                return;
            m_uploaded = sent;
            if (m_uploaded >= m_bodySize) {
                enterReceive();
                return;
            }
            m_phase = Phase::send; // bytes are leaving: the connection stands
            arm();
        });
        // Emitted once the head is out, which may be long before the body is.
        connect(reply, &QNetworkReply::requestSent, this, [this] {
            if (m_uploaded >= m_bodySize) {
                enterReceive();
            } else if (m_phase == Phase::connect) {
                m_phase = Phase::send;
                arm();
            }
        });
        // An answer can arrive before requestSent is seen (a server that answers early).
        connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
            enterReceive();
            bool known = false;
            const qint64 announced
                = m_reply ? m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known) : 0;
            if (known)
                checkSize(announced);
        });
        connect(reply, &QNetworkReply::readyRead, this, [this] {
            enterReceive();
            if (m_reply)
                checkSize(m_reply->bytesAvailable());
        });
        connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
            enterReceive();
            checkSize(received);
        });
        connect(reply, &QNetworkReply::finished, this, [this] { m_timer.stop(); });

        if (request.cancelToken) {
            connect(request.cancelToken.get(), &CancelToken::cancelled, this, [this] {
                m_cancelled = true;
                abortLater();
            });
        }
        arm();
    }

    [[nodiscard]] bool cancelled() const { return m_cancelled; }
    [[nodiscard]] bool tooLarge() const { return m_tooLarge; }
    [[nodiscard]] qint64 maxBytes() const { return m_maxBytes; }
    [[nodiscard]] std::optional<HttpErrorKind> timedOut() const
    {
        if (!m_timedOut)
            return std::nullopt;
        switch (*m_timedOut) {
        case Phase::connect:
            return HttpErrorKind::connectionTimeout;
        case Phase::send:
            return HttpErrorKind::sendTimeout;
        case Phase::receive:
            return HttpErrorKind::receiveTimeout;
        }
        return HttpErrorKind::unknown;
    }
    [[nodiscard]] std::chrono::milliseconds spanOfTimedOutPhase() const
    {
        return m_timedOut ? span(*m_timedOut) : std::chrono::milliseconds(0);
    }

private:
    enum class Phase { connect, send, receive };

    [[nodiscard]] std::chrono::milliseconds span(Phase phase) const
    {
        switch (phase) {
        case Phase::connect:
            return m_connect;
        case Phase::send:
            return m_send;
        case Phase::receive:
            return m_receive;
        }
        return std::chrono::milliseconds(0);
    }

    // abort() finishes the reply at once, which resumes the awaiting coroutine and destroys
    // this watch: never do that from inside one of the watch's own slots. A reply its client's
    // manager already deleted has nothing left to abort.
    void abortLater()
    {
        if (m_reply)
            QMetaObject::invokeMethod(m_reply.data(), &QNetworkReply::abort, Qt::QueuedConnection);
    }

    // An answer past the limit is not read any further: what a peer sends must not decide how
    // much memory we spend on it.
    void checkSize(qint64 bytes)
    {
        if (m_maxBytes < 0 || bytes <= m_maxBytes || m_tooLarge)
            return;
        m_tooLarge = true;
        m_timer.stop();
        abortLater();
    }

    void enterReceive()
    {
        m_phase = Phase::receive;
        arm();
    }

    // (Re)starts the timer for the current phase; a zero span means no limit.
    void arm()
    {
        if (!m_reply || m_reply->isFinished()) {
            m_timer.stop();
            return;
        }
        const auto limit = span(m_phase);
        if (limit.count() > 0)
            m_timer.start(limit);
        else
            m_timer.stop();
    }

    QPointer<QNetworkReply> m_reply;
    qint64 m_bodySize = 0;
    qint64 m_uploaded = 0;
    QTimer m_timer;
    Phase m_phase = Phase::connect;
    std::optional<Phase> m_timedOut;
    bool m_cancelled = false;
    bool m_tooLarge = false;
    qint64 m_maxBytes = -1;
    std::chrono::milliseconds m_connect{0};
    std::chrono::milliseconds m_send{0};
    std::chrono::milliseconds m_receive{0};
};

// Decides each redirect of one reply (the reply runs under UserVerifiedRedirectPolicy) and
// remembers the answer that asked for a refused one.
class HttpRedirectGuard final : public QObject {
public:
    HttpRedirectGuard(QNetworkReply *reply, const RequestOptions &request, bool hasBody)
        : m_reply(reply)
        , m_origin(reply->url())
        , m_carriesSomething(request.sameOriginRedirectsOnly || carriesSomething(request, hasBody))
    {
        connect(reply, &QNetworkReply::redirected, this, [this](const QUrl &target) {
            if (allows(target)) {
                Q_EMIT m_reply->redirectAllowed();
                return;
            }
            HttpResponse answer;
            answer.statusCode = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            answer.headers = m_reply->rawHeaderPairs();
            m_refused = std::move(answer);
            m_refusedTarget = target;
            // Not from inside the reply's own signal: abort() finishes it at once.
            QMetaObject::invokeMethod(m_reply, &QNetworkReply::abort, Qt::QueuedConnection);
        });
    }

    // The redirecting answer when a redirect was refused.
    [[nodiscard]] const std::optional<HttpResponse> &refused() const { return m_refused; }
    [[nodiscard]] const QUrl &refusedTarget() const { return m_refusedTarget; }

private:
    // Every hop is judged against the URL the request was sent to.
    [[nodiscard]] bool allows(const QUrl &target) const
    {
        const bool leavesHttps = m_origin.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
            && target.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0;
        if (leavesHttps)
            return false;
        return isSameOrigin(m_origin, target) || !m_carriesSomething;
    }

    // Only a bare GET may leave its origin: a body (a password, a refresh token, a socket's auth),
    // a credential header or any header of the caller's own could be meant for that origin alone.
    static bool carriesSomething(const RequestOptions &request, bool hasBody)
    {
        if (hasBody || (request.method != "GET" && request.method != "HEAD"))
            return true;
        static const QList<QByteArray> plain{"accept", "accept-language", "content-type", "user-agent"};
        return std::any_of(request.headers.cbegin(), request.headers.cend(),
            [](const auto &header) { return !plain.contains(header.first.toLower()); });
    }

    QNetworkReply *m_reply;
    QUrl m_origin;
    bool m_carriesSomething;
    std::optional<HttpResponse> m_refused;
    QUrl m_refusedTarget;
};

bool isJsonContentType(const std::optional<QByteArray> &contentType)
{
    return contentType && contentType->toLower().contains("json");
}

QJsonValue decodeBody(const QByteArray &body, const std::optional<QByteArray> &contentType)
{
    if (body.trimmed().isEmpty())
        return QJsonValue(QJsonValue::Null);
    if (isJsonContentType(contentType)) {
        QJsonParseError error{};
        const auto document = QJsonDocument::fromJson(body, &error);
        if (error.error == QJsonParseError::NoError) {
            if (document.isObject())
                return document.object();
            return document.array();
        }
        // A bare string, number or boolean: QJsonDocument holds only objects and arrays.
        const auto wrapped = QJsonDocument::fromJson('[' + body + ']', &error);
        if (error.error == QJsonParseError::NoError && wrapped.array().size() == 1)
            return wrapped.array().first();
    }
    return QString::fromUtf8(body);
}

QByteArray encodeBody(const RequestOptions &request)
{
    if (const auto *json = std::get_if<QJsonValue>(&request.body)) {
        if (json->isObject())
            return QJsonDocument(json->toObject()).toJson(QJsonDocument::Compact);
        if (json->isArray())
            return QJsonDocument(json->toArray()).toJson(QJsonDocument::Compact);
        if (json->isUndefined())
            return {};
        // A scalar: encoded inside an array, then unwrapped.
        auto text = QJsonDocument(QJsonArray{*json}).toJson(QJsonDocument::Compact);
        return text.mid(1, text.size() - 2);
    }
    if (const auto *bytes = std::get_if<QByteArray>(&request.body))
        return *bytes;
    return {};
}

// Connection errors carry the phrases the error mapping looks for.
QString connectionErrorMessage(const QNetworkReply &reply)
{
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("Connection refused");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("Failed host lookup: %1").arg(reply.url().host());
    default:
        break;
    }
    const QString text = reply.errorString();
    if (text.contains(QLatin1String("unreachable"), Qt::CaseInsensitive))
        return QStringLiteral("Network is unreachable");
    return text;
}

HttpErrorKind kindOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::TimeoutError:
        return HttpErrorKind::receiveTimeout;
    case QNetworkReply::OperationCanceledError:
        return HttpErrorKind::cancel;
    case QNetworkReply::SslHandshakeFailedError:
        return HttpErrorKind::badCertificate;
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        return HttpErrorKind::unknown;
    default:
        break;
    }
    // Network-layer (1-99) and proxy (101-199) failures: no answer came.
    if (error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied)
        return HttpErrorKind::connectionError;
    return HttpErrorKind::unknown;
}

bool isAbsoluteUrl(const QString &path)
{
    return path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

HttpClientError unexpectedFailure(
    const RequestOptions &request, std::exception_ptr error, std::optional<HttpResponse> response = std::nullopt)
{
    HttpClientError failure(
        HttpErrorKind::unknown, request, QStringLiteral("An interceptor failed"), std::move(response));
    failure.setInnerError(std::move(error));
    return failure;
}

} // namespace

bool isSameOrigin(const QUrl &a, const QUrl &b)
{
    const auto defaultPort = [](const QUrl &url) {
        const QString scheme = url.scheme().toLower();
        return scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1;
    };
    return a.isValid() && b.isValid() && !a.host().isEmpty() && a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(defaultPort(a)) == b.port(defaultPort(b));
}

HttpClient::HttpClient(HttpClientOptions options)
    : m_options(std::move(options))
    , m_network(std::make_unique<QNetworkAccessManager>())
{
}

HttpClient::~HttpClient()
{
    // The end of a call may let go of the last owner of its client, and that end runs inside one
    // of the reply's own signals (its finished, or the abort of a time-out or a cancel). The
    // manager deletes its replies, so with a reply still there it goes once that signal has
    // returned; no call of this client resumes meanwhile.
    const auto replies = m_network->findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly);
    if (replies.isEmpty())
        return;
    for (QNetworkReply *reply : replies)
        QObject::disconnect(reply, &QNetworkReply::finished, nullptr, nullptr);
    m_network.release()->deleteLater();
}

void HttpClient::addInterceptor(std::shared_ptr<HttpInterceptor> interceptor)
{
    m_interceptors.push_back(std::move(interceptor));
}

RequestOptions HttpClient::withDefaults(RequestOptions request) const
{
    for (const auto &[name, value] : m_options.headers) {
        if (!request.header(name))
            request.headers.append({name, value});
    }
    if (!request.connectTimeout)
        request.connectTimeout = m_options.connectTimeout;
    if (!request.sendTimeout)
        request.sendTimeout = m_options.sendTimeout;
    if (!request.receiveTimeout)
        request.receiveTimeout = m_options.receiveTimeout;
    return request;
}

QUrl HttpClient::resolveUrl(const RequestOptions &request) const
{
    QString text = request.path;
    if (!isAbsoluteUrl(text)) {
        QString base = m_options.baseUrl;
        if (base.endsWith(QLatin1Char('/')) && text.startsWith(QLatin1Char('/')))
            base.chop(1);
        else if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')) && !text.isEmpty()
            && !text.startsWith(QLatin1Char('/')))
            base += QLatin1Char('/');
        text = base + text;
    }
    QUrl url(text);
    if (!request.query.isEmpty()) {
        QUrlQuery query(url);
        for (const auto &[key, value] : request.query.queryItems(QUrl::FullyEncoded))
            query.addQueryItem(key, value);
        url.setQuery(query);
    }
    return url;
}

QCoro::Task<HttpResponse> HttpClient::fetch(RequestOptions request)
{
    // Counted until the call ends, however it ends (the client outlives its calls).
    ++m_callsRunning;
    const auto ended = qScopeGuard([this] { --m_callsRunning; });
    // A copy: an interceptor added while this call runs does not join it halfway.
    const auto chain = m_interceptors;
    request = withDefaults(std::move(request));

    std::optional<HttpClientError> failure;
    for (const auto &interceptor : chain) {
        try {
            request = co_await interceptor->onRequest(request);
        } catch (const HttpClientError &) {
            throw; // a deliberate rejection ends the call as it is
        } catch (...) {
            failure = unexpectedFailure(request, std::current_exception());
            break;
        }
    }

    std::optional<HttpResponse> response;
    if (!failure) {
        try {
            response = co_await send(request);
        } catch (const HttpClientError &error) {
            failure = error;
        }
    }
    if (failure)
        co_return co_await runErrorStages(std::move(*failure));

    for (const auto &interceptor : chain) {
        try {
            response = co_await interceptor->onResponse(*response);
        } catch (const HttpClientError &) {
            throw;
        } catch (...) {
            failure = unexpectedFailure(request, std::current_exception(), response);
            break;
        }
    }
    if (failure)
        co_return co_await runErrorStages(std::move(*failure));
    co_return std::move(*response);
}

QCoro::Task<HttpResponse> HttpClient::runErrorStages(HttpClientError error)
{
    const auto chain = m_interceptors;
    for (const auto &interceptor : chain) {
        std::optional<ErrorOutcome> outcome;
        try {
            outcome.emplace(co_await interceptor->onError(error));
        } catch (const HttpClientError &thrown) {
            error = thrown;
            continue;
        } catch (...) {
            error = unexpectedFailure(error.request(), std::current_exception(), error.response());
            continue;
        }
        if (outcome->isResolved())
            co_return outcome->response();
        error = outcome->error();
    }
    throw error;
}

QCoro::Task<HttpResponse> HttpClient::send(RequestOptions request)
{
    if (request.cancelToken && request.cancelToken->isCancelled())
        throw HttpClientError(HttpErrorKind::cancel, request, QString::fromLatin1("The request was cancelled"));

    QNetworkRequest networkRequest(resolveUrl(request));
    for (const auto &[name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    // Qt would carry every header, the bearer too, to wherever a redirect points.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    const QByteArray payload = encodeBody(request);

    QNetworkReply *started = nullptr;
    if (request.method == "GET" && payload.isEmpty())
        started = m_network->get(networkRequest);
    else if (request.method == "HEAD")
        started = m_network->head(networkRequest);
    else
        started = m_network->sendCustomRequest(networkRequest, request.method, payload);
    const ReplyHolder reply(started);

    TransferWatch watch(reply.get(), request, payload.size());
    HttpRedirectGuard redirects(reply.get(), request, !payload.isEmpty());
    co_await reply.get();
    if (!reply.get())
        throw HttpClientError(HttpErrorKind::cancel, request, QString::fromLatin1("The client was closed"));

    const auto error = reply->error();
    if (auto refused = redirects.refused(); refused && error == QNetworkReply::OperationCanceledError) {
        refused->request = request;
        const auto status = refused->statusCode;
        // The origin only: a redirect target may carry tokens in its query.
        const QString target
            = redirects.refusedTarget()
                  .adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
                  .toString();
        throw HttpClientError(HttpErrorKind::badResponse, request,
            QString::fromLatin1("Refused the redirect (status %1) to %2").arg(status).arg(target), std::move(refused));
    }
    if (const auto timeout = watch.timedOut(); timeout && error == QNetworkReply::OperationCanceledError) {
        throw HttpClientError(*timeout, request,
            QString::fromLatin1("%1 after %2 ms")
                .arg(httpErrorKindName(*timeout))
                .arg(watch.spanOfTimedOutPhase().count()));
    }
    if (watch.tooLarge() && error == QNetworkReply::OperationCanceledError) {
        throw HttpClientError(HttpErrorKind::badResponse, request,
            QString::fromLatin1("The answer is larger than %1 bytes").arg(watch.maxBytes()));
    }
    if (watch.cancelled() && error == QNetworkReply::OperationCanceledError)
        throw HttpClientError(HttpErrorKind::cancel, request, QString::fromLatin1("The request was cancelled"));

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool answered = status.isValid() && kindOf(error) != HttpErrorKind::connectionError
        && error != QNetworkReply::OperationCanceledError;
    if (!answered) {
        const auto kind = kindOf(error);
        throw HttpClientError(kind, request,
            kind == HttpErrorKind::connectionError ? connectionErrorMessage(*reply.get()) : reply->errorString());
    }

    HttpResponse response;
    response.statusCode = status.toInt();
    response.headers = reply->rawHeaderPairs();
    response.body = reply->readAll();
    response.data = decodeBody(response.body, response.header("content-type"));
    response.request = request;
    if (response.statusCode < 200 || response.statusCode >= 300) {
        const auto statusCode = response.statusCode;
        throw HttpClientError(HttpErrorKind::badResponse, request,
            QString::fromLatin1("The server answered with status %1").arg(statusCode), std::move(response));
    }
    co_return response;
}

QCoro::Task<HttpResponse> HttpClient::get(QString path, QUrlQuery query, RequestOptions options)
{
    options.method = "GET";
    options.path = std::move(path);
    options.query = std::move(query);
    return fetch(std::move(options));
}

QCoro::Task<HttpResponse> HttpClient::post(QString path, QJsonValue body, RequestOptions options)
{
    options.method = "POST";
    options.path = std::move(path);
    if (!body.isUndefined())
        options.body = std::move(body);
    return fetch(std::move(options));
}

QCoro::Task<HttpResponse> HttpClient::put(QString path, QJsonValue body, RequestOptions options)
{
    options.method = "PUT";
    options.path = std::move(path);
    if (!body.isUndefined())
        options.body = std::move(body);
    return fetch(std::move(options));
}

QCoro::Task<HttpResponse> HttpClient::patch(QString path, QJsonValue body, RequestOptions options)
{
    options.method = "PATCH";
    options.path = std::move(path);
    if (!body.isUndefined())
        options.body = std::move(body);
    return fetch(std::move(options));
}

QCoro::Task<HttpResponse> HttpClient::deleteResource(QString path, RequestOptions options)
{
    options.method = "DELETE";
    options.path = std::move(path);
    return fetch(std::move(options));
}

QCoro::Task<HttpResponse> HttpClient::get(QString path, QUrlQuery query)
{
    return get(std::move(path), std::move(query), RequestOptions());
}

QCoro::Task<HttpResponse> HttpClient::get(QString path)
{
    return get(std::move(path), QUrlQuery(), RequestOptions());
}

QCoro::Task<HttpResponse> HttpClient::post(QString path, QJsonValue body)
{
    return post(std::move(path), std::move(body), RequestOptions());
}

QCoro::Task<HttpResponse> HttpClient::post(QString path)
{
    return post(std::move(path), QJsonValue(QJsonValue::Undefined), RequestOptions());
}

QCoro::Task<HttpResponse> HttpClient::put(QString path, QJsonValue body)
{
    return put(std::move(path), std::move(body), RequestOptions());
}

QCoro::Task<HttpResponse> HttpClient::patch(QString path, QJsonValue body)
{
    return patch(std::move(path), std::move(body), RequestOptions());
}

QCoro::Task<HttpResponse> HttpClient::deleteResource(QString path)
{
    return deleteResource(std::move(path), RequestOptions());
}

} // namespace vesk

#include "core/realtime/polling_transport.h"

#include "core/network/transport/http_client.h"
#include "core/utils/run_detached.h"

#include <QDateTime>
#include <QUrlQuery>

namespace vesk::realtime {

PollingTransport::PollingTransport(TransportSettings settings, QObject *parent)
    : EngineIoTransport(parent)
    , m_settings(std::move(settings))
    , m_client(std::make_shared<HttpClient>(HttpClientOptions{}))
    , m_pollCancel(std::make_shared<CancelToken>())
    , m_writeCancel(std::make_shared<CancelToken>())
    , m_pendingClose(std::make_shared<PendingClose>())
{
}

PollingTransport::~PollingTransport()
{
    m_finished = true;
    if (!m_closing) {
        cancelRequests();
    }
}

void PollingTransport::cancelRequests()
{
    m_pollCancel->cancel();
    m_writeCancel->cancel();
}

QUrl PollingTransport::requestUrl()
{
    QUrl url = m_settings.endpoint;
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("EIO"), QStringLiteral("4"));
    query.addQueryItem(QStringLiteral("transport"), QStringLiteral("polling"));
    // A distinct query per request keeps any cache between us and the server out of the way.
    query.addQueryItem(QStringLiteral("t"),
        QString::number(QDateTime::currentMSecsSinceEpoch(), 36) + u'.' + QString::number(++m_requestCount));
    if (!m_settings.sid.isEmpty()) {
        query.addQueryItem(QStringLiteral("sid"), m_settings.sid);
    }
    url.setQuery(query);
    return url;
}

RequestOptions PollingTransport::baseRequest(QByteArray method)
{
    RequestOptions request;
    request.cancelToken = method == "GET" ? m_pollCancel : m_writeCancel;
    request.method = std::move(method);
    request.path = requestUrl().toString(QUrl::FullyEncoded);
    request.headers = m_settings.extraHeaders;
    request.receiveTimeout = std::chrono::milliseconds(m_settings.pollTimeoutMs);
    request.maxResponseBytes = m_settings.maxPayload;
    // The session id rides in the query and the socket's auth in the bodies: they stay at the server.
    request.sameOriginRedirectsOnly = true;
    return request;
}

void PollingTransport::open()
{
    startPoll();
}

void PollingTransport::startPoll()
{
    if (m_finished || m_polling || m_paused) {
        return;
    }
    m_polling = true;
    runDetached(poll(this, m_client, baseRequest("GET")), QStringLiteral("Engine.IO poll"));
}

QCoro::Task<> PollingTransport::poll(
    QPointer<PollingTransport> self, std::shared_ptr<HttpClient> client, RequestOptions request)
{
    QString failure;
    bool broken = false;
    HttpResponse response;
    try {
        response = co_await client->fetch(std::move(request));
    } catch (const HttpClientError &error) {
        // A refused answer without a response is one we stopped reading: larger than maxPayload.
        broken = error.kind() == HttpErrorKind::badResponse && !error.response();
        failure = error.response() ? QStringLiteral("poll refused with HTTP %1: %2")
                                         .arg(error.response()->statusCode)
                                         .arg(QString::fromUtf8(error.response()->body.left(200)))
                                   : QStringLiteral("poll failed: %1").arg(error.message());
    }
    if (!self || self->m_finished) {
        co_return;
    }
    self->m_polling = false;
    if (!failure.isEmpty()) {
        if (broken) {
            self->failProtocol(failure);
        } else {
            self->fail(failure);
        }
        co_return;
    }
    Decoded<QList<EnginePacket>> packets = decodeEnginePayload(QString::fromUtf8(response.body));
    response = {};
    if (!packets.ok()) {
        self->failProtocol(packets.error());
        co_return;
    }
    if (!self->m_opened) {
        self->m_opened = true;
        Q_EMIT self->opened();
        if (!self || self->m_finished) {
            co_return;
        }
    }
    self->m_inbox = packets.value();
    self->m_inboxNext = 0;
    self->deliverSome();
}

void PollingTransport::deliverSome()
{
    if (m_finished || m_delivering) {
        return;
    }
    QPointer<PollingTransport> self(this);
    m_delivering = true;
    const qsizetype end = std::min(m_inbox.size(), m_inboxNext + enginePacketsPerTurn);
    while (m_inboxNext < end) {
        const EnginePacket packet = m_inbox.at(m_inboxNext++);
        if (packet.type == EnginePacketType::Close) {
            m_inbox.clear();
            finish();
            return;
        }
        Q_EMIT packetReceived(packet);
        if (!self || m_finished) {
            return;
        }
    }
    m_delivering = false;
    if (m_inboxNext < m_inbox.size()) {
        // The rest in a later turn, after whatever else waits.
        QMetaObject::invokeMethod(this, &PollingTransport::deliverSome, Qt::QueuedConnection);
        return;
    }
    m_inbox.clear();
    m_inboxNext = 0;
    if (m_paused) {
        checkPaused();
    } else {
        startPoll();
    }
}

void PollingTransport::send(const QList<EnginePacket> &packets)
{
    if (m_finished) {
        return;
    }
    for (const EnginePacket &packet : packets) {
        // One pong answers every ping before it: a server that floods pings while it reads nothing
        // gets one waiting pong, not a growing pile of them.
        const bool pongWaits = packet.type == EnginePacketType::Pong
            && std::any_of(m_outbox.cbegin(), m_outbox.cend(),
                [](const EnginePacket &queued) { return queued.type == EnginePacketType::Pong; });
        if (!pongWaits) {
            m_outbox.append(packet);
        }
    }
    startWrite();
}

void PollingTransport::startWrite()
{
    if (m_finished || m_writing || m_outbox.isEmpty()) {
        return;
    }
    m_writing = true;
    RequestOptions request = baseRequest("POST");
    request.body = encodeEnginePayload(m_outbox).toUtf8();
    request.setHeader("Content-Type", "text/plain;charset=UTF-8");
    m_outbox.clear();
    runDetached(
        write(this, m_client, m_pendingClose, m_pollCancel, std::move(request)), QStringLiteral("Engine.IO write"));
}

QCoro::Task<> PollingTransport::write(QPointer<PollingTransport> self, std::shared_ptr<HttpClient> client,
    std::shared_ptr<PendingClose> pendingClose, std::shared_ptr<CancelToken> pollCancel, RequestOptions request)
{
    QString failure;
    try {
        co_await client->fetch(std::move(request));
    } catch (const HttpClientError &error) {
        failure = QStringLiteral("write failed: %1").arg(error.message());
    }
    if (pendingClose->request) {
        // The transport closed meanwhile; its last POST may go now that this one is answered.
        RequestOptions last = *std::exchange(pendingClose->request, std::nullopt);
        if (failure.isEmpty()) {
            co_await sendClose(std::move(client), std::move(pollCancel), std::move(last));
        } else {
            pollCancel->cancel();
        }
        co_return;
    }
    if (!self || self->m_finished) {
        co_return;
    }
    self->m_writing = false;
    if (!failure.isEmpty()) {
        self->fail(failure);
        co_return;
    }
    self->startWrite();
    if (self && self->m_paused) {
        self->checkPaused();
    }
}

void PollingTransport::pause(std::function<void()> done)
{
    m_paused = true;
    m_onPaused = std::move(done);
    checkPaused();
}

void PollingTransport::checkPaused()
{
    if (!m_paused || m_polling || m_delivering || m_inboxNext < m_inbox.size() || m_writing || !m_outbox.isEmpty()
        || !m_onPaused) {
        return;
    }
    auto done = std::move(m_onPaused);
    m_onPaused = nullptr;
    done();
}

void PollingTransport::close()
{
    if (m_finished) {
        return;
    }
    if (!m_opened || m_settings.sid.isEmpty()) {
        cancelRequests();
        finish();
        return;
    }
    // Tell the server, after whatever still waits, in one POST behind the write in flight (the
    // server refuses overlapping POSTs). The poll stays open until then: a poll broken off first
    // would end the session before the server has read the rest.
    QList<EnginePacket> packets = std::exchange(m_outbox, {});
    packets.append(EnginePacket{EnginePacketType::Close, {}});
    RequestOptions request = baseRequest("POST");
    request.body = encodeEnginePayload(packets).toUtf8();
    request.setHeader("Content-Type", "text/plain;charset=UTF-8");
    // It outlives the transport; its time-outs bound it.
    request.cancelToken.reset();
    m_closing = true;
    if (m_writing) {
        m_pendingClose->request = std::move(request);
    } else {
        runDetached(sendClose(m_client, m_pollCancel, std::move(request)), QStringLiteral("Engine.IO close"));
    }
    finish();
}

QCoro::Task<> PollingTransport::sendClose(
    std::shared_ptr<HttpClient> client, std::shared_ptr<CancelToken> pollCancel, RequestOptions request)
{
    try {
        co_await client->fetch(std::move(request));
    } catch (const HttpClientError &) {
        // The session is over either way.
    }
    pollCancel->cancel();
}

void PollingTransport::fail(const QString &message)
{
    if (m_finished) {
        return;
    }
    Q_EMIT errorOccurred(message);
    cancelRequests();
    finish();
}

void PollingTransport::failProtocol(const QString &message)
{
    if (m_finished) {
        return;
    }
    Q_EMIT protocolError(message);
    cancelRequests();
    finish();
}

void PollingTransport::finish()
{
    if (m_finished) {
        return;
    }
    m_finished = true;
    Q_EMIT closed();
}

} // namespace vesk::realtime

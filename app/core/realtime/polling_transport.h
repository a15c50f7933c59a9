#pragma once

#include "core/realtime/engine_io_transport.h"

#include <QCoroTask>
#include <QPointer>

#include <memory>
#include <optional>

namespace vesk {
class HttpClient;
class CancelToken;
} // namespace vesk

namespace vesk::realtime {

// Engine.IO over HTTP long-polling, through our HttpClient: one GET waits for the server's packets
// while at most one POST carries ours (the server refuses overlapping requests of either kind).
class PollingTransport final : public EngineIoTransport {
    Q_OBJECT

public:
    explicit PollingTransport(TransportSettings settings, QObject *parent = nullptr);
    ~PollingTransport() override;

    [[nodiscard]] QString name() const override { return QStringLiteral("polling"); }
    void open() override;
    void send(const QList<EnginePacket> &packets) override;
    void close() override;
    void pause(std::function<void()> done) override;
    void setSid(const QString &sid) override { m_settings.sid = sid; }
    void setMaxPayload(qint64 bytes) override { m_settings.maxPayload = bytes; }

private:
    [[nodiscard]] QUrl requestUrl();
    void startPoll();
    void startWrite();
    void checkPaused();
    void deliverSome();
    void fail(const QString &message);
    void failProtocol(const QString &message);
    void finish();
    [[nodiscard]] RequestOptions baseRequest(QByteArray method);

    void cancelRequests();

    // The last POST of a transport closed while a write was in flight: that write sends it when
    // it is answered, since the transport is usually deleted by then.
    struct PendingClose {
        std::optional<RequestOptions> request;
    };

    // Coroutines take what they use by value: the transport may be gone when they resume.
    static QCoro::Task<> poll(
        QPointer<PollingTransport> self, std::shared_ptr<HttpClient> client, RequestOptions request);
    static QCoro::Task<> write(QPointer<PollingTransport> self, std::shared_ptr<HttpClient> client,
        std::shared_ptr<PendingClose> pendingClose, std::shared_ptr<CancelToken> pollCancel, RequestOptions request);
    static QCoro::Task<> sendClose(
        std::shared_ptr<HttpClient> client, std::shared_ptr<CancelToken> pollCancel, RequestOptions request);

    TransportSettings m_settings;
    std::shared_ptr<HttpClient> m_client;
    // Polls and writes are cancelled apart: a close lets the write in flight finish.
    std::shared_ptr<CancelToken> m_pollCancel;
    std::shared_ptr<CancelToken> m_writeCancel;
    std::shared_ptr<PendingClose> m_pendingClose;
    // The close was handed to a request that outlives the transport; that request ends the poll.
    bool m_closing = false;
    QList<EnginePacket> m_outbox;
    // Packets of the last poll not yet handed on; the next poll waits for them.
    QList<EnginePacket> m_inbox;
    qsizetype m_inboxNext = 0;
    bool m_delivering = false;
    bool m_polling = false;
    bool m_writing = false;
    bool m_opened = false;
    bool m_paused = false;
    bool m_finished = false;
    std::function<void()> m_onPaused;
    quint64 m_requestCount = 0;
};

} // namespace vesk::realtime

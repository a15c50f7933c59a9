#pragma once

#include "core/realtime/engine_io_transport.h"

#include <QWebSocket>

namespace vesk::realtime {

// Engine.IO over one WebSocket: one packet per text frame.
class WebSocketTransport final : public EngineIoTransport {
    Q_OBJECT

public:
    explicit WebSocketTransport(TransportSettings settings, QObject *parent = nullptr);
    ~WebSocketTransport() override;

    [[nodiscard]] QString name() const override { return QStringLiteral("websocket"); }
    void open() override;
    void send(const QList<EnginePacket> &packets) override;
    void close() override;
    void pause(std::function<void()> done) override { done(); }
    void setSid(const QString &sid) override { m_settings.sid = sid; }
    void setMaxPayload(qint64 bytes) override;

private:
    void fail(const QString &message);
    void failProtocol(const QString &message);
    void finish();

    TransportSettings m_settings;
    QWebSocket m_socket;
    bool m_finished = false;
};

} // namespace vesk::realtime

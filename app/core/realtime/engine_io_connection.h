#pragma once

#include "core/realtime/engine_io_transport.h"
#include "core/utils/clock.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

namespace vesk::realtime {

// Makes the transport of a name ("polling", "websocket"); tests may hand in their own.
using TransportFactory = std::function<std::unique_ptr<EngineIoTransport>(const QString &name, TransportSettings)>;
[[nodiscard]] std::unique_ptr<EngineIoTransport> makeTransport(const QString &name, TransportSettings settings);

struct EngineIoOptions {
    QUrl endpoint; // http(s)://host:port/socket.io/
    QStringList transports{QStringLiteral("polling"), QStringLiteral("websocket")};
    HttpHeaders extraHeaders;
    // How long the handshake may take before the attempt counts as failed (socket.io's default).
    std::chrono::milliseconds connectTimeout{20000};
    // The most bytes taken in one packet or polling body, whatever the server's handshake offers
    // (its maxPayload applies when smaller).
    qint64 maxPayload = 1000000;
    TimerSource *timers = nullptr; // the system's when null
    TransportFactory transportFactory; // makeTransport when empty
};

// One Engine.IO session: the handshake, the heartbeat (answer every ping; give up after
// pingInterval + pingTimeout without a word from the server), the upgrade from polling to
// WebSocket, and message packets in both directions. It opens once; a new session needs a new
// connection.
class EngineIoConnection final : public QObject {
    Q_OBJECT

public:
    explicit EngineIoConnection(EngineIoOptions options, QObject *parent = nullptr);
    ~EngineIoConnection() override;

    void open();
    void sendMessage(const QString &data);
    // Ends the session; emits closed with "forced close".
    void close();

    [[nodiscard]] bool isOpen() const { return m_state == State::Open; }
    [[nodiscard]] QString sid() const { return m_handshake.sid; }
    [[nodiscard]] QString transportName() const;
    [[nodiscard]] const EngineHandshake &handshake() const { return m_handshake; }

Q_SIGNALS:
    void opened();
    void messageReceived(const QString &data);
    // An upgrade finished: every packet goes over `transport` from now on.
    void upgraded(const QString &transport);
    // Something went wrong (a refused handshake, a broken frame, a lost transport); closed follows.
    void errorOccurred(const QString &message);
    // The session is over: "transport close", "transport error", "ping timeout", "parse error" or
    // "forced close". Emitted once.
    void closed(const QString &reason);

private:
    enum class State { Idle, Opening, Open, Closed };

    void attach(EngineIoTransport *transport);
    void onPacket(const EnginePacket &packet);
    void onHandshake(const QString &data);
    void resetPingTimeout();
    void probe(const QString &name);
    void flush();
    void shutDown(const QString &reason, const QString &error = {});
    [[nodiscard]] TransportSettings settings() const;

    EngineIoOptions m_options;
    TimerSource &m_timers;
    State m_state = State::Idle;
    EngineHandshake m_handshake;
    std::unique_ptr<EngineIoTransport> m_transport;
    std::unique_ptr<EngineIoTransport> m_probe;
    bool m_upgrading = false;
    QList<EnginePacket> m_outbox;
    TimerHandle m_pingTimer;
    TimerHandle m_connectTimer;
};

} // namespace vesk::realtime

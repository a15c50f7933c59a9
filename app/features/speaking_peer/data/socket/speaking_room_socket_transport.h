#pragma once

#include "core/errors/app_error.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace vesk {

class TimerSource;
namespace realtime {
class SocketIoClient;
}
namespace detail {
struct RoomSocketPending;
}

// The room socket did not connect in time.
class SpeakingRoomSocketTimeoutError : public AppError {
public:
    SpeakingRoomSocketTimeoutError()
        : AppError(QString(), {}, QStringLiteral("Speaking room socket connect timed out"))
    {
    }
};

// The server refused the room socket, or it could not be reached.
class SpeakingRoomSocketConnectError : public AppError {
public:
    explicit SpeakingRoomSocketConnectError(const QString &message)
        : AppError(QString(), {}, message)
    {
    }
};

// The server refused the socket's handshake (the access token is not, or no longer, taken). The
// same token would be refused again: the socket is closed instead of asking on and on.
class SpeakingRoomSocketRefusedError : public SpeakingRoomSocketConnectError {
public:
    explicit SpeakingRoomSocketRefusedError(const QString &message)
        : SpeakingRoomSocketConnectError(message)
    {
    }
};

// Owns the room socket: one socket.io socket on "/speaking-room".
class SpeakingRoomSocketTransport {
public:
    // name, and the event's first argument (undefined when it has none).
    using EventHandler = std::function<void(const QString &, const QJsonValue &)>;

    virtual ~SpeakingRoomSocketTransport() = default;

    // Opens a socket with `token`, or keeps the connected one opened with the same token.
    [[nodiscard]] virtual QCoro::Task<void> connect(QString token) = 0;
    // Hands the event to the current socket, without asking for an acknowledgement; nothing
    // without a socket.
    virtual void emitEvent(const QString &event, const QJsonObject &payload) = 0;
    // Forgets the token, closes the socket and forgets it.
    virtual void disconnect() = 0;

    // Every server event of every socket this transport opens, including a socket that came back
    // by itself after a lost connection.
    virtual void setEventHandler(EventHandler handler) = 0;
    // Called each time a socket connects again by itself after having been connected.
    virtual void setReconnectedHandler(std::function<void()> handler) = 0;
    // Called when the server refuses a socket that had been connected as it tries to come back;
    // the socket is closed by then.
    virtual void setRefusedHandler(std::function<void()> handler) { (void)handler; }
    // Called when the server itself disconnects the socket from the namespace ("io server
    // disconnect"): it does not come back by itself, and it is closed by then.
    virtual void setServerClosedHandler(std::function<void()> handler) { (void)handler; }
};

// Over our socket.io client: the API base URL without one trailing "/", then "/speaking-room";
// transports polling then websocket; a connection of its own; {"token"} as the handshake's auth;
// "X-Requested-With: XMLHttpRequest" only for an https base URL; the client's reconnection.
class IoSpeakingRoomSocketTransport final : public SpeakingRoomSocketTransport {
public:
    static constexpr std::chrono::milliseconds connectTimeout{15000};

    explicit IoSpeakingRoomSocketTransport(QString apiBaseUrl, TimerSource *timers = nullptr);
    ~IoSpeakingRoomSocketTransport() override;

    [[nodiscard]] QCoro::Task<void> connect(QString token) override;
    void emitEvent(const QString &event, const QJsonObject &payload) override;
    void disconnect() override;
    void setEventHandler(EventHandler handler) override { m_onEvent = std::move(handler); }
    void setReconnectedHandler(std::function<void()> handler) override { m_onReconnected = std::move(handler); }
    void setRefusedHandler(std::function<void()> handler) override { m_onRefused = std::move(handler); }
    void setServerClosedHandler(std::function<void()> handler) override { m_onServerClosed = std::move(handler); }

    // The namespace URL for a base URL.
    [[nodiscard]] static QString socketUrl(const QString &apiBaseUrl);
    [[nodiscard]] bool hasSocket() const { return !m_socket.isNull(); }
    [[nodiscard]] bool isConnected() const;

private:
    QString m_apiBaseUrl;
    TimerSource *m_timers;
    QPointer<realtime::SocketIoClient> m_socket;
    std::optional<QString> m_token;
    std::shared_ptr<detail::RoomSocketPending> m_pending;
    EventHandler m_onEvent;
    std::function<void()> m_onReconnected;
    std::function<void()> m_onRefused;
    std::function<void()> m_onServerClosed;
};

} // namespace vesk

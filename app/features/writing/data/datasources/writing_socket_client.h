#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>

namespace vesk {

class TimerSource;

namespace realtime {
class SocketIoClient;
}

// The one "/writing" socket of the process, on which the backend announces finished corrections
// ("correction_ready" with one correction object). The app never emits on it. `connect` replaces
// the socket; the access token travels only in the handshake's auth, never in the URL or a log.
class WritingSocketClient {
public:
    using CorrectionCallback = std::function<void(const QJsonObject &payload)>;

    // Opens a new socket with `accessToken` after closing the current one.
    static void connect(const QString &accessToken);
    // Closes and forgets the current socket, if any.
    static void disconnect();
    static void setCorrectionCallback(CorrectionCallback callback);

    // The socket's address: the API base URL, trimmed, one trailing "/" removed, then "/writing".
    [[nodiscard]] static QString socketUrl(const QString &apiBaseUrl);
    // The handshake's auth for a token.
    [[nodiscard]] static QJsonObject handshakeAuth(const QString &accessToken);

    // Tests: the server to open sockets on (the build's API base URL when empty), and the timers
    // of the socket's reconnection.
    static void setApiBaseUrlForTesting(const QString &apiBaseUrl);
    static void setTimersForTesting(TimerSource *timers);
    [[nodiscard]] static realtime::SocketIoClient *currentSocket();
};

} // namespace vesk

#include "features/writing/data/datasources/writing_socket_client.h"

#include "config/env/environment.h"
#include "core/realtime/socket_io_client.h"

#include <QJsonArray>
#include <QPointer>
#include <QUrl>

namespace vesk {

namespace {

struct SocketState {
    QPointer<realtime::SocketIoClient> socket;
    WritingSocketClient::CorrectionCallback callback;
    // The token of the last connect; read at every CONNECT, reconnections included.
    QString accessToken;
    QString apiBaseUrlForTesting;
    TimerSource *timers = nullptr;
};

SocketState &state()
{
    static SocketState instance;
    return instance;
}

const QString correctionReadyEvent = QStringLiteral("correction_ready");

} // namespace

QString WritingSocketClient::socketUrl(const QString &apiBaseUrl)
{
    QString base = apiBaseUrl.trimmed();
    if (base.endsWith(u'/'))
        base.chop(1);
    return base + QStringLiteral("/writing");
}

QJsonObject WritingSocketClient::handshakeAuth(const QString &accessToken)
{
    return QJsonObject{{QStringLiteral("token"), accessToken}};
}

void WritingSocketClient::connect(const QString &accessToken)
{
    disconnect();
    SocketState &current = state();
    realtime::SocketIoOptions options;
    options.transports = {QStringLiteral("websocket")};
    options.forceNew = true;
    options.autoConnect = true;
    current.accessToken = accessToken;
    options.authProvider = [] { return handshakeAuth(state().accessToken); };
    options.timers = current.timers;
    const QString base
        = current.apiBaseUrlForTesting.isEmpty() ? Environment::apiBaseUrl() : current.apiBaseUrlForTesting;
    auto *socket = new realtime::SocketIoClient(QUrl(socketUrl(base)), options);
    // Connection, disconnection and errors change nothing: polling finds what the socket misses.
    QObject::connect(socket, &realtime::SocketIoClient::eventReceived, socket,
        [](const QString &event, const QJsonArray &arguments) {
            const auto &callback = state().callback;
            if (event != correctionReadyEvent || !callback || arguments.isEmpty())
                return;
            // A payload that is no object reads as an empty one: not completed, ignored.
            callback(arguments.first().toObject());
        });
    current.socket = socket;
}

void WritingSocketClient::disconnect()
{
    SocketState &current = state();
    current.accessToken.clear();
    if (!current.socket)
        return;
    realtime::SocketIoClient *socket = current.socket;
    current.socket = nullptr;
    socket->disconnectFromServer();
    socket->deleteLater();
}

void WritingSocketClient::setCorrectionCallback(CorrectionCallback callback)
{
    state().callback = std::move(callback);
}

void WritingSocketClient::setApiBaseUrlForTesting(const QString &apiBaseUrl)
{
    state().apiBaseUrlForTesting = apiBaseUrl;
}

void WritingSocketClient::setTimersForTesting(TimerSource *timers)
{
    state().timers = timers;
}

realtime::SocketIoClient *WritingSocketClient::currentSocket()
{
    return state().socket;
}

} // namespace vesk

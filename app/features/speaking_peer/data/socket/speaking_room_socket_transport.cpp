/*
 * Keeps at most one current socket.io client and turns its signals into an awaitable connect() and
 * a set of handlers. Each connect() creates a pending attempt shared by the socket's signal
 * handlers, disconnect() and the waiting coroutine; the first outcome settles it and resumes the
 * waiter, and later outcomes are ignored. After the first connect, reconnects, refusals and server
 * closes go to the handlers instead. Sockets are given up through disconnect(), which also clears
 * the token and fails an attempt still waiting.
 */
#include "features/speaking_peer/data/socket/speaking_room_socket_transport.h"

#include "core/realtime/socket_io_client.h"
#include "core/utils/clock.h"
#include "core/utils/with_timeout.h"
#include "features/speaking_peer/utils/speaking_peer_log.h"

#include <QUrl>

#include <coroutine>

namespace vesk {

// One connection attempt: settled once, by the socket's first connect or its first error.
namespace detail {

struct RoomSocketPending {
    bool settled = false;
    std::exception_ptr error;
    // Room for one waiter: a second await on the same attempt would overwrite the first handle,
    // which would then not be resumed.
    std::coroutine_handle<> waiter;

    void settle(std::exception_ptr failure = nullptr)
    {
        if (settled)
            return;
        // The result is stored before the waiter is resumed, because resume() runs the coroutine
        // right here and await_resume reads the error at once.
        settled = true;
        error = std::move(failure);
        if (auto resume = std::exchange(waiter, {}))
            resume.resume();
    }
};

} // namespace detail

namespace {

using Pending = detail::RoomSocketPending;

struct PendingAwaiter {
    explicit PendingAwaiter(std::shared_ptr<Pending> awaited)
        : pending(std::move(awaited))
    {
    }
    std::shared_ptr<Pending> pending;
    // An attempt settled before it is awaited does not suspend; otherwise the waiter would be
    // stored after the only settle that could resume it.
    [[nodiscard]] bool await_ready() const noexcept { return pending->settled; }
    void await_suspend(std::coroutine_handle<> waiter) { pending->waiter = waiter; }
    void await_resume() const
    {
        if (pending->error)
            std::rethrow_exception(pending->error);
    }
};

// Wraps the awaiter in a task for withTimeout; the pointer taken by value keeps the attempt alive
// in the coroutine's frame.
QCoro::Task<void> awaitPending(std::shared_ptr<Pending> pending)
{
    co_await PendingAwaiter(std::move(pending));
}

} // namespace

IoSpeakingRoomSocketTransport::IoSpeakingRoomSocketTransport(QString apiBaseUrl, TimerSource *timers)
    : m_apiBaseUrl(std::move(apiBaseUrl))
    , m_timers(timers)
{
}

IoSpeakingRoomSocketTransport::~IoSpeakingRoomSocketTransport()
{
    disconnect();
}

QString IoSpeakingRoomSocketTransport::socketUrl(const QString &apiBaseUrl)
{
    // Only one slash is taken off: "api/" and "api" both give "api/speaking-room", but "api//"
    // gives "api//speaking-room".
    const QString base = apiBaseUrl.endsWith(u'/') ? apiBaseUrl.chopped(1) : apiBaseUrl;
    return base + QStringLiteral("/speaking-room");
}

bool IoSpeakingRoomSocketTransport::isConnected() const
{
    return m_socket && m_socket->isConnected();
}

QCoro::Task<void> IoSpeakingRoomSocketTransport::connect(QString token)
{
    // Only a socket that is already connected is kept. A second call during an attempt goes on to
    // disconnect(), which fails the first call with "connect_error", even for the same token.
    if (isConnected() && m_token == token)
        co_return;
    // Has to come before the token is stored, since disconnect() clears it.
    disconnect();
    m_token = token;

    realtime::SocketIoOptions options;
    options.transports = {QStringLiteral("polling"), QStringLiteral("websocket")};
    options.forceNew = true;
    // The connection is started by hand below, once the signal handlers are in place, so no early
    // signal is missed.
    options.autoConnect = false;
    options.auth = QJsonObject{{QStringLiteral("token"), token}};
    if (QUrl(m_apiBaseUrl).scheme() == QLatin1String("https"))
        options.extraHeaders = {{"X-Requested-With", "XMLHttpRequest"}};
    if (m_timers)
        options.timers = m_timers;

    auto *socket = new realtime::SocketIoClient(QUrl(socketUrl(m_apiBaseUrl)), options);
    m_socket = socket;
    auto pending = std::make_shared<Pending>();
    m_pending = pending;
    // Belongs to this one socket and is shared by its handlers, to tell its first connect from a
    // later return.
    auto everConnected = std::make_shared<bool>(false);

    QObject::connect(socket, &realtime::SocketIoClient::connected, socket, [this, pending, everConnected] {
        qCDebug(lcSpeakingPeerSocket) << "room socket connected";
        // The first connect finds false and settles the attempt; the second and later ones find
        // true and go to the reconnected handler.
        if (std::exchange(*everConnected, true)) {
            if (m_onReconnected)
                m_onReconnected();
            return;
        }
        pending->settle();
    });
    QObject::connect(socket, &realtime::SocketIoClient::connectError, socket,
        [this, socket, pending, everConnected](const QString &message, const QJsonValue &) {
            qCDebug(lcSpeakingPeerSocket).noquote() << "room socket connect error:" << message;
            const QString text = message.isEmpty() ? QStringLiteral("connect_error") : message;
            // Over an open connection the error is the server's answer to the handshake: a refusal
            // of the token, which asking again with the same token cannot change. A server that
            // cannot be reached is tried again by the client.
            const bool refused = socket->manager() && socket->manager()->isOpen();
            if (!refused) {
                pending->settle(std::make_exception_ptr(SpeakingRoomSocketConnectError(text)));
                return;
            }
            pending->settle(std::make_exception_ptr(SpeakingRoomSocketRefusedError(text)));
            // Settling may have resumed a caller that has already replaced or closed the socket; a
            // newer one must not be closed on behalf of this one.
            if (socket != m_socket)
                return;
            disconnect();
            // A refusal on the first connect has already reached the caller as an exception, so
            // only a socket that had been connected reports it here.
            if (*everConnected && m_onRefused)
                m_onRefused();
        });
    QObject::connect(socket, &realtime::SocketIoClient::disconnected, socket, [this, socket](const QString &reason) {
        qCDebug(lcSpeakingPeerSocket).noquote() << "room socket disconnected:" << reason;
        // The server ended this socket's place in the namespace: the client does not ask again,
        // so the socket is closed here and its users are told, instead of a socket that looks
        // joined and hears nothing.
        if (reason != QLatin1String("io server disconnect") || socket != m_socket)
            return;
        // Closed before the handler runs, so that a handler that connects again does not have its
        // new socket closed afterwards.
        disconnect();
        if (m_onServerClosed)
            m_onServerClosed();
    });
    QObject::connect(socket, &realtime::SocketIoClient::eventReceived, socket,
        [this](const QString &name, const QJsonArray &arguments) {
            if (m_onEvent)
                m_onEvent(name, arguments.isEmpty() ? QJsonValue(QJsonValue::Undefined) : arguments.at(0));
        });
    socket->connectToServer();

    try {
        // Throws whatever error the attempt was settled with; only running out of time is turned
        // into the transport's own timeout error below.
        co_await withTimeout(awaitPending(pending), connectTimeout, m_timers ? *m_timers : systemTimers());
    } catch (const TimeoutError &) {
        throw SpeakingRoomSocketTimeoutError();
    }
}

void IoSpeakingRoomSocketTransport::emitEvent(const QString &event, const QJsonObject &payload)
{
    if (m_socket)
        m_socket->emitEvent(event, QJsonArray{payload});
}

void IoSpeakingRoomSocketTransport::disconnect()
{
    m_token.reset();
    // Taken out of the member before settling, because the resumed coroutine may call back into
    // this object. For an attempt that already succeeded, settling changes nothing.
    if (auto pending = std::exchange(m_pending, nullptr))
        pending->settle(std::make_exception_ptr(SpeakingRoomSocketConnectError(QStringLiteral("connect_error"))));
    if (QPointer<realtime::SocketIoClient> socket = std::exchange(m_socket, nullptr)) {
        // The signals are cut before the close, so that what the socket emits while closing does
        // not reach the handlers set up in connect().
        QObject::disconnect(socket, nullptr, nullptr, nullptr);
        socket->disconnectFromServer();
        // Later: this may run inside one of the socket's own signals.
        socket->deleteLater();
    }
}

} // namespace vesk

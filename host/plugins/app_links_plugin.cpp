#include "plugins/app_links_plugin.h"

#include "plugins/plugin_registrations.h"
#include "vesk/platform/channels.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include <unistd.h>

namespace vesk::host {

namespace {

using namespace std::chrono_literals;

constexpr auto clientSilenceLimit = 5s;
const QByteArray acknowledgement = QByteArrayLiteral("ok\n");

// One link as it arrives on the socket: encoded URLs are printable ASCII without spaces.
std::optional<QUrl> linkFromMessage(const QByteArray &message)
{
    if (message.isEmpty() || message.size() > maxForwardedLinkSize)
        return std::nullopt;
    for (const char c : message) {
        if (c <= ' ' || c > '~')
            return std::nullopt;
    }
    const QUrl url = QUrl::fromEncoded(message, QUrl::StrictMode);
    if (!isAcceptedLink(url))
        return std::nullopt;
    return url;
}

} // namespace

bool isAcceptedLink(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme();
    if (scheme == u"vesk")
        return true;
    return (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

std::optional<QUrl> launchLinkFromArguments(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QUrl url(arguments.at(i));
        if (isAcceptedLink(url))
            return url;
    }
    return std::nullopt;
}

QString defaultLinkServerName()
{
    const QString name = QStringLiteral("kolvani-links-%1").arg(::getuid());
#ifdef Q_OS_LINUX
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return QDir(runtime).filePath(name);
#endif
    return name; // macOS: in the user's own temporary folder
}

bool handOverLaunch(const QStringList &arguments, const QString &serverName, std::chrono::milliseconds timeout)
{
    QByteArray message;
    if (const auto link = launchLinkFromArguments(arguments)) {
        message = link->toEncoded();
        if (!linkFromMessage(message)) {
            // The running instance would drop the whole launch; it still comes to the front.
            qWarning().noquote() << "The link is too long to hand over to the running Kolvani.";
            message.clear();
        }
    }

    QLocalSocket socket;
    socket.connectToServer(serverName);
    const int waitMs = static_cast<int>(timeout.count());
    if (!socket.waitForConnected(waitMs))
        return false;
    socket.write(message + '\n');
    if (!socket.waitForBytesWritten(waitMs))
        return false;
    QByteArray reply;
    while (reply.size() < acknowledgement.size()) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(waitMs))
            break;
        reply += socket.read(acknowledgement.size() - reply.size());
    }
    return reply == acknowledgement;
}

LocalAppLinksPlugin::LocalAppLinksPlugin(const QStringList &arguments, const QString &serverName)
    : m_initialLink(launchLinkFromArguments(arguments))
    , m_server(std::make_unique<QLocalServer>())
{
    listen(serverName);
}

LocalAppLinksPlugin::~LocalAppLinksPlugin() = default;

std::optional<QUrl> LocalAppLinksPlugin::initialLink() const
{
    return m_initialLink;
}

platform::Subscription LocalAppLinksPlugin::onLink(std::function<void(const QUrl &)> callback)
{
    return m_links.add(std::move(callback));
}

platform::Subscription LocalAppLinksPlugin::onHandOver(std::function<void()> callback)
{
    return m_handOvers.add(std::move(callback));
}

bool LocalAppLinksPlugin::isListening() const
{
    return m_server->isListening();
}

void LocalAppLinksPlugin::listen(const QString &serverName)
{
    // Listening replaces whatever socket file has the name, so ask first whether an instance
    // answers there; a file left by one that crashed refuses the connection.
    {
        QLocalSocket probe;
        probe.connectToServer(serverName);
        if (probe.waitForConnected(500)) {
            probe.abort();
            return;
        }
    }
    // Only this user may connect.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(serverName)) {
        qWarning().noquote() << "Links from later launches will not arrive:" << m_server->errorString();
        return;
    }
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection())
            receive(socket);
    });
}

void LocalAppLinksPlugin::receive(QLocalSocket *socket)
{
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    socket->setReadBufferSize(maxForwardedLinkSize + 2);
    QTimer::singleShot(clientSilenceLimit, socket, [socket] { socket->abort(); });

    auto received = std::make_shared<QByteArray>();
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, received] {
        if (socket->state() != QLocalSocket::ConnectedState)
            return;
        *received += socket->readAll();
        const qsizetype end = received->indexOf('\n');
        if (end < 0) {
            if (received->size() > maxForwardedLinkSize)
                socket->abort();
            return; // the rest is still on its way
        }
        if (end != received->size() - 1) {
            socket->abort();
            return;
        }
        // An empty line is a launch without a link.
        const auto link = end == 0 ? std::nullopt : linkFromMessage(received->first(end));
        if (end > 0 && !link) {
            socket->abort();
            return;
        }
        socket->write(acknowledgement);
        socket->disconnectFromServer();
        m_handOvers.notify();
        if (link)
            m_links.notify(*link);
    });
}

void registerAppLinksPlugin(platform::PluginRegistrar &registrar)
{
    registrar.publish(
        platform::channels::appLinks, std::make_shared<LocalAppLinksPlugin>(QCoreApplication::arguments()));
}

} // namespace vesk::host

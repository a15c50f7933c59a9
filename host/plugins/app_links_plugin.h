#pragma once

#include "vesk/platform/app_links.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

class QLocalServer;
class QLocalSocket;

namespace vesk::host {

// The most bytes one forwarded link may take on the socket, its newline excluded.
inline constexpr qsizetype maxForwardedLinkSize = 4096;

// A link that may open the application: the application's own "vesk" scheme, or an
// http/https link with a host.
[[nodiscard]] bool isAcceptedLink(const QUrl &url);

// The launch link: the first program argument that is an accepted link, as a desktop entry's
// "%u" passes it. `arguments` is the whole command line; its first entry (the program) is skipped.
[[nodiscard]] std::optional<QUrl> launchLinkFromArguments(const QStringList &arguments);

// Where the running instance takes links from later launches: a local socket of this user's
// own (in the runtime folder on Linux, whose /tmp is shared by all users).
[[nodiscard]] QString defaultLinkServerName();

// Hands a later launch to the instance already running: its launch link, or nothing when it
// has none (the running instance then only comes to the front). True when that instance
// confirmed, so this process should end; false when nobody listens on `serverName` or the
// listener did not confirm. Blocks for at most about `timeout` per step, before the event loop
// runs.
[[nodiscard]] bool handOverLaunch(const QStringList &arguments, const QString &serverName = defaultLinkServerName(),
    std::chrono::milliseconds timeout = std::chrono::seconds(2));

// The launch link, and the launches handed over by later ones over a local socket.
// Protocol, one launch per connection: the client sends the encoded URL and a newline, or the
// newline alone for a launch without a link; the server answers "ok\n" when it took the
// launch and closes the connection. Anything else (no newline within the size bound, bytes
// after it, a non-ASCII or unaccepted link, silence) is dropped without an answer.
class LocalAppLinksPlugin final : public platform::AppLinksPlugin {
public:
    explicit LocalAppLinksPlugin(const QStringList &arguments, const QString &serverName = defaultLinkServerName());
    ~LocalAppLinksPlugin() override;

    [[nodiscard]] std::optional<QUrl> initialLink() const override;
    [[nodiscard]] platform::Subscription onLink(std::function<void(const QUrl &)> callback) override;
    // For the host: every launch handed over, with or without a link, before its link is
    // delivered.
    [[nodiscard]] platform::Subscription onHandOver(std::function<void()> callback);

    // False when another instance already serves the name (or it could not be taken).
    [[nodiscard]] bool isListening() const;

private:
    void listen(const QString &serverName);
    void receive(QLocalSocket *socket);

    std::optional<QUrl> m_initialLink;
    std::unique_ptr<QLocalServer> m_server;
    platform::Listeners<const QUrl &> m_links;
    platform::Listeners<> m_handOvers;
};

} // namespace vesk::host

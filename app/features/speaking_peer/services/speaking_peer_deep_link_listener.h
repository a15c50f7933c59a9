#pragma once

#include "vesk/platform/listeners.h"

#include <QPointer>
#include <QUrl>

namespace vesk {

class Router;
namespace platform {
class AppLinksPlugin;
}

// Turns room invitations handed to the app (the link it was started with, and later ones) into
// the join page: the router goes to "/speaking-peer/join?roomId=<id>", signed in or not. Other
// links, and invitations without a valid room id, are ignored without a word.
class SpeakingPeerDeepLinkListener {
public:
    SpeakingPeerDeepLinkListener(Router *router, platform::AppLinksPlugin &links);
    ~SpeakingPeerDeepLinkListener();
    SpeakingPeerDeepLinkListener(const SpeakingPeerDeepLinkListener &) = delete;
    SpeakingPeerDeepLinkListener &operator=(const SpeakingPeerDeepLinkListener &) = delete;

    // Handles the starting link, then listens for later ones (once: a second start only handles
    // the starting link again). A source that fails to give the starting link ends it there.
    void start();
    void dispose();
    [[nodiscard]] bool isSubscribed() const { return m_subscription.isActive(); }

private:
    void navigateIfJoin(const QUrl &link);

    QPointer<Router> m_router;
    platform::AppLinksPlugin &m_links;
    platform::Subscription m_subscription;
};

} // namespace vesk

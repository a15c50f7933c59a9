/*
 * Sends the link the app was started with and links arriving later through one filter,
 * navigateIfJoin, which moves the router only when a link converts to a join location.
 */
#include "features/speaking_peer/services/speaking_peer_deep_link_listener.h"

#include "core/router/router.h"
#include "features/speaking_peer/utils/speaking_peer_links.h"
#include "features/speaking_peer/utils/speaking_peer_log.h"
#include "vesk/platform/app_links.h"

#include <exception>

namespace vesk {

SpeakingPeerDeepLinkListener::SpeakingPeerDeepLinkListener(Router *router, platform::AppLinksPlugin &links)
    : m_router(router)
    , m_links(links)
{
}

SpeakingPeerDeepLinkListener::~SpeakingPeerDeepLinkListener()
{
    // The onLink callback captures this, so the subscription has to end before the object does.
    dispose();
}

void SpeakingPeerDeepLinkListener::start()
{
    try {
        if (const auto initial = m_links.initialLink())
            navigateIfJoin(*initial);
    } catch (const std::exception &error) {
        qCWarning(lcSpeakingPeer) << "starting link unavailable:" << speakingPeerLogText(error);
        return;
    }
    if (!m_subscription.isActive())
        m_subscription = m_links.onLink([this](const QUrl &link) { navigateIfJoin(link); });
}

void SpeakingPeerDeepLinkListener::dispose()
{
    m_subscription.cancel();
}

void SpeakingPeerDeepLinkListener::navigateIfJoin(const QUrl &link)
{
    const auto location = SpeakingPeerDeepLinkHandler::toJoinLocation(link);
    // m_router is a QPointer, so a link arriving after the router is gone is dropped.
    if (location && m_router)
        m_router->go(*location);
}

} // namespace vesk

/*
 * Follows the router's location changes on behalf of one page and calls back when that page is
 * still on a stack but not on view. `start` ties the router's signal to the anchor's lifetime, and
 * each signal has `placeOf` search the root stack first and then the shell's branches. `stop`
 * undoes both the connection and the remembered page.
 */
#include "features/speaking_peer/presentation/speaking_peer_page_leave_watch.h"

#include "core/router/root_navigator.h"
#include "core/router/router.h"

namespace vesk {

void SpeakingPeerPageLeaveWatch::start(QObject *anchor, std::function<void()> onLeft)
{
    // A second `start` replaces the first watch, even when it then finds no router or page.
    stop();
    Router *router = rootNavigator().router();
    RouterPage *page = Router::pageOf(anchor);
    if (!router || !page)
        return;
    m_page = page;
    m_connection = QObject::connect(router, &Router::locationChanged, anchor,
        [this, router = QPointer<Router>(router), onLeft = std::move(onLeft)] {
            if (!router || !m_page || placeOf(*router, m_page) != Place::hidden)
                return;
            // Once: what leaving does may change the location again.
            const auto left = onLeft;
            // Stopping comes before the call, so a location change made inside `left` cannot enter
            // here again.
            stop();
            left();
        });
}

void SpeakingPeerPageLeaveWatch::stop()
{
    QObject::disconnect(m_connection);
    m_connection = {};
    m_page.clear();
}

SpeakingPeerPageLeaveWatch::Place SpeakingPeerPageLeaveWatch::placeOf(const Router &router, const RouterPage *page)
{
    const QList<RouterPage *> &root = router.pages();
    if (!page || root.isEmpty())
        return Place::gone;
    if (root.contains(page))
        return root.constLast() == page ? Place::shown : Place::hidden;
    const RouterPage *shellPage = nullptr;
    for (const RouterPage *candidate : root)
        if (candidate->shell())
            shellPage = candidate;
    if (!shellPage)
        return Place::gone;
    const RouterShell *shell = shellPage->shell();
    for (int index = 0; index < shell->branchCount(); ++index) {
        const QList<RouterPage *> &pages = shell->branch(index)->pages();
        if (!pages.contains(page))
            continue;
        // A branch page is on view only if all three hold: for example, the top page of branch 1
        // is hidden while branch 0 is current.
        const bool shown = root.constLast() == shellPage && index == shell->currentIndex() && pages.constLast() == page;
        return shown ? Place::shown : Place::hidden;
    }
    return Place::gone;
}

} // namespace vesk

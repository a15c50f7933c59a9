#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>

namespace vesk {

class Router;
class RouterPage;

// Tells a page's controller that the learner left its page while the page stays on its stack: a
// shell branch stays alive while hidden (another section, the sidebar, a link to elsewhere), and
// a page below another is not shown either. Such a page is left the way its back arrow leaves it,
// so that nothing it started (a partner search, the room socket) goes on behind the learner's
// back. A page taken off every stack (a page replacing it, signing out) is going, and its own
// destruction cleans up; it is not reported.
class SpeakingPeerPageLeaveWatch {
public:
    enum class Place { shown, hidden, gone };

    SpeakingPeerPageLeaveWatch() = default;
    SpeakingPeerPageLeaveWatch(const SpeakingPeerPageLeaveWatch &) = delete;
    SpeakingPeerPageLeaveWatch &operator=(const SpeakingPeerPageLeaveWatch &) = delete;
    ~SpeakingPeerPageLeaveWatch() { stop(); }

    // Watches the page that holds `anchor` (the controller the page declares). `onLeft` runs once,
    // on the first change of location that leaves the page hidden; then the watch stops. Without
    // a router or outside a router's page it never runs.
    void start(QObject *anchor, std::function<void()> onLeft);
    void stop();

    [[nodiscard]] static Place placeOf(const Router &router, const RouterPage *page);

private:
    QMetaObject::Connection m_connection;
    QPointer<RouterPage> m_page;
};

} // namespace vesk

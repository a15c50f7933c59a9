#include "core/router/root_navigator.h"

#include "core/router/router.h"

#include <QJSEngine>

namespace vesk {

RootNavigator::RootNavigator(QObject *parent)
    : QObject(parent)
{
}

RootNavigator *RootNavigator::create(QQmlEngine *, QJSEngine *)
{
    RootNavigator *navigator = &rootNavigator();
    QJSEngine::setObjectOwnership(navigator, QJSEngine::CppOwnership);
    return navigator;
}

bool RootNavigator::isMounted() const
{
    return m_router && m_router->hasView() && !m_router->pages().isEmpty();
}

void RootNavigator::attach(Router *router)
{
    if (m_router == router)
        return;
    for (const auto &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_router = router;
    if (router) {
        m_connections << connect(router, &Router::viewAttachmentChanged, this, &RootNavigator::updateMounted)
                      << connect(router, &Router::pagesChanged, this, &RootNavigator::updateMounted)
                      << connect(router, &QObject::destroyed, this, [this] {
                             Q_EMIT routerChanged();
                             updateMounted();
                         });
    }
    Q_EMIT routerChanged();
    updateMounted();
}

void RootNavigator::updateMounted()
{
    const bool mounted = isMounted();
    if (m_mounted == mounted)
        return;
    m_mounted = mounted;
    Q_EMIT mountedChanged();
}

RootNavigator &rootNavigator()
{
    static RootNavigator navigator(nullptr);
    return navigator;
}

} // namespace vesk

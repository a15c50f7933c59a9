#pragma once

// The root navigator handle: how code outside the pages (session hooks, snack bar, coordinators)
// reaches the app's router and learns whether a page is on screen. One per process; the router given
// it in its config attaches itself. QML reads it as the singleton RootNavigator.

#include "core/router/router.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace vesk {

class RootNavigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(vesk::Router *router READ router NOTIFY routerChanged)
    Q_PROPERTY(bool mounted READ isMounted NOTIFY mountedChanged)

public:
    // No default argument: Qt 6.4's QML prefers a default constructor to create(), which would
    // give QML a navigator of its own instead of the process-wide one.
    explicit RootNavigator(QObject *parent);

    static RootNavigator *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    [[nodiscard]] Router *router() const { return m_router; }
    // A view shows the router and the router has a page: there is a context to navigate or notify in.
    [[nodiscard]] bool isMounted() const;

    void attach(Router *router);

Q_SIGNALS:
    void routerChanged();
    void mountedChanged();

private:
    void updateMounted();

    QPointer<Router> m_router;
    QList<QMetaObject::Connection> m_connections;
    bool m_mounted = false;
};

[[nodiscard]] RootNavigator &rootNavigator();

} // namespace vesk

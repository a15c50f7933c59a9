#pragma once

// The C++ side of RouterView: attaches the view to its router (the root navigator counts as mounted
// while one is attached) and turns a page's component (URL, or type name of module Vesk) into a
// QQmlComponent, once per component.

#include "core/router/router.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vesk {

class RouterViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vesk::Router *router READ router WRITE setRouter NOTIFY routerChanged)

public:
    explicit RouterViewModel(QObject *parent = nullptr);
    ~RouterViewModel() override;

    [[nodiscard]] Router *router() const { return m_router; }
    void setRouter(Router *router);

    // Null (with a warning) when the component cannot be loaded.
    Q_INVOKABLE QQmlComponent *component(const QString &page);

Q_SIGNALS:
    void routerChanged();

private:
    QPointer<Router> m_router;
    QHash<QString, QQmlComponent *> m_components;
};

} // namespace vesk

#include "core/router/router_view_model.h"

#include "core/router/router.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>

namespace vesk {

RouterViewModel::RouterViewModel(QObject *parent)
    : QObject(parent)
{
}

RouterViewModel::~RouterViewModel()
{
    if (m_router)
        m_router->detachView();
}

void RouterViewModel::setRouter(Router *router)
{
    if (m_router == router)
        return;
    if (m_router)
        m_router->detachView();
    m_router = router;
    if (m_router)
        m_router->attachView();
    Q_EMIT routerChanged();
}

QQmlComponent *RouterViewModel::component(const QString &page)
{
    if (QQmlComponent *cached = m_components.value(page))
        return cached;
    QQmlEngine *engine = qmlEngine(this);
    if (!engine)
        return nullptr;

    auto *component = new QQmlComponent(engine, this);
    static const QRegularExpression typeName(QStringLiteral("^[A-Z][A-Za-z0-9_]*$"));
    if (typeName.match(page).hasMatch()) {
        // Qt 6.4 cannot create a component from a module and a type name, so a one-line document does;
        // the app's own module Vesk imports the module of every layer and feature.
        component->setData("import Vesk\n" + page.toUtf8() + " {}\n",
            QUrl(QStringLiteral("qrc:/qt/qml/Vesk/Core/router/%1.page.qml").arg(page)));
    } else {
        component->loadUrl(QUrl(page), QQmlComponent::PreferSynchronous);
    }
    if (component->isError()) {
        qWarning().noquote() << "Router: cannot load page" << page << ":" << component->errorString();
        delete component;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(component, QQmlEngine::CppOwnership);
    m_components.insert(page, component);
    return component;
}

} // namespace vesk

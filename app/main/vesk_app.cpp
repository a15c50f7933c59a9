#include "main/vesk_app.h"

#include "core/localization/locale_provider.h"
#include "core/registration/feature_registry.h"
#include "core/router/app_router.h"
#include "core/session/session_events.h"
#include "main/session_scope.h"

#include <QQmlEngine>

namespace vesk {

VeskApp::VeskApp(QObject *parent)
    : QObject(parent)
{
    ProviderContainer *container = appContainer();
    if (!container) {
        qCritical("VeskApp: no provider container installed");
        return;
    }
    activateBinders(*container);
    m_router = container->read(appRouterProvider);
    installSessionHooks(*container);

    m_subscriptions.push_back(
        container->listen(localeProvider, [this](const auto &, const QString &next) { applyLanguage(next); }));
    applyLanguage(container->read(localeProvider));
}

VeskApp::~VeskApp() = default;

void VeskApp::activateBinders(ProviderContainer &container)
{
    // Listening keeps each binder alive for the life of the application, in the features' order.
    for (const auto &binder : container.read(featuresProvider)->binders()) {
        m_subscriptions.push_back(binder.activate(container));
        m_binderNames << binder.name;
    }
}

void VeskApp::installSessionHooks(ProviderContainer &container)
{
    // The hooks are this root's connections to its container's session events: they end with the
    // root, and one that fires after the container was replaced does nothing.
    ProviderContainer *installed = &container;
    const auto live
        = [installed]() -> ProviderContainer * { return appContainer() == installed ? installed : nullptr; };
    m_sessionEvents = container.read(sessionEventsProvider);
    // From the start of a session's end until the next session, the session's providers stay
    // closed: the pages still showing (on their way out, or waiting for the way to "/") load
    // nothing of it again.
    connect(m_sessionEvents.get(), &SessionEvents::sessionEnding, this, [live] {
        if (auto *target = live())
            closeSessionScopedProviders(*target);
    });
    connect(m_sessionEvents.get(), &SessionEvents::sessionEnded, this, [live] {
        if (auto *target = live()) {
            target->invalidate(sessionEndScope);
            closeSessionScopedProviders(*target);
        }
    });
    connect(m_sessionEvents.get(), &SessionEvents::guestExpired, this, [live] {
        if (auto *target = live())
            closeSessionScopedProviders(*target);
    });
    connect(m_sessionEvents.get(), &SessionEvents::sessionBeginning, this, [live] {
        if (auto *target = live())
            target->reopen(sessionScope);
    });
    connect(m_sessionEvents.get(), &SessionEvents::sessionEstablished, this, [live] {
        if (auto *target = live())
            openSessionScopedProviders(*target);
    });
}

void VeskApp::applyLanguage(const QString &code)
{
    const QString before = m_translators.language();
    m_translators.apply(code, qmlEngine(this));
    if (m_translators.language() != before)
        Q_EMIT languageChanged();
}

} // namespace vesk

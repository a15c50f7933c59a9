#include "main/vesk_app.h"

#include "core/analytics/analytics_providers.h"
#include "core/localization/locale_provider.h"
#include "core/router/app_router.h"
#include "core/sync/offline_sync_providers.h"
#include "features/auth/domain/auth_providers.h"
#include "features/auth/services/auth_session_navigation.h"
#include "features/listening/domain/listening_providers.h"
#include "features/speaking_peer/domain/speaking_peer_providers.h"
#include "features/vocab/domain/vocab_providers.h"
#include "features/writing/domain/writing_providers.h"
#include "main/session_scope.h"
#include "shared/providers/practice_context_providers.h"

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
    // Listening keeps each binder alive for the life of the application; the order matters.
    const auto keep = [&](const auto &binder) {
        m_subscriptions.push_back(container.listen(binder, [](const auto &, const auto &) {}));
        (void)container.read(binder);
        m_binderNames << binder.name();
    };
    keep(writingCorrectionWsBinderProvider);
    keep(speakingPeerDeepLinkBinderProvider);
    keep(practiceContextRouteBinderProvider);
    keep(firebaseInitializedProvider);
    keep(analyticsAttributionBootstrapProvider);
    keep(listeningTourModeSyncProvider);
    keep(offlineSubmitQueueReconnectBinderProvider);
    keep(vocabReconnectBinderProvider);
}

void VeskApp::installSessionHooks(ProviderContainer &container)
{
    // The hooks reach the container through the app's pointer, so a hook that outlives this
    // root does nothing rather than touch a dead container.
    ProviderContainer *installed = &container;
    const auto live
        = [installed]() -> ProviderContainer * { return appContainer() == installed ? installed : nullptr; };
    AuthSessionNavigation::registerOnSessionEnded([live] {
        if (auto *target = live()) {
            target->invalidate(loginStateProvider);
            target->invalidate(forgotPasswordStateProvider);
            target->invalidate(resetPasswordStateProvider);
            invalidateSessionScopedProviders(*target);
        }
    });
    AuthSessionNavigation::registerOnGuestExpired([live] {
        if (auto *target = live())
            invalidateSessionScopedProviders(*target);
    });
    AuthSessionNavigation::registerOnSessionEstablished([live] {
        if (auto *target = live())
            invalidateSessionScopedProviders(*target);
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

#include "core/providers/provider_watch.h"

#include "core/providers/providers.h"

#include <QDebug>

namespace vesk {

ProviderWatch::ProviderWatch(QObject *parent)
    : QObject(parent)
{
}

ProviderWatch::~ProviderWatch() = default;

void ProviderWatch::setProvider(const QString &provider)
{
    if (provider == m_provider)
        return;
    m_provider = provider;
    Q_EMIT providerChanged();
    if (m_complete)
        attach();
}

void ProviderWatch::componentComplete()
{
    m_complete = true;
    attach();
}

void ProviderWatch::refresh()
{
    if (const auto element = m_element.lock())
        element->invalidate();
}

void ProviderWatch::attach()
{
    m_subscription.close();
    m_element.reset();

    const auto fail = [this](const QString &message) {
        qWarning().noquote() << "ProviderWatch:" << message;
        apply({false, true, message, {}});
    };
    if (m_provider.isEmpty())
        return apply({});
    const auto *definition = ProviderBase::findByName(m_provider);
    if (!definition)
        return fail(QStringLiteral("unknown provider \"%1\"").arg(m_provider));
    auto *container = appContainer();
    if (!container)
        return fail(QStringLiteral("no provider container for \"%1\"").arg(m_provider));

    try {
        const auto element = detail::ProviderAccess::element(*container, *definition);
        element->ensureBuilt();
        // Errors matter here too, so this listens to every change, not only to values.
        m_subscription
            = ProviderSubscription(element, element->addListener([this](const void *, const void *) { update(); }));
        m_element = element;
    } catch (...) {
        return fail(errorMessageOf(std::current_exception()));
    }
    update();
}

void ProviderWatch::update()
{
    const auto element = m_element.lock();
    if (!element || !element->container())
        return apply({false, true, QStringLiteral("provider container is gone"), {}});
    apply(element->erasedState());
}

void ProviderWatch::apply(detail::ErasedState state)
{
    const auto previous = std::exchange(m_state, std::move(state));
    if (previous.loading != m_state.loading)
        Q_EMIT loadingChanged();
    if (previous.hasError != m_state.hasError || previous.error != m_state.error)
        Q_EMIT errorChanged();
    if (previous.value != m_state.value)
        Q_EMIT valueChanged();
}

} // namespace vesk

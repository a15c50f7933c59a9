#include "core/providers/provider_watch.h"

#include "core/network/network_error_l10n.h"
#include "core/providers/providers.h"
#include "core/router/router.h"
#include "core/router/router_page.h"

#include <QDebug>

#include <stdexcept>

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

void ProviderWatch::setArgument(const QVariant &argument)
{
    if (argument == m_argument)
        return;
    m_argument = argument;
    Q_EMIT argumentChanged();
    if (m_complete)
        attach();
}

void ProviderWatch::componentComplete()
{
    m_complete = true;
    // A page the router has let go of (popped, replaced, signed out of) may stay on screen while
    // its view animates it out. It asks nothing more of its provider: a provider dropped meanwhile
    // (a sign-out drops the session's) would otherwise load again for a page that is going, and
    // ask the server without a session. It keeps showing what it showed.
    if (RouterPage *page = Router::pageOf(this)) {
        connect(page, &QObject::destroyed, this, [this] {
            m_pageGone = true;
            m_subscription.close();
            m_element.reset();
        });
    }
    attach();
}

void ProviderWatch::refresh()
{
    if (const auto element = m_element.lock())
        element->invalidate();
}

void ProviderWatch::fail(const QString &why)
{
    qWarning().noquote() << "ProviderWatch:" << why;
    apply({false, true, std::make_exception_ptr(std::logic_error(why.toStdString())), {}});
}

void ProviderWatch::attach()
{
    m_subscription.close();
    m_element.reset();
    if (m_pageGone)
        return;

    if (m_provider.isEmpty())
        return apply({});
    const ProviderBase *definition = ProviderBase::findByName(m_provider);
    std::unique_ptr<ProviderBase> member;
    if (!definition) {
        const auto *family = FamilyBase::findByName(m_provider);
        if (!family)
            return fail(QStringLiteral("unknown provider \"%1\"").arg(m_provider));
        // Bindings may set the argument after the name: nothing to show until it comes.
        if (!m_argument.isValid() || m_argument.isNull())
            return apply({});
        member = family->memberFor(m_argument);
        if (!member) {
            return fail(QStringLiteral("the argument %1 does not fit the family \"%2\"")
                            .arg(m_argument.toString(), m_provider));
        }
        definition = member.get();
    }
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
        qWarning().noquote() << "ProviderWatch:" << m_provider << errorMessageOf(std::current_exception());
        return apply({false, true, std::current_exception(), {}});
    }
    update();
}

void ProviderWatch::update()
{
    const auto element = m_element.lock();
    if (!element || !element->container())
        return apply({false, true, std::make_exception_ptr(std::logic_error("provider container is gone")), {}});
    apply(element->erasedState());
}

void ProviderWatch::apply(const detail::ErasedState &state)
{
    Shown next;
    next.loading = state.loading;
    next.hasError = state.hasError;
    if (state.hasError) {
        const TextKey text = networkErrorToL10n(state.error);
        next.errorKey = text.id;
        next.errorArguments = text.arguments;
        next.noInternet = isNoInternetError(state.error);
    }
    next.value = state.value;

    const Shown previous = std::exchange(m_shown, std::move(next));
    if (previous.loading != m_shown.loading)
        Q_EMIT loadingChanged();
    if (previous.hasError != m_shown.hasError || previous.errorKey != m_shown.errorKey
        || previous.errorArguments != m_shown.errorArguments || previous.noInternet != m_shown.noInternet)
        Q_EMIT errorChanged();
    if (previous.value != m_shown.value)
        Q_EMIT valueChanged();
}

} // namespace vesk

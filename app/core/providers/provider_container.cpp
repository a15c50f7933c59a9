#include "core/providers/provider_container.h"

#include "core/providers/async_value.h"

#include <QDebug>
#include <QHash>
#include <QObject>

#include <algorithm>

namespace vesk {

namespace {

ProviderContainer *g_appContainer = nullptr;

QHash<QString, const ProviderBase *> &registry()
{
    static QHash<QString, const ProviderBase *> providers;
    return providers;
}

QHash<QString, const FamilyBase *> &familyRegistry()
{
    static QHash<QString, const FamilyBase *> families;
    return families;
}

// Callbacks of user code must not break the container's bookkeeping half-way.
template <typename F> void runGuarded(const char *what, const QString &provider, F &&f)
{
    try {
        f();
    } catch (...) {
        qWarning().noquote() << "Provider" << provider << what << "threw:" << errorMessageOf(std::current_exception());
    }
}

} // namespace

QString errorMessageOf(const std::exception_ptr &error)
{
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

// ---- ElementBase

namespace detail {

ElementBase::ElementBase(ProviderContainer &container, QString name)
    : m_container(&container)
    , m_name(std::move(name))
{
}

ElementBase::~ElementBase()
{
    if (m_ref)
        m_ref->dispose();
}

void ElementBase::ensureBuilt()
{
    if (m_building) {
        // Reading a state its own build has not produced yet can only be a cycle.
        if (!m_stateSet)
            throw ProviderCycleError("provider " + m_name.toStdString() + " depends on itself");
        return;
    }
    if (m_built)
        return;
    if (!m_container || m_container->m_shuttingDown || m_disposing)
        throw ProviderDisposedError("provider " + m_name.toStdString() + " read while being disposed");
    if (m_container->isClosed(m_origin) && holdClosed())
        return;

    m_building = true;
    m_stateSet = false;
    m_built = true;
    m_ref = std::shared_ptr<Ref>(new Ref(this, m_container));
    const auto ref = m_ref;
    try {
        buildState(*ref);
    } catch (...) {
        buildFailed(std::current_exception());
    }
    m_building = false;
    if (m_invalidateAfterBuild) {
        m_invalidateAfterBuild = false;
        invalidate();
    }
}

void ElementBase::invalidate()
{
    if (m_building) {
        m_invalidateAfterBuild = true;
        return;
    }
    if (!m_built)
        return;
    m_built = false;

    // Dependents go first: their clean-up may still use this provider's state.
    const auto dependents = std::exchange(m_dependents, {});
    for (const auto &dependent : dependents)
        dependent.element->invalidate();

    m_disposing = true;
    if (const auto ref = std::exchange(m_ref, nullptr))
        ref->dispose();
    discardState();
    m_disposing = false;

    if (hasListeners() && m_container && !m_container->isClosed(m_origin))
        m_container->scheduleRebuild(*this);
}

void ElementBase::addDependent(ElementBase *dependent, bool onValueChange)
{
    for (auto &existing : m_dependents) {
        if (existing.element == dependent) {
            existing.onValueChange = existing.onValueChange || onValueChange;
            return;
        }
    }
    m_dependents.push_back({dependent, onValueChange});
}

void ElementBase::removeDependent(ElementBase *dependent)
{
    std::erase_if(m_dependents, [dependent](const Dependent &d) { return d.element == dependent; });
}

std::shared_ptr<ListenerRecord> ElementBase::addListener(std::function<void(const void *, const void *)> callback)
{
    auto record = std::make_shared<ListenerRecord>(ListenerRecord{std::move(callback), true});
    m_listeners.push_back(record);
    return record;
}

void ElementBase::removeListener(const std::shared_ptr<ListenerRecord> &record)
{
    record->active = false;
    std::erase(m_listeners, record);
}

void ElementBase::notifyChanged(const void *previous, const void *next)
{
    std::vector<ElementBase *> stale;
    std::erase_if(m_dependents, [&stale](const Dependent &d) {
        if (!d.onValueChange)
            return false;
        stale.push_back(d.element);
        return true;
    });
    // Watchers first, so that a listener reading one of them sees it rebuilt.
    for (auto *dependent : stale)
        dependent->invalidate();

    const auto listeners = m_listeners;
    for (const auto &listener : listeners) {
        if (listener->active)
            runGuarded("listener", m_name, [&] { listener->callback(previous, next); });
    }
}

} // namespace detail

// ---- ProviderSubscription

ProviderSubscription::ProviderSubscription(
    std::weak_ptr<detail::ElementBase> element, std::shared_ptr<detail::ListenerRecord> record)
    : m_element(std::move(element))
    , m_record(std::move(record))
{
}

ProviderSubscription::ProviderSubscription(ProviderSubscription &&other) noexcept
    : m_element(std::move(other.m_element))
    , m_record(std::move(other.m_record))
{
}

ProviderSubscription &ProviderSubscription::operator=(ProviderSubscription &&other) noexcept
{
    if (this != &other) {
        close();
        m_element = std::move(other.m_element);
        m_record = std::move(other.m_record);
    }
    return *this;
}

ProviderSubscription::~ProviderSubscription()
{
    close();
}

void ProviderSubscription::close()
{
    if (!m_record)
        return;
    m_record->active = false;
    if (const auto element = m_element.lock())
        element->removeListener(m_record);
    m_record.reset();
    m_element.reset();
}

// ---- ProviderBase

ProviderBase::ProviderBase(QString name)
    : m_name(std::move(name))
    , m_origin(this)
{
    if (m_name.isEmpty())
        return;
    auto &providers = registry();
    if (providers.contains(m_name)) {
        qWarning().noquote() << "Provider name registered twice:" << m_name;
        return;
    }
    providers.insert(m_name, this);
    m_registered = true;
}

ProviderBase::ProviderBase(QString name, const FamilyBase &family, std::shared_ptr<const detail::ArgBase> arg)
    : m_name(std::move(name))
    , m_origin(&family)
    , m_arg(std::move(arg))
{
}

ProviderBase::~ProviderBase()
{
    if (m_registered)
        registry().remove(m_name);
}

const ProviderBase *ProviderBase::findByName(const QString &name)
{
    return registry().value(name, nullptr);
}

// ---- FamilyBase

FamilyBase::FamilyBase(QString name)
    : m_name(std::move(name))
{
    if (m_name.isEmpty())
        return;
    auto &families = familyRegistry();
    if (families.contains(m_name)) {
        qWarning().noquote() << "Provider family name registered twice:" << m_name;
        return;
    }
    families.insert(m_name, this);
    m_registered = true;
}

FamilyBase::~FamilyBase()
{
    if (m_registered)
        familyRegistry().remove(m_name);
}

const FamilyBase *FamilyBase::findByName(const QString &name)
{
    return familyRegistry().value(name, nullptr);
}

// ---- Ref

Ref::~Ref() = default;

void Ref::checkLive() const
{
    if (m_disposed)
        throw ProviderDisposedError("provider state was discarded");
}

std::shared_ptr<detail::ElementBase> Ref::elementFor(const ProviderBase &provider, Edge edge)
{
    checkLive();
    auto element = m_container->elementFor(provider);
    if (element.get() == m_owner)
        throw ProviderCycleError("provider " + m_owner->name().toStdString() + " depends on itself");
    element->ensureBuilt();
    // The build above may have discarded this one (a listener invalidating us, say).
    checkLive();
    if (edge != Edge::None) {
        element->addDependent(m_owner, edge == Edge::Value);
        m_watched.push_back(element);
    }
    return element;
}

void Ref::onDispose(std::function<void()> callback)
{
    checkLive();
    m_disposers.push_back(std::move(callback));
}

void Ref::invalidate(const ProviderBase &provider)
{
    checkLive();
    m_container->invalidate(provider);
}

void Ref::invalidate(const FamilyBase &family)
{
    checkLive();
    m_container->invalidate(family);
}

ProviderContainer &Ref::container() const
{
    checkLive();
    return *m_container;
}

void Ref::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    for (const auto &watched : std::exchange(m_watched, {})) {
        if (const auto element = watched.lock())
            element->removeDependent(m_owner);
    }
    m_subscriptions.clear();
    for (auto &callback : std::exchange(m_disposers, {}))
        runGuarded("onDispose callback", m_owner->name(), callback);
}

// ---- ProviderContainer

ProviderContainer::ProviderContainer(std::vector<Override> overrides)
    : m_scheduler(std::make_unique<QObject>())
{
    for (auto &entry : overrides)
        m_overrides.insert_or_assign(entry.m_origin, std::move(entry));
}

ProviderContainer::ProviderContainer(ProviderContainer &parent, std::vector<Override> overrides)
    : ProviderContainer(std::move(overrides))
{
    m_parent = &parent;
    parent.m_children.push_back(this);
}

ProviderContainer::~ProviderContainer()
{
    if (g_appContainer == this)
        g_appContainer = nullptr;
    shutdown();
    if (m_parent)
        std::erase(m_parent->m_children, this);
}

void ProviderContainer::shutdown()
{
    if (m_shuttingDown)
        return;
    m_shuttingDown = true;
    // Children share our elements; they go first, and stay unusable.
    for (auto *child : std::exchange(m_children, {})) {
        child->shutdown();
        child->m_parent = nullptr;
    }
    m_scheduler.reset();
    m_pendingRebuilds.clear();
    // Dispose every build (dependents first), then cut the elements loose: late work holding
    // one of them finds no container.
    const auto elements = std::exchange(m_creationOrder, {});
    for (const auto &element : elements)
        element->invalidate();
    for (const auto &element : elements) {
        element->m_container = nullptr;
        for (const auto &listener : element->m_listeners)
            listener->active = false;
        element->m_listeners.clear();
    }
    m_elements.clear();
}

ProviderContainer &ProviderContainer::ownerOf(const void *origin)
{
    ProviderContainer *container = this;
    while (true) {
        if (container->m_overrides.contains(origin) || !container->m_parent)
            return *container;
        container = container->m_parent;
    }
}

std::shared_ptr<detail::ElementBase> ProviderContainer::elementFor(const ProviderBase &provider)
{
    auto &owner = ownerOf(provider.m_origin);
    const auto key = provider.key();
    if (const auto found = owner.m_elements.find(key); found != owner.m_elements.end())
        return found->second;
    if (owner.m_shuttingDown)
        throw ProviderDisposedError("provider " + provider.name().toStdString() + " read from a disposed container");

    const auto overridden = owner.m_overrides.find(provider.m_origin);
    auto element = overridden != owner.m_overrides.end() ? overridden->second.m_make(owner, provider)
                                                         : provider.createElement(owner);
    element->m_origin = provider.m_origin;
    owner.m_elements.emplace(key, element);
    owner.m_creationOrder.push_back(element);
    return element;
}

void ProviderContainer::invalidate(const ProviderBase &provider)
{
    auto &owner = ownerOf(provider.m_origin);
    if (const auto found = owner.m_elements.find(provider.key()); found != owner.m_elements.end()) {
        const auto element = found->second; // keep it alive through user callbacks
        element->invalidate();
    }
}

void ProviderContainer::invalidate(const FamilyBase &family)
{
    auto &owner = ownerOf(&family);
    std::vector<std::shared_ptr<detail::ElementBase>> members;
    std::copy_if(owner.m_creationOrder.begin(), owner.m_creationOrder.end(), std::back_inserter(members),
        [&family](const auto &element) { return element->m_origin == &family; });
    for (const auto &member : members)
        member->invalidate();
}

void ProviderContainer::addTagMember(const ProviderTag &tag, TagMember member)
{
    auto &members = m_tags[&tag];
    const bool known = std::any_of(members.begin(), members.end(), [&member](const TagMember &existing) {
        return existing.provider == member.provider && existing.family == member.family;
    });
    if (!known)
        members.push_back(member);
}

void ProviderContainer::tag(const ProviderTag &tag, const ProviderBase &provider)
{
    addTagMember(tag, {&provider, nullptr});
}

void ProviderContainer::tag(const ProviderTag &tag, const FamilyBase &family)
{
    addTagMember(tag, {nullptr, &family});
}

std::vector<ProviderContainer::TagMember> ProviderContainer::tagMembers(const ProviderTag &tag) const
{
    std::vector<TagMember> members;
    for (const ProviderContainer *container = this; container; container = container->m_parent) {
        if (const auto found = container->m_tags.find(&tag); found != container->m_tags.end())
            members.insert(members.end(), found->second.begin(), found->second.end());
    }
    return members;
}

void ProviderContainer::invalidate(const ProviderTag &tag)
{
    for (const auto &member : tagMembers(tag)) {
        if (member.provider)
            invalidate(*member.provider);
        else
            invalidate(*member.family);
    }
}

void ProviderContainer::close(const ProviderTag &tag)
{
    const auto members = tagMembers(tag);
    for (const auto &member : members) {
        const void *origin = member.provider ? static_cast<const void *>(member.provider->m_origin) : member.family;
        ownerOf(origin).m_closedOrigins.insert(origin);
    }
    for (const auto &member : members) {
        const void *origin = member.provider ? static_cast<const void *>(member.provider->m_origin) : member.family;
        auto &owner = ownerOf(origin);
        std::vector<std::shared_ptr<detail::ElementBase>> elements;
        std::copy_if(owner.m_creationOrder.begin(), owner.m_creationOrder.end(), std::back_inserter(elements),
            [origin](const auto &element) { return element->m_origin == origin; });
        for (const auto &element : elements) {
            element->invalidate();
            // What the element kept for a reload goes too: the closed state replaces it.
            if (!element->m_built && !element->m_building)
                element->holdClosed();
        }
    }
}

void ProviderContainer::reopen(const ProviderTag &tag)
{
    std::vector<std::shared_ptr<detail::ElementBase>> reopened;
    for (const auto &member : tagMembers(tag)) {
        const void *origin = member.provider ? static_cast<const void *>(member.provider->m_origin) : member.family;
        auto &owner = ownerOf(origin);
        if (owner.m_closedOrigins.erase(origin) == 0)
            continue;
        std::copy_if(owner.m_creationOrder.begin(), owner.m_creationOrder.end(), std::back_inserter(reopened),
            [origin](const auto &element) { return element->m_origin == origin; });
    }
    for (const auto &element : reopened) {
        if (element->m_built || !element->container())
            continue;
        // Built while closed as it holds: what watched it since saw nothing real.
        for (const auto &dependent : std::exchange(element->m_dependents, {}))
            dependent.element->invalidate();
        if (element->hasListeners())
            element->container()->scheduleRebuild(*element);
    }
}

QStringList ProviderContainer::taggedNames(const ProviderTag &tag) const
{
    QStringList names;
    for (const auto &member : tagMembers(tag))
        names << (member.provider ? member.provider->name() : member.family->name());
    return names;
}

void ProviderContainer::scheduleRebuild(detail::ElementBase &element)
{
    if (m_shuttingDown || !m_scheduler)
        return;
    m_pendingRebuilds.push_back(element.weak_from_this());
    if (m_rebuildQueued)
        return;
    m_rebuildQueued = true;
    // Rebuilding from the event loop batches invalidations made together (a sign-out drops
    // many providers) and keeps rebuilds out of the invalidating caller's stack.
    QMetaObject::invokeMethod(
        m_scheduler.get(), [this] { flushRebuilds(); }, Qt::QueuedConnection);
}

void ProviderContainer::flushRebuilds()
{
    m_rebuildQueued = false;
    const auto pending = std::exchange(m_pendingRebuilds, {});
    for (const auto &weak : pending) {
        const auto element = weak.lock();
        if (!element || !element->hasListeners() || !element->container())
            continue;
        runGuarded("rebuild", element->name(), [&] { element->ensureBuilt(); });
    }
}

void setAppContainer(ProviderContainer *container)
{
    g_appContainer = container;
}

ProviderContainer *appContainer()
{
    return g_appContainer;
}

} // namespace vesk

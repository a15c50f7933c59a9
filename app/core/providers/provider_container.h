#pragma once

// The container of named providers: the type-independent core (graph of dependencies,
// listeners, disposal, overrides and scopes). The provider kinds are in providers.h;
// include that header, not this one.

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class QObject;

namespace vesk {

class ProviderBase;
class FamilyBase;
class ProviderContainer;
class Ref;
template <typename T> class FutureProvider;
template <typename T> class StreamProvider;
template <typename N> class NotifierProvider;

// A Ref used after its provider's state was discarded (invalidated, or container destroyed).
// Late work of a discarded build ends with this error; nobody sees it.
class ProviderDisposedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A provider that needs its own value while it is being built.
class ProviderCycleError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace detail {

struct ProviderAccess;

// A family member's argument, compared by value and hashed.
class ArgBase {
public:
    virtual ~ArgBase() = default;
    [[nodiscard]] virtual bool equals(const ArgBase &other) const = 0;
    [[nodiscard]] virtual std::size_t hash() const = 0;
};

// Identity of a provider: the address of its definition (a global constant), plus the
// argument for a family member.
struct ProviderKey {
    const void *origin = nullptr;
    std::shared_ptr<const ArgBase> arg;

    bool operator==(const ProviderKey &other) const
    {
        return origin == other.origin && (arg == other.arg || (arg && other.arg && arg->equals(*other.arg)));
    }
};

struct ProviderKeyHash {
    std::size_t operator()(const ProviderKey &key) const
    {
        const auto base = std::hash<const void *>{}(key.origin);
        return key.arg ? base ^ (key.arg->hash() + 0x9e3779b9u + (base << 6) + (base >> 2)) : base;
    }
};

// A provider's state as QML sees it.
struct ErasedState {
    bool loading = false;
    bool hasError = false;
    std::exception_ptr error; // the failure itself: QML sees its message key
    QVariant value;
};

struct ListenerRecord {
    std::function<void(const void *previous, const void *next)> callback;
    bool active = true;
};

// One provider inside one container. It outlives invalidations: each build gets a fresh Ref,
// and invalidation discards that build while the element (and its listeners) stay.
class ElementBase : public std::enable_shared_from_this<ElementBase> {
public:
    ElementBase(ProviderContainer &container, QString name);
    virtual ~ElementBase();
    ElementBase(const ElementBase &) = delete;
    ElementBase &operator=(const ElementBase &) = delete;

    [[nodiscard]] const QString &name() const { return m_name; }
    // Null once the container is gone.
    [[nodiscard]] ProviderContainer *container() const { return m_container; }

    // Builds the state unless the current one is valid. Build failures are kept as the
    // provider's error; only a cycle or a disposed container throws here.
    void ensureBuilt();
    // Discards the state (dependents first), and rebuilds soon when someone listens.
    void invalidate();

    void addDependent(ElementBase *dependent, bool onValueChange);
    std::shared_ptr<ListenerRecord> addListener(std::function<void(const void *, const void *)> callback);
    void removeListener(const std::shared_ptr<ListenerRecord> &record);
    [[nodiscard]] bool hasListeners() const { return !m_listeners.empty(); }

    [[nodiscard]] virtual ErasedState erasedState() = 0;

protected:
    // While its provider is closed (ProviderContainer::close): takes the state it holds instead of
    // a build, without telling anyone, and answers true; false for a kind that holds nothing
    // without a build (it is built as usual).
    virtual bool holdClosed() { return false; }
    virtual void buildState(Ref &ref) = 0;
    virtual void buildFailed(std::exception_ptr error) = 0;
    // Kind-specific clean-up after the build's Ref was disposed.
    virtual void discardState() { }

    // The value changed: watchers are invalidated, then listeners hear (previous, next).
    // Null pointers mean "changed to or from an error".
    void notifyChanged(const void *previous, const void *next);

    [[nodiscard]] const std::shared_ptr<Ref> &currentRef() const { return m_ref; }
    // The build in progress has produced its first state (futures do so before they finish).
    void markStateSet() { m_stateSet = true; }

private:
    friend class vesk::ProviderContainer;
    friend class vesk::Ref;

    void removeDependent(ElementBase *dependent);

    struct Dependent {
        ElementBase *element;
        bool onValueChange; // false: only a new build matters (watchFuture)
    };

    ProviderContainer *m_container;
    QString m_name;
    const void *m_origin = nullptr; // the definition or family it was made from
    std::shared_ptr<Ref> m_ref;
    bool m_built = false;
    bool m_building = false;
    bool m_stateSet = false;
    bool m_disposing = false;
    bool m_invalidateAfterBuild = false;
    std::vector<Dependent> m_dependents;
    std::vector<std::shared_ptr<ListenerRecord>> m_listeners;
};

} // namespace detail

// A listener registration; closing it (or destroying it) stops the callbacks. Outliving the
// container is harmless.
class [[nodiscard]] ProviderSubscription {
public:
    ProviderSubscription() = default;
    ProviderSubscription(std::weak_ptr<detail::ElementBase> element, std::shared_ptr<detail::ListenerRecord> record);
    ProviderSubscription(ProviderSubscription &&other) noexcept;
    ProviderSubscription &operator=(ProviderSubscription &&other) noexcept;
    ProviderSubscription(const ProviderSubscription &) = delete;
    ProviderSubscription &operator=(const ProviderSubscription &) = delete;
    ~ProviderSubscription();

    void close();
    [[nodiscard]] bool isActive() const { return m_record && m_record->active; }

private:
    std::weak_ptr<detail::ElementBase> m_element;
    std::shared_ptr<detail::ListenerRecord> m_record;
};

// Base of every provider definition. Definitions are global constants; their address is their
// identity, so they are neither copied nor moved. A named definition is registered by name so
// that QML can find it.
class ProviderBase {
public:
    ProviderBase(const ProviderBase &) = delete;
    ProviderBase &operator=(const ProviderBase &) = delete;
    virtual ~ProviderBase();

    [[nodiscard]] const QString &name() const { return m_name; }

    // The provider registered under `name`, or null.
    [[nodiscard]] static const ProviderBase *findByName(const QString &name);

protected:
    explicit ProviderBase(QString name);
    // A family member: identified by its family and argument, not registered.
    ProviderBase(QString name, const FamilyBase &family, std::shared_ptr<const detail::ArgBase> arg);

private:
    friend class ProviderContainer;
    friend struct detail::ProviderAccess;

    [[nodiscard]] detail::ProviderKey key() const { return {m_origin, m_arg}; }
    [[nodiscard]] virtual std::shared_ptr<detail::ElementBase> createElement(ProviderContainer &container) const = 0;

    QString m_name;
    const void *m_origin;
    std::shared_ptr<const detail::ArgBase> m_arg;
    bool m_registered = false;
};

// Base of the provider families (one provider per argument value). A named family is
// registered by name, so that QML can reach its members (ProviderWatch's `argument`).
class FamilyBase {
public:
    FamilyBase(const FamilyBase &) = delete;
    FamilyBase &operator=(const FamilyBase &) = delete;
    virtual ~FamilyBase();

    [[nodiscard]] const QString &name() const { return m_name; }

    // The family registered under `name`, or null.
    [[nodiscard]] static const FamilyBase *findByName(const QString &name);
    // The member for an argument that comes from QML; null when it does not convert to the
    // family's argument type.
    [[nodiscard]] virtual std::unique_ptr<ProviderBase> memberFor(const QVariant &argument) const = 0;

protected:
    explicit FamilyBase(QString name);

private:
    QString m_name;
    bool m_registered = false;
};

// A named group of providers that are dropped together, for example everything the signed-in
// learner has loaded. Like provider definitions, tags are global constants identified by their
// address; a container learns which providers carry a tag from ProviderContainer::tag().
class ProviderTag {
public:
    explicit ProviderTag(QString name)
        : m_name(std::move(name))
    {
    }
    ProviderTag(const ProviderTag &) = delete;
    ProviderTag &operator=(const ProviderTag &) = delete;

    [[nodiscard]] const QString &name() const { return m_name; }

private:
    QString m_name;
};

// Replaces a provider (or a whole family) inside one container; made by vesk::override().
class Override {
public:
    using Make = std::function<std::shared_ptr<detail::ElementBase>(ProviderContainer &, const ProviderBase &)>;
    Override(const void *origin, Make make)
        : m_origin(origin)
        , m_make(std::move(make))
    {
    }

private:
    friend class ProviderContainer;
    const void *m_origin;
    Make m_make;
};

// A provider's handle on the container for one build. Once that build is discarded every call
// throws ProviderDisposedError. Keep it only in what the build owns (its coroutine, its
// notifier: both keep the Ref alive); callbacks that may outlive the build (a repository's
// store factory) capture ref.container() instead.
class Ref {
public:
    Ref(const Ref &) = delete;
    Ref &operator=(const Ref &) = delete;
    ~Ref();

    // Reads `provider` and rebuilds this provider when it is invalidated or its value changes.
    template <typename P> [[nodiscard]] typename P::Value watch(const P &provider);
    // Reads without a dependency.
    template <typename P> [[nodiscard]] typename P::Value read(const P &provider);
    // The data of a future provider's current build (its error is rethrown). This provider is
    // rebuilt when that one is invalidated, not when its loading finishes.
    template <typename T> [[nodiscard]] QCoro::Task<T> watchFuture(const FutureProvider<T> &provider);
    // The notifier object (no dependency); valid until that provider is invalidated.
    template <typename N> [[nodiscard]] N &notifier(const NotifierProvider<N> &provider);
    // callback(previous, next) on each change of `provider`, for as long as this build lives.
    template <typename P, typename F> void listen(const P &provider, F &&callback);

    // Runs when this build's state is discarded (invalidation or container disposal), in the
    // order of registration.
    void onDispose(std::function<void()> callback);
    void invalidate(const ProviderBase &provider);
    void invalidate(const FamilyBase &family);

    [[nodiscard]] bool isDisposed() const { return m_disposed; }
    [[nodiscard]] ProviderContainer &container() const;

private:
    friend class detail::ElementBase;
    friend struct detail::ProviderAccess;
    enum class Edge { None, Value, Future };

    Ref(detail::ElementBase *owner, ProviderContainer *container)
        : m_owner(owner)
        , m_container(container)
    {
    }
    [[nodiscard]] std::shared_ptr<detail::ElementBase> elementFor(const ProviderBase &provider, Edge edge);
    void checkLive() const;
    void dispose();

    detail::ElementBase *m_owner;
    ProviderContainer *m_container; // valid until disposal: a container disposes every Ref first
    bool m_disposed = false;
    std::vector<std::function<void()>> m_disposers;
    std::vector<ProviderSubscription> m_subscriptions;
    std::vector<std::weak_ptr<detail::ElementBase>> m_watched;
};

// Holds the providers' states. One lives for the whole app (see appContainer()); tests make
// their own. A child container holds its overridden providers and shares all others with its
// parent; it must not outlive the parent (the parent disposes what is left of it).
// All use is on the thread that owns the container (the UI thread).
class ProviderContainer {
public:
    explicit ProviderContainer(std::vector<Override> overrides = {});
    ProviderContainer(ProviderContainer &parent, std::vector<Override> overrides = {});
    ~ProviderContainer();
    ProviderContainer(const ProviderContainer &) = delete;
    ProviderContainer &operator=(const ProviderContainer &) = delete;

    // Reads a provider, creating it on first use.
    template <typename P> [[nodiscard]] typename P::Value read(const P &provider);
    template <typename N> [[nodiscard]] N &notifier(const NotifierProvider<N> &provider);
    // The data of a future provider's current build. A build discarded before it completes
    // ends the wait with ProviderDisposedError.
    template <typename T> [[nodiscard]] QCoro::Task<T> future(const FutureProvider<T> &provider);
    // The data of a stream provider's latest event, once there is one (its error is rethrown):
    // at once unless it is loading.
    template <typename T> [[nodiscard]] QCoro::Task<T> latest(const StreamProvider<T> &provider);
    // callback(previous, next) after each change of the provider's value (not on errors of
    // value providers). A listened provider is rebuilt soon after invalidation, without a read.
    template <typename P, typename F> [[nodiscard]] ProviderSubscription listen(const P &provider, F &&callback);

    // Drops the provider's state (and its dependents'); it is built again on the next read, or
    // soon (from the event loop) while something listens. A provider never built is untouched.
    void invalidate(const ProviderBase &provider);
    // All members of the family.
    void invalidate(const FamilyBase &family);

    // Adds a provider (a family: all its members) to `tag` in this container and the containers
    // below it. Adding one twice changes nothing.
    void tag(const ProviderTag &tag, const ProviderBase &provider);
    void tag(const ProviderTag &tag, const FamilyBase &family);
    // Drops every provider of the tag, as invalidate() does, in the order they were tagged
    // (those tagged in a parent container after this container's own).
    void invalidate(const ProviderTag &tag);
    // The names of the tag's providers and families, in the same order.
    [[nodiscard]] QStringList taggedNames(const ProviderTag &tag) const;
    // Closes the tag's providers: their state goes as invalidate(tag) drops it, the data a reload
    // would keep included, and until the tag is reopened nothing builds them. A read sees what
    // they hold while closed (the asynchronous kinds: loading, and a future awaited fails with
    // ProviderDisposedError), and their listeners hear nothing more: what follows them keeps what
    // it has. Kinds that hold nothing without a build (plain values, notifiers) are built as
    // usual. Closing twice changes nothing.
    void close(const ProviderTag &tag);
    // Opens them again: what listens to them has them built again soon, and what watched them
    // while they were closed is invalidated.
    void reopen(const ProviderTag &tag);

private:
    friend class Ref;
    friend class detail::ElementBase;
    friend struct detail::ProviderAccess;

    [[nodiscard]] std::shared_ptr<detail::ElementBase> elementFor(const ProviderBase &provider);
    [[nodiscard]] ProviderContainer &ownerOf(const void *origin);
    void scheduleRebuild(detail::ElementBase &element);
    void flushRebuilds();
    void shutdown();

    ProviderContainer *m_parent = nullptr;
    std::vector<ProviderContainer *> m_children;
    std::unordered_map<const void *, Override> m_overrides;
    struct TagMember {
        const ProviderBase *provider = nullptr;
        const FamilyBase *family = nullptr;
    };
    [[nodiscard]] std::vector<TagMember> tagMembers(const ProviderTag &tag) const;
    void addTagMember(const ProviderTag &tag, TagMember member);
    [[nodiscard]] bool isClosed(const void *origin) const { return m_closedOrigins.contains(origin); }
    std::unordered_map<const ProviderTag *, std::vector<TagMember>> m_tags;
    // The definitions and families closed in this container (the one that owns their elements).
    std::unordered_set<const void *> m_closedOrigins;
    std::unordered_map<detail::ProviderKey, std::shared_ptr<detail::ElementBase>, detail::ProviderKeyHash> m_elements;
    std::vector<std::shared_ptr<detail::ElementBase>> m_creationOrder;
    std::vector<std::weak_ptr<detail::ElementBase>> m_pendingRebuilds;
    std::unique_ptr<QObject> m_scheduler; // context of queued rebuilds; dropping it cancels them
    bool m_rebuildQueued = false;
    bool m_shuttingDown = false;
};

// The application's container: set by the entry at start; tests install their own. Null when
// none is set; a container being destroyed clears itself from here.
void setAppContainer(ProviderContainer *container);
[[nodiscard]] ProviderContainer *appContainer();

} // namespace vesk

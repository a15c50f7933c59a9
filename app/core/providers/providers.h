#pragma once

// Providers: named, lazily created values shared through a ProviderContainer.
//
//   // a global constant, registered by its name for QML
//   extern const FutureProvider<HomeData> homeDataProvider;
//   const FutureProvider<HomeData> homeDataProvider{"homeData", [](Ref &ref) -> QCoro::Task<HomeData> {
//       auto repository = ref.watch(homeRepositoryProvider);   // rebuilt when it changes
//       co_return co_await repository->fetchProgress();        // a thrown exception ends as the error
//   }};
//
// Kinds (Value is what watch/read give):
//   Provider<T>           create: T(Ref&)                             Value: T
//   FutureProvider<T>     create: QCoro::Task<T>(Ref&)                Value: AsyncValue<T>
//   StreamProvider<T>     create: void(Ref&, StreamSink<T>)           Value: AsyncValue<T> (latest event)
//   NotifierProvider<N>   create: std::unique_ptr<N>(Ref&)            Value: N::State
//   Family<P, Arg>        create: P's create with Arg appended; family(arg) is the member for arg
//                         (one per argument value: Arg needs == and qHash or std::hash).
//
// A value equal to the previous one notifies nobody. Every kind takes an optional converter to
// QVariant for QML (default: QVariant::fromValue, enough for Q_GADGET records and basic types;
// pass {} for values QML never shows).
//
// Coroutines: the create function and the Ref stay alive until the coroutine ends, so a
// capturing lambda is fine. A build discarded before its coroutine ends has its result
// dropped, and its Ref throws ProviderDisposedError. Family arguments must be taken by value
// in coroutines (a `const Arg &` parameter dangles after the first suspension).
//
// QML: ProviderWatch (provider_watch.h) shows a named provider; NotifierHandle (below) binds a
// QML_ELEMENT controller to a notifier. Everything runs on the UI thread.

#include "core/providers/async_value.h"
#include "core/providers/notifier.h"
#include "core/providers/provider_container.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHashFunctions>
#include <QObject>
#include <QVariant>

#include <concepts>
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace vesk {

template <typename P, typename Arg> class Family;
template <typename T> class StreamSink;

namespace detail {

template <typename V> bool sameValue(const V &a, const V &b)
{
    if constexpr (std::equality_comparable<V>)
        return a == b;
    else
        return false;
}

template <typename T> QVariant defaultToQml(const T &value)
{
    if constexpr (std::is_same_v<T, QVariant>)
        return value;
    else
        return QVariant::fromValue(value);
}

template <typename T> QVariant toQml(const std::function<QVariant(const T &)> &convert, const T &value)
{
    return convert ? convert(value) : QVariant();
}

template <typename Arg> class ArgBox final : public ArgBase {
public:
    explicit ArgBox(Arg argument)
        : value(std::move(argument))
    {
    }

    [[nodiscard]] bool equals(const ArgBase &other) const override
    {
        return value == static_cast<const ArgBox &>(other).value;
    }

    [[nodiscard]] std::size_t hash() const override
    {
        if constexpr (requires(const Arg &a) { qHash(a, std::size_t{}); })
            return qHash(value, std::size_t{});
        else
            return std::hash<Arg>{}(value);
    }

    const Arg value;
};

// Turns a family's create function (P's parameters + Arg) into a member's.
template <typename F, typename Arg> struct AppendArg;

template <typename R, typename... Params, typename Arg> struct AppendArg<std::function<R(Params...)>, Arg> {
    using type = std::function<R(Params..., Arg)>;

    static std::function<R(Params...)> bind(type create, Arg arg)
    {
        return [create = std::move(create), arg = std::move(arg)](
                   Params... params) -> R { return create(std::forward<Params>(params)..., arg); };
    }
};

// Element of a kind whose state is one value V (or a build error, for value providers).
template <typename V> class ValueElement : public ElementBase {
public:
    using ElementBase::ElementBase;

    [[nodiscard]] V get()
    {
        ensureBuilt();
        if (m_error)
            std::rethrow_exception(m_error);
        if (!m_value)
            throw std::logic_error("provider " + name().toStdString() + " has no value");
        return *m_value;
    }

protected:
    void setValue(V next)
    {
        markStateSet();
        const bool wasError = m_error != nullptr;
        m_error = nullptr;
        if (!m_value) {
            m_value.emplace(std::move(next));
            if (wasError) {
                const V current = *m_value;
                notifyChanged(nullptr, &current);
            }
            return;
        }
        if (!wasError && sameValue(*m_value, next))
            return;
        const V previous = std::exchange(*m_value, std::move(next));
        const V current = *m_value; // a listener may replace m_value while others still run
        notifyChanged(&previous, &current);
    }

    void buildFailed(std::exception_ptr error) override
    {
        markStateSet();
        m_error = std::move(error);
        notifyChanged(nullptr, nullptr);
    }

    // Kept across invalidation: the next build compares against it and reloads keep its data.
    std::optional<V> m_value;
    std::exception_ptr m_error;
};

template <typename T> class ProviderElement final : public ValueElement<T> {
public:
    using Create = std::function<T(Ref &)>;
    using ToQml = std::function<QVariant(const T &)>;

    ProviderElement(ProviderContainer &container, QString name, Create create, ToQml toQml)
        : ValueElement<T>(container, std::move(name))
        , m_create(std::move(create))
        , m_toQml(std::move(toQml))
    {
    }

    [[nodiscard]] ErasedState erasedState() override
    {
        try {
            return {false, false, {}, detail::toQml(m_toQml, this->get())};
        } catch (...) {
            return {false, true, std::current_exception(), {}};
        }
    }

protected:
    void buildState(Ref &ref) override { this->setValue(m_create(ref)); }

private:
    Create m_create;
    ToQml m_toQml;
};

template <typename T>
ErasedState erasedAsync(ValueElement<AsyncValue<T>> &element, const std::function<QVariant(const T &)> &convert)
{
    try {
        const AsyncValue<T> value = element.get();
        ErasedState state{value.isLoading(), value.hasError(), value.error(), {}};
        if (value.hasValue())
            state.value = detail::toQml(convert, *value.value());
        return state;
    } catch (...) {
        return {false, true, std::current_exception(), {}};
    }
}

// The outcome of one future build, awaited by watchFuture() and ProviderContainer::future().
template <typename T> class Completion : public std::enable_shared_from_this<Completion<T>> {
public:
    void settle(std::optional<T> value, std::exception_ptr error)
    {
        if (m_settled)
            return;
        m_settled = true;
        m_value = std::move(value);
        m_error = std::move(error);
    }

    void resumeWaiters()
    {
        for (const auto waiter : std::exchange(m_waiters, {}))
            waiter.resume();
    }

    // The build was discarded before it completed. Waiters fail from the event loop, never
    // inside the invalidating (or destroying) caller.
    void abandon()
    {
        if (m_settled)
            return;
        settle(std::nullopt, std::make_exception_ptr(ProviderDisposedError("future provider build was discarded")));
        if (m_waiters.empty() || !QCoreApplication::instance())
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [self = this->shared_from_this()] { self->resumeWaiters(); },
            Qt::QueuedConnection);
    }

    struct Awaiter {
        std::shared_ptr<Completion> completion;

        bool await_ready() const noexcept { return completion->m_settled; }
        void await_suspend(std::coroutine_handle<> waiter) { completion->m_waiters.push_back(waiter); }
        T await_resume()
        {
            if (completion->m_error)
                std::rethrow_exception(completion->m_error);
            return *completion->m_value;
        }
    };

private:
    bool m_settled = false;
    std::optional<T> m_value;
    std::exception_ptr m_error;
    std::vector<std::coroutine_handle<>> m_waiters;
};

template <typename T> QCoro::Task<T> awaitCompletion(std::shared_ptr<Completion<T>> completion)
{
    // A named awaiter: g++ 12 destroys a temporary awaiter that QCoro passes through by
    // reference more than once (its shared_ptr lost a reference each time).
    typename Completion<T>::Awaiter awaiter{std::move(completion)};
    co_return co_await awaiter;
}

template <typename T> class FutureElement final : public ValueElement<AsyncValue<T>> {
public:
    using Create = std::function<QCoro::Task<T>(Ref &)>;
    using ToQml = std::function<QVariant(const T &)>;

    FutureElement(ProviderContainer &container, QString name, Create create, ToQml toQml)
        : ValueElement<AsyncValue<T>>(container, std::move(name))
        , m_create(std::move(create))
        , m_toQml(std::move(toQml))
    {
    }

    [[nodiscard]] std::shared_ptr<Completion<T>> completion()
    {
        this->ensureBuilt();
        return m_completion;
    }

    [[nodiscard]] ErasedState erasedState() override { return erasedAsync(*this, m_toQml); }

protected:
    void buildState(Ref &) override
    {
        m_completion = std::make_shared<Completion<T>>();
        this->setValue(this->m_value ? this->m_value->reloading() : AsyncValue<T>::loading());
        // Detached: run() catches everything and owns what the coroutine needs.
        run(this->weak_from_this(), this->currentRef(), m_create, m_completion);
    }

    void buildFailed(std::exception_ptr error) override { this->setValue(AsyncValue<T>::withError(std::move(error))); }

    void discardState() override
    {
        if (const auto completion = std::exchange(m_completion, nullptr))
            completion->abandon();
    }

    bool holdClosed() override
    {
        this->m_value = AsyncValue<T>::loading();
        this->m_error = nullptr;
        // Nothing will complete: whoever awaits it ends as with a discarded build.
        m_completion = std::make_shared<Completion<T>>();
        m_completion->abandon();
        return true;
    }

private:
    static QCoro::Task<void> run(std::weak_ptr<ElementBase> weakSelf, std::shared_ptr<Ref> ref, Create create,
        std::shared_ptr<Completion<T>> completion)
    {
        std::optional<T> value;
        std::exception_ptr error;
        try {
            value.emplace(co_await create(*ref));
        } catch (...) {
            error = std::current_exception();
        }
        // A build discarded meanwhile (invalidated, or its container destroyed) must not
        // write its late result into the state that replaced it.
        if (ref->isDisposed())
            co_return;
        const auto self = std::static_pointer_cast<FutureElement>(weakSelf.lock());
        if (!self)
            co_return;
        completion->settle(value, error);
        self->setValue(value ? AsyncValue<T>::withData(std::move(*value)) : AsyncValue<T>::withError(error));
        completion->resumeWaiters();
    }

    Create m_create;
    ToQml m_toQml;
    std::shared_ptr<Completion<T>> m_completion;
};

template <typename T> class StreamElement final : public ValueElement<AsyncValue<T>> {
public:
    using Create = std::function<void(Ref &, StreamSink<T>)>;
    using ToQml = std::function<QVariant(const T &)>;

    StreamElement(ProviderContainer &container, QString name, Create create, ToQml toQml)
        : ValueElement<AsyncValue<T>>(container, std::move(name))
        , m_create(std::move(create))
        , m_toQml(std::move(toQml))
    {
    }

    void push(AsyncValue<T> event) { this->setValue(std::move(event)); }

    [[nodiscard]] ErasedState erasedState() override { return erasedAsync(*this, m_toQml); }

protected:
    void buildState(Ref &ref) override
    {
        this->setValue(this->m_value ? this->m_value->reloading() : AsyncValue<T>::loading());
        m_create(ref, StreamSink<T>(this->weak_from_this(), this->currentRef()));
    }

    void buildFailed(std::exception_ptr error) override { this->setValue(AsyncValue<T>::withError(std::move(error))); }

    bool holdClosed() override
    {
        this->m_value = AsyncValue<T>::loading();
        this->m_error = nullptr;
        return true;
    }

private:
    Create m_create;
    ToQml m_toQml;
};

template <typename N> class NotifierElement final : public ValueElement<typename N::State> {
public:
    using State = typename N::State;
    using Create = std::function<std::unique_ptr<N>(Ref &)>;
    using ToQml = std::function<QVariant(const State &)>;

    NotifierElement(ProviderContainer &container, QString name, Create create, ToQml toQml)
        : ValueElement<State>(container, std::move(name))
        , m_create(std::move(create))
        , m_toQml(std::move(toQml))
    {
    }

    [[nodiscard]] N &notifier()
    {
        this->ensureBuilt();
        if (this->m_error)
            std::rethrow_exception(this->m_error);
        return *m_notifier;
    }

    [[nodiscard]] ErasedState erasedState() override
    {
        try {
            return {false, false, {}, detail::toQml(m_toQml, this->get())};
        } catch (...) {
            return {false, true, std::current_exception(), {}};
        }
    }

protected:
    void buildState(Ref &ref) override
    {
        auto created = m_create(ref);
        if (!created)
            throw std::logic_error("notifier provider " + this->name().toStdString() + " created no notifier");
        m_notifier = std::move(created);
        m_notifierRef = this->currentRef();
        N *notifier = m_notifier.get();
        m_connection = QObject::connect(
            notifier, &NotifierBase::stateChanged, notifier, [this, notifier] { this->setValue(notifier->state()); });
        this->setValue(notifier->state());
    }

    void discardState() override
    {
        QObject::disconnect(m_connection);
        if (!m_notifier)
            return;
        // Deleted later: the discarding call may come from inside one of the notifier's own
        // methods. Its (disposed) Ref lives as long as it does, so a late call fails cleanly.
        auto *notifier = m_notifier.release();
        QObject::connect(notifier, &QObject::destroyed, [ref = std::exchange(m_notifierRef, nullptr)] {});
        notifier->deleteLater();
    }

private:
    Create m_create;
    ToQml m_toQml;
    std::unique_ptr<N> m_notifier;
    std::shared_ptr<Ref> m_notifierRef;
    QMetaObject::Connection m_connection;
};

// Reaches the private parts of the kinds for the container, overrides and QML bridges.
struct ProviderAccess {
    template <typename P>
    static std::shared_ptr<ElementBase> makeElement(
        const P &provider, ProviderContainer &container, typename P::Create create)
    {
        return std::make_shared<typename P::Element>(container, provider.name(), std::move(create), provider.m_toQml);
    }

    template <typename P, typename V> static typename P::Create fromValue(V &&value)
    {
        return P::fromValue(std::forward<V>(value));
    }

    template <typename Arg> static const Arg &argOf(const ProviderBase &member)
    {
        return static_cast<const ArgBox<Arg> &>(*member.m_arg).value;
    }

    template <typename P>
    static std::shared_ptr<typename P::Element> element(ProviderContainer &container, const P &provider)
    {
        return std::static_pointer_cast<typename P::Element>(container.elementFor(provider));
    }

    static std::shared_ptr<ElementBase> element(ProviderContainer &container, const ProviderBase &provider)
    {
        return container.elementFor(provider);
    }
};

} // namespace detail

// Pushes a stream provider's events. Copyable; events pushed after the provider's state was
// discarded are dropped.
template <typename T> class StreamSink {
public:
    void add(T value) const
    {
        if (const auto element = live())
            element->push(AsyncValue<T>::withData(std::move(value)));
    }

    void addError(std::exception_ptr error) const
    {
        if (const auto element = live())
            element->push(AsyncValue<T>::withError(std::move(error)));
    }

    [[nodiscard]] bool isActive() const { return live() != nullptr; }

private:
    friend class detail::StreamElement<T>;

    StreamSink(std::weak_ptr<detail::ElementBase> element, std::weak_ptr<Ref> ref)
        : m_element(std::move(element))
        , m_ref(std::move(ref))
    {
    }

    std::shared_ptr<detail::StreamElement<T>> live() const
    {
        const auto ref = m_ref.lock();
        if (!ref || ref->isDisposed())
            return nullptr;
        return std::static_pointer_cast<detail::StreamElement<T>>(m_element.lock());
    }

    std::weak_ptr<detail::ElementBase> m_element;
    std::weak_ptr<Ref> m_ref; // the build that made this sink
};

// A value computed synchronously from the Ref. A thrown exception is kept and rethrown to
// every reader until the provider is invalidated.
template <typename T> class Provider final : public ProviderBase {
public:
    using Value = T;
    using Data = T;
    using Create = std::function<T(Ref &)>;
    using ToQml = std::function<QVariant(const T &)>;
    using Element = detail::ProviderElement<T>;

    Provider(QString name, Create create, ToQml toQml = detail::defaultToQml<T>)
        : ProviderBase(std::move(name))
        , m_create(std::move(create))
        , m_toQml(std::move(toQml))
    {
    }

private:
    friend struct detail::ProviderAccess;
    template <typename, typename> friend class Family;

    Provider(
        QString name, const FamilyBase &family, std::shared_ptr<const detail::ArgBase> arg, Create create, ToQml toQml)
        : ProviderBase(std::move(name), family, std::move(arg))
        , m_create(std::move(create))
        , m_toQml(std::move(toQml))
    {
    }

    static Create fromValue(T value)
    {
        return [value = std::move(value)](Ref &) { return value; };
    }

    std::shared_ptr<detail::ElementBase> createElement(ProviderContainer &container) const override
    {
        return detail::ProviderAccess::makeElement(*this, container, m_create);
    }

    Create m_create;
    ToQml m_toQml;
};

// A value produced by a coroutine: loading, then data or error. A reload (after invalidation)
// is loading with the previous data.
template <typename T> class FutureProvider final : public ProviderBase {
public:
    using Value = AsyncValue<T>;
    using Data = T;
    using Create = std::function<QCoro::Task<T>(Ref &)>;
    using ToQml = std::function<QVariant(const T &)>;
    using Element = detail::FutureElement<T>;

    FutureProvider(QString name, Create create, ToQml toQml = detail::defaultToQml<T>)
        : ProviderBase(std::move(name))
        , m_create(std::move(create))
        , m_toQml(std::move(toQml))
    {
    }

private:
    friend struct detail::ProviderAccess;
    template <typename, typename> friend class Family;

    FutureProvider(
        QString name, const FamilyBase &family, std::shared_ptr<const detail::ArgBase> arg, Create create, ToQml toQml)
        : ProviderBase(std::move(name), family, std::move(arg))
        , m_create(std::move(create))
        , m_toQml(std::move(toQml))
    {
    }

    static QCoro::Task<T> ready(T value) { co_return value; }

    static Create fromValue(T value)
    {
        return [value = std::move(value)](Ref &) { return ready(value); };
    }

    std::shared_ptr<detail::ElementBase> createElement(ProviderContainer &container) const override
    {
        return detail::ProviderAccess::makeElement(*this, container, m_create);
    }

    Create m_create;
    ToQml m_toQml;
};

// The latest event of a source. The create function subscribes, pushes events into the sink
// (from any later callback) and registers the unsubscription with ref.onDispose:
//
//   const StreamProvider<bool> isOnlineProvider{"isOnline", [](Ref &ref, StreamSink<bool> sink) {
//       auto *checker = ref.watch(connectivityCheckerProvider);
//       auto connection = QObject::connect(checker, &Checker::statusChanged, [sink](bool online) { sink.add(online);
//       }); ref.onDispose([connection] { QObject::disconnect(connection); });
//   }};
template <typename T> class StreamProvider final : public ProviderBase {
public:
    using Value = AsyncValue<T>;
    using Data = T;
    using Create = std::function<void(Ref &, StreamSink<T>)>;
    using ToQml = std::function<QVariant(const T &)>;
    using Element = detail::StreamElement<T>;

    StreamProvider(QString name, Create create, ToQml toQml = detail::defaultToQml<T>)
        : ProviderBase(std::move(name))
        , m_create(std::move(create))
        , m_toQml(std::move(toQml))
    {
    }

private:
    friend struct detail::ProviderAccess;
    template <typename, typename> friend class Family;

    StreamProvider(
        QString name, const FamilyBase &family, std::shared_ptr<const detail::ArgBase> arg, Create create, ToQml toQml)
        : ProviderBase(std::move(name), family, std::move(arg))
        , m_create(std::move(create))
        , m_toQml(std::move(toQml))
    {
    }

    static Create fromValue(T value)
    {
        return [value = std::move(value)](Ref &, StreamSink<T> sink) { sink.add(value); };
    }

    std::shared_ptr<detail::ElementBase> createElement(ProviderContainer &container) const override
    {
        return detail::ProviderAccess::makeElement(*this, container, m_create);
    }

    Create m_create;
    ToQml m_toQml;
};

// A notifier object (N derives from Notifier<State>); watchers see its state and are told
// when it is replaced. Invalidation makes a new notifier; the old one is deleted later.
template <typename N> class NotifierProvider final : public ProviderBase {
    static_assert(std::is_base_of_v<NotifierBase, N>, "a notifier derives from vesk::Notifier<State>");

public:
    using Value = typename N::State;
    using Data = typename N::State;
    using Create = std::function<std::unique_ptr<N>(Ref &)>;
    using ToQml = std::function<QVariant(const Data &)>;
    using Element = detail::NotifierElement<N>;

    NotifierProvider(QString name, Create create, ToQml toQml = detail::defaultToQml<Data>)
        : ProviderBase(std::move(name))
        , m_create(std::move(create))
        , m_toQml(std::move(toQml))
    {
    }

    // For a notifier made from nothing, or from the Ref alone.
    explicit NotifierProvider(QString name) requires(std::default_initializable<N> || std::constructible_from<N, Ref &>)
        : NotifierProvider(std::move(name), [](Ref &ref) {
            if constexpr (std::constructible_from<N, Ref &>)
                return std::make_unique<N>(ref);
            else
                return std::make_unique<N>();
        })
    {
    }

private:
    friend struct detail::ProviderAccess;
    template <typename, typename> friend class Family;

    NotifierProvider(
        QString name, const FamilyBase &family, std::shared_ptr<const detail::ArgBase> arg, Create create, ToQml toQml)
        : ProviderBase(std::move(name), family, std::move(arg))
        , m_create(std::move(create))
        , m_toQml(std::move(toQml))
    {
    }

    std::shared_ptr<detail::ElementBase> createElement(ProviderContainer &container) const override
    {
        return detail::ProviderAccess::makeElement(*this, container, m_create);
    }

    Create m_create;
    ToQml m_toQml;
};

// One provider of kind P per argument value: `family(arg)` names the member for `arg`.
// container.invalidate(family) drops all members.
template <typename P, typename Arg> class Family final : public FamilyBase {
    using Binder = detail::AppendArg<typename P::Create, Arg>;

public:
    using Member = P;
    using Create = typename Binder::type;
    using ToQml = typename P::ToQml;

    Family(QString name, Create create, ToQml toQml = detail::defaultToQml<typename P::Data>)
        : FamilyBase(std::move(name))
        , m_create(std::move(create))
        , m_toQml(std::move(toQml))
    {
    }

    [[nodiscard]] P operator()(Arg arg) const
    {
        auto key = std::make_shared<const detail::ArgBox<Arg>>(arg);
        return P(name(), *this, std::move(key), Binder::bind(m_create, std::move(arg)), m_toQml);
    }

    [[nodiscard]] std::unique_ptr<ProviderBase> memberFor(const QVariant &argument) const override
    {
        if constexpr (requires { argument.value<Arg>(); }) {
            if (!argument.isValid() || argument.isNull() || !argument.canConvert<Arg>())
                return nullptr;
            Arg arg = argument.value<Arg>();
            auto key = std::make_shared<const detail::ArgBox<Arg>>(arg);
            return std::unique_ptr<ProviderBase>(
                new P(name(), *this, std::move(key), Binder::bind(m_create, std::move(arg)), m_toQml));
        } else {
            return nullptr; // an argument type QML cannot give
        }
    }

private:
    Create m_create;
    ToQml m_toQml;
};

template <typename T, typename Arg> using ProviderFamily = Family<Provider<T>, Arg>;
template <typename T, typename Arg> using FutureProviderFamily = Family<FutureProvider<T>, Arg>;
template <typename T, typename Arg> using StreamProviderFamily = Family<StreamProvider<T>, Arg>;
template <typename N, typename Arg> using NotifierProviderFamily = Family<NotifierProvider<N>, Arg>;

// Replaces a provider inside the container it is given to: with a create function of the
// provider's kind, or (except notifiers) with a plain value (a future provider then has data
// at once, a stream provider one event).
template <typename P, typename F>
requires std::derived_from<P, ProviderBase>
[[nodiscard]] Override override(const P &provider, F &&createOrValue)
{
    typename P::Create create;
    if constexpr (std::is_constructible_v<typename P::Create, F>)
        create = typename P::Create(std::forward<F>(createOrValue));
    else
        create = detail::ProviderAccess::fromValue<P>(std::forward<F>(createOrValue));
    return Override(static_cast<const ProviderBase *>(&provider),
        [create = std::move(create)](ProviderContainer &container, const ProviderBase &member) {
            return detail::ProviderAccess::makeElement(static_cast<const P &>(member), container, create);
        });
}

// Replaces every member of a family: `create` is the family's kind of create function.
template <typename P, typename Arg, typename F>
[[nodiscard]] Override override(const Family<P, Arg> &family, F &&create)
{
    typename Family<P, Arg>::Create familyCreate(std::forward<F>(create));
    return Override(static_cast<const FamilyBase *>(&family),
        [familyCreate = std::move(familyCreate)](ProviderContainer &container, const ProviderBase &member) {
            const auto &arg = detail::ProviderAccess::argOf<Arg>(member);
            return detail::ProviderAccess::makeElement(static_cast<const P &>(member), container,
                detail::AppendArg<typename P::Create, Arg>::bind(familyCreate, arg));
        });
}

// ---- template members of Ref and ProviderContainer

template <typename P> typename P::Value Ref::watch(const P &provider)
{
    return std::static_pointer_cast<typename P::Element>(elementFor(provider, Edge::Value))->get();
}

template <typename P> typename P::Value Ref::read(const P &provider)
{
    return std::static_pointer_cast<typename P::Element>(elementFor(provider, Edge::None))->get();
}

template <typename T> QCoro::Task<T> Ref::watchFuture(const FutureProvider<T> &provider)
{
    const auto element = std::static_pointer_cast<detail::FutureElement<T>>(elementFor(provider, Edge::Future));
    return detail::awaitCompletion(element->completion());
}

template <typename N> N &Ref::notifier(const NotifierProvider<N> &provider)
{
    return std::static_pointer_cast<detail::NotifierElement<N>>(elementFor(provider, Edge::None))->notifier();
}

template <typename P, typename F> void Ref::listen(const P &provider, F &&callback)
{
    checkLive();
    m_subscriptions.push_back(m_container->listen(provider, std::forward<F>(callback)));
}

template <typename P> typename P::Value ProviderContainer::read(const P &provider)
{
    return detail::ProviderAccess::element(*this, provider)->get();
}

template <typename N> N &ProviderContainer::notifier(const NotifierProvider<N> &provider)
{
    return detail::ProviderAccess::element(*this, provider)->notifier();
}

template <typename T> QCoro::Task<T> ProviderContainer::future(const FutureProvider<T> &provider)
{
    return detail::awaitCompletion(detail::ProviderAccess::element(*this, provider)->completion());
}

template <typename T> QCoro::Task<T> ProviderContainer::latest(const StreamProvider<T> &provider)
{
    auto completion = std::make_shared<detail::Completion<T>>();
    const auto settle = [completion](const AsyncValue<T> &value) {
        if (value.isLoading())
            return false;
        completion->settle(value.hasError() ? std::nullopt : value.value(), value.error());
        return true;
    };
    ProviderSubscription following;
    if (ownerOf(provider.m_origin).isClosed(provider.m_origin))
        throw ProviderDisposedError("stream provider " + provider.name().toStdString() + " is closed");
    if (!settle(read(provider))) {
        following = listen(provider, [completion, settle](const AsyncValue<T> &, const AsyncValue<T> &next) {
            if (settle(next))
                completion->resumeWaiters();
        });
    }
    co_return co_await detail::awaitCompletion(completion);
}

template <typename P, typename F> ProviderSubscription ProviderContainer::listen(const P &provider, F &&callback)
{
    using V = typename P::Value;
    const auto element = elementFor(provider);
    element->ensureBuilt();
    auto record
        = element->addListener([callback = std::forward<F>(callback)](const void *previous, const void *next) mutable {
              if (previous && next)
                  callback(*static_cast<const V *>(previous), *static_cast<const V *>(next));
          });
    return ProviderSubscription(element, std::move(record));
}

// Binds a QML controller to a notifier provider of the app's container (or a given one):
// the controller's `state` property reads state(), its NOTIFY signal is raised by onChanged,
// and its operations call notifier(). It follows the provider across invalidations.
//
//   class CounterController : public QObject {
//       Q_OBJECT
//       QML_ELEMENT
//       Q_PROPERTY(CounterState state READ state NOTIFY stateChanged)
//   public:
//       explicit CounterController(QObject *parent = nullptr)
//           : QObject(parent), m_counter(counterProvider, [this] { Q_EMIT stateChanged(); }) {}
//       CounterState state() const { return m_counter.state(); }
//       Q_INVOKABLE void increment() { if (auto *n = m_counter.notifier()) n->increment(); }
//   Q_SIGNALS:
//       void stateChanged();
//   private:
//       NotifierHandle<CounterNotifier> m_counter;
//   };
template <typename N> class NotifierHandle {
public:
    NotifierHandle(const NotifierProvider<N> &provider, std::function<void()> onChanged,
        ProviderContainer *container = appContainer())
    {
        if (!container) {
            qWarning().noquote() << "No provider container for" << provider.name();
            return;
        }
        try {
            m_element = detail::ProviderAccess::element(*container, provider);
            m_subscription
                = container->listen(provider, [onChanged = std::move(onChanged)](const auto &, const auto &) {
                      if (onChanged)
                          onChanged();
                  });
        } catch (...) {
            qWarning().noquote() << "Notifier" << provider.name()
                                 << "unavailable:" << errorMessageOf(std::current_exception());
        }
    }

    // The current state; a default state when the notifier cannot be made.
    [[nodiscard]] typename N::State state() const
    {
        if (const auto element = m_element.lock()) {
            try {
                return element->get();
            } catch (...) {
            }
        }
        return typename N::State{};
    }

    // The current notifier, or null when there is none.
    [[nodiscard]] N *notifier() const
    {
        if (const auto element = m_element.lock()) {
            try {
                return &element->notifier();
            } catch (...) {
            }
        }
        return nullptr;
    }

private:
    std::weak_ptr<detail::NotifierElement<N>> m_element;
    ProviderSubscription m_subscription;
};

} // namespace vesk

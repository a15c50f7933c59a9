// The provider container: creation, dependencies, listeners, disposal, the four kinds,
// families, overrides, nested scopes and tags.

#include "core/providers/providers.h"
#include "support/await_task.h"

#include <QCoroTask>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace vesk;

namespace vesk {
// Readable QCOMPARE failures.
template <typename T> char *toString(const AsyncValue<T> &value)
{
    // An error is named ahead of the loading flag, so a value that is both failed and loading
    // prints as an error. The function sits in vesk, beside AsyncValue, so that argument-dependent
    // lookup finds it when QCOMPARE formats a mismatch.
    QString text = value.hasError() ? QStringLiteral("error ") + value.errorMessage()
                                    : (value.isLoading() ? QStringLiteral("loading") : QStringLiteral("data"));
    // Data kept through a reload is printed too: a reload that still holds "profile 4" reads
    // "loading with profile 4", which tells it apart from a first load.
    if (value.hasValue())
        text += QStringLiteral(" with ") + QVariant::fromValue(*value.value()).toString();
    // The test framework releases this text with delete[], which matches qstrdup. A pointer into
    // the temporary QByteArray would dangle as soon as this statement ended.
    return qstrdup(text.toUtf8().constData());
}
} // namespace vesk

namespace {

// ---- probes shared by the providers below (reset before each test)

QHash<QString, int> g_builds;
// Tests compare the whole list, so both the entries and their order matter. A new log line in a
// shared provider changes what every test using that provider must expect.
QStringList g_log;
// Plain data that no container observes. After changing it, a test has to invalidate baseProvider,
// or the value already built stays in use.
int g_base = 1;

// A type of its own lets the tests prove that the exception itself travels through AsyncValue and
// the awaiting tasks, not just its message.
struct NotFoundError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Each build of a gated future provider waits on its own gate; release() resumes it at once,
// so the log of an async flow is exact.
class Gate {
public:
    void release(int value)
    {
        // Must be stored before the waiter is resumed: the coroutine continues inside resume() and
        // reads m_value first thing through await_resume().
        m_value = value;
        // The handle is taken out before it is resumed, so releasing the same gate again resumes
        // nothing. cleanup() relies on this, because it releases gates whose coroutine may have
        // finished long ago.
        if (const auto waiter = std::exchange(m_waiter, {}))
            waiter.resume();
    }
    // QCoro copies what it awaits, so the awaiter only points at its gate.
    struct Awaiter {
        // Not owned. The gate has to outlive the wait, which g_gates ensures by keeping each gate
        // until the next init().
        Gate *gate;
        // A gate released before anyone waits on it lets the coroutine go straight on without
        // suspending.
        bool await_ready() const noexcept { return gate->m_value.has_value(); }
        // There is room for one handle, so a gate serves a single waiter. A second one would
        // replace the first, which would then not be resumed.
        void await_suspend(std::coroutine_handle<> waiter) { gate->m_waiter = waiter; }
        // The value is present on both ways here: either await_ready() saw it, or release() stored
        // it before resuming.
        int await_resume() const { return *gate->m_value; }
    };
    Awaiter wait() { return {this}; }

private:
    std::optional<int> m_value;
    std::coroutine_handle<> m_waiter;
};
// The position is the build number: at(0) belongs to the first gated build of the test, at(1) to
// the second, whichever provider opened it. Holding pointers keeps each Gate at a fixed address
// while the vector grows, which suspended awaiters depend on.
std::vector<std::unique_ptr<Gate>> g_gates;

// The returned pointer is borrowed; g_gates keeps the ownership. Call it once per build, or the
// gate numbers the tests use no longer match the builds.
Gate *newGate()
{
    g_gates.push_back(std::make_unique<Gate>());
    return g_gates.back().get();
}

class Source : public QObject {
    Q_OBJECT
public:
    void emitStatus(bool online) { Q_EMIT status(online); }
Q_SIGNALS:
    void status(bool online);
};
// Has to point at a live Source before onlineProvider is built, since its create function connects
// to it straight away. Tests that override onlineProvider need none.
Source *g_source = nullptr;
// The sink handed to the latest onlineProvider build. Source can signal only true or false, so
// tests send error events through this copy, and use it to check that a sink stops working once
// its build is dropped.
std::optional<StreamSink<bool>> g_lastSink;

QString describe(const AsyncValue<int> &value)
{
    // The order of the checks matters, because a reloading value can be loading and hold data at
    // once. Value 1 during a reload gives "loading(prev 1)", and the last line is reached only
    // with neither an error nor loading, where data is expected to be there.
    if (value.hasError())
        return QStringLiteral("error ") + value.errorMessage();
    if (value.isLoading())
        return value.hasValue() ? QStringLiteral("loading(prev %1)").arg(*value.value()) : QStringLiteral("loading");
    return QStringLiteral("data %1").arg(*value.value());
}

// ---- value providers

const Provider<int> baseProvider{"test.base", [](Ref &) {
                                     ++g_builds["base"];
                                     // Read when the provider is built, not at each container
                                     // read, so a changed g_base shows up only after a rebuild.
                                     return g_base;
                                 }};
// The middle of a chain of watches, base to doubled to plusOne. With g_base at 1 the three values
// are 1, 2 and 3; with g_base at 5 they are 5, 10 and 11.
const Provider<int> doubledProvider{"test.doubled", [](Ref &ref) {
                                        ++g_builds["doubled"];
                                        return ref.watch(baseProvider) * 2;
                                    }};
const Provider<int> plusOneProvider{"test.plusOne", [](Ref &ref) {
                                        ++g_builds["plusOne"];
                                        return ref.watch(doubledProvider) + 1;
                                    }};
// Uses read() where doubledProvider uses watch(), so no dependency is recorded and a rebuild of
// baseProvider leaves this value as it was.
const Provider<int> readerProvider{"test.reader", [](Ref &ref) {
                                       ++g_builds["reader"];
                                       return ref.read(baseProvider) + 100;
                                   }};

// No create function is given, so the container makes a plain Notifier<int>, whose state the tests
// expect to start at 0. Its builds leave no entry in g_builds.
const NotifierProvider<Notifier<int>> counterProvider{"test.counter"};
// Maps different counter states to the same result: going from 1 to 3 rebuilds it but yields 1
// again. That separates being rebuilt from having changed.
const Provider<int> parityProvider{"test.parity", [](Ref &ref) {
                                       ++g_builds["parity"];
                                       return ref.watch(counterProvider) % 2;
                                   }};
const Provider<int> binderProvider{"test.binder", [](Ref &ref) {
                                       // Listens instead of watching, so a counter change runs the
                                       // callback and does not rebuild this provider.
                                       ref.listen(counterProvider, [](int previous, int next) {
                                           g_log << QStringLiteral("binder heard %1->%2").arg(previous).arg(next);
                                       });
                                       return 0;
                                   }};

const Provider<int> disposeAProvider{"test.disposeA", [](Ref &ref) {
                                         ref.onDispose([] { g_log << "A first"; });
                                         ref.onDispose([] { g_log << "A second"; });
                                         return 1;
                                     }};
// Registers its callback before it watches disposeAProvider. The expected order, "B" ahead of both
// "A" entries, therefore comes from the dependency and not from who registered first.
const Provider<int> disposeBProvider{"test.disposeB", [](Ref &ref) {
                                         ref.onDispose([] { g_log << "B"; });
                                         g_log << "build B";
                                         return ref.watch(disposeAProvider) + 1;
                                     }};

// The explicit int return type is required: the body only throws, so the lambda's return type
// would otherwise be deduced as void. Counting before the throw makes failed builds visible too.
const Provider<int> unboundRepositoryProvider{"test.unboundRepository", [](Ref &) -> int {
                                                  ++g_builds["unboundRepository"];
                                                  throw std::logic_error(
                                                      "unboundRepositoryProvider must be overridden");
                                              }};

// The two providers refer to each other, so one must be declared ahead, and a const object can be
// declared without a value only with extern. The lambdas run at the first read, when both objects
// exist.
extern const Provider<int> cycleBProvider;
const Provider<int> cycleAProvider{"test.cycleA", [](Ref &ref) { return ref.watch(cycleBProvider) + 1; }};
const Provider<int> cycleBProvider{"test.cycleB", [](Ref &ref) { return ref.watch(cycleAProvider) + 1; }};

const Provider<QString> apiUrlProvider{"test.apiUrl", [](Ref &) { return QStringLiteral("https://api.example"); }};
const Provider<QString> endpointProvider{"test.endpoint", [](Ref &ref) {
                                             ++g_builds["endpoint"];
                                             return ref.watch(apiUrlProvider) + QStringLiteral("/home");
                                         }};

// ---- future providers

const FutureProvider<int> gatedProvider{"test.gated", [](Ref &) -> QCoro::Task<int> {
                                            // QCoro tasks start running when called, so the count
                                            // rises and the gate is opened during the read or
                                            // listen that starts the build, before the first
                                            // suspension.
                                            ++g_builds["gated"];
                                            const int value = co_await newGate()->wait();
                                            // Negative values stand for failure, which lets a test
                                            // pick the outcome when it releases the gate:
                                            // release(7) gives data 7, release(-4) gives an error
                                            // reading "nothing under -4".
                                            if (value < 0)
                                                throw NotFoundError("nothing under " + std::to_string(value));
                                            co_return value;
                                        }};

// Uses its Ref after the wait, as a careless provider might.
const FutureProvider<int> lateReaderProvider{"test.lateReader", [](Ref &ref) -> QCoro::Task<int> {
                                                 const int value = co_await newGate()->wait();
                                                 try {
                                                     // The container may be gone by the time the gate
                                                     // opens. The read through the Ref then throws
                                                     // ProviderDisposedError, and the log entry below
                                                     // proves that the coroutine got this far and was
                                                     // refused.
                                                     co_return value + ref.read(baseProvider);
                                                 } catch (const ProviderDisposedError &) {
                                                     g_log << "late read refused";
                                                     throw;
                                                 }
                                             }};

const FutureProvider<QString> profileProvider{"test.profile", [](Ref &ref) -> QCoro::Task<QString> {
                                                  ++g_builds["profile"];
                                                  // Awaits the finished number instead of watching the
                                                  // AsyncValue, so the step from loading to data
                                                  // resumes this build and does not start another. If
                                                  // gatedProvider fails, its exception is thrown here
                                                  // and becomes this provider's error.
                                                  const int id = co_await ref.watchFuture(gatedProvider);
                                                  co_return QStringLiteral("profile %1").arg(id);
                                              }};

// What a watcher of the gated provider sees.
const Provider<QString> gatedStateProvider{"test.gatedState", [](Ref &ref) {
                                               // Watches the whole AsyncValue, so unlike
                                               // profileProvider it is rebuilt for each state
                                               // gatedProvider passes through.
                                               ++g_builds["gatedState"];
                                               return describe(ref.watch(gatedProvider));
                                           }};

// The watch throws inside the coroutine body, so the exception is caught by the task and ends up
// as the provider's error state instead of escaping from the read.
const FutureProvider<int> failingSyncProvider{
    "test.failingSync", [](Ref &ref) -> QCoro::Task<int> { co_return ref.watch(unboundRepositoryProvider); }};

// ---- families

const ProviderFamily<QString, QString> greetingFamily{
    "test.greeting", [](Ref &ref, QString name) {
        // The name is part of the key, so each member's builds are counted apart, as "greeting
        // Anna" and "greeting Ben".
        ++g_builds["greeting " + name];
        return QStringLiteral("Hallo %1 (%2)").arg(name).arg(ref.watch(baseProvider));
    }};
// Contains no co_await, so the task is already complete when the create function returns. This
// covers the path where a future provider has data at its first read.
const FutureProviderFamily<QString, int> userNameFamily{"test.userName", [](Ref &, int id) -> QCoro::Task<QString> {
                                                            ++g_builds["userName"];
                                                            co_return QStringLiteral("user %1").arg(id);
                                                        }};

// ---- streams

const StreamProvider<bool> onlineProvider{"test.online", [](Ref &ref, StreamSink<bool> sink) {
                                              g_log << "subscribe";
                                              g_lastSink = sink;
                                              // Connected without a context object, so dropping
                                              // the build would not end the connection by itself;
                                              // the onDispose callback below has to. The lambda
                                              // holds its own copy of the sink, because the
                                              // parameter is gone once this function returns.
                                              auto connection = QObject::connect(
                                                  g_source, &Source::status, [sink](bool online) { sink.add(online); });
                                              ref.onDispose([connection] {
                                                  QObject::disconnect(connection);
                                                  g_log << "unsubscribe";
                                              });
                                          }};
// False until the first event and after a failure, like an offline flag should be.
const Provider<bool> offlineProvider{"test.offline", [](Ref &ref) {
                                         // Both conditions are needed: hasValue() guards the
                                         // dereference while loading or after an error, and the
                                         // negation turns online into offline.
                                         const auto online = ref.watch(onlineProvider);
                                         return online.hasValue() && !*online.value();
                                     }};

// ---- notifiers

struct CounterState {
    int count = 0;
    QString label;
    // Equality decides what counts as a change: setting an equal state must reach no listener. A
    // new field takes part in the comparison by itself, since the operator is defaulted.
    bool operator==(const CounterState &) const = default;
};

class CounterNotifier : public Notifier<CounterState> {
public:
    explicit CounterNotifier(QString label)
        : Notifier(CounterState{0, std::move(label)})
    {
    }
    // Builds a complete new state from the old one and hands it over in one go, so the label has
    // to be carried along. Changing a field in place would bypass setState(), and with it the
    // listeners.
    void increment() { setState({state().count + 1, state().label}); }
};

// The label comes from a watched provider, so a change of apiUrlProvider would produce a new
// notifier whose count is back at 0.
const NotifierProvider<CounterNotifier> labelledCounterProvider{"test.labelledCounter", [](Ref &ref) {
                                                                    ++g_builds["labelledCounter"];
                                                                    return std::make_unique<CounterNotifier>(
                                                                        ref.watch(apiUrlProvider));
                                                                }};

// Keeps its Ref for later reads, as notifiers may.
class BaseReadingNotifier : public Notifier<int> {
public:
    // The Ref is stored by reference and used long after construction. baseReadingProvider is
    // declared without a create function, so the container itself must pass the build's Ref to
    // this constructor.
    explicit BaseReadingNotifier(Ref &ref)
        : m_ref(ref)
    {
    }
    int base() { return m_ref.read(baseProvider); }

private:
    Ref &m_ref;
};

const NotifierProvider<BaseReadingNotifier> baseReadingProvider{"test.baseReading"};

} // namespace

// Qt Test runs each private slot as a test, with init() before and cleanup() after it. The tests
// share the globals above but no container: each makes its own, so providers, being constants,
// carry no built values from one test to the next.
class TestProviderContainer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        g_builds.clear();
        g_log.clear();
        g_base = 1;
        // Destroys the previous test's gates. This must come after cleanup() has released them,
        // since a coroutine still suspended holds a pointer to its gate and could not be resumed
        // afterwards.
        g_gates.clear();
        g_lastSink.reset();
    }

    // Lets coroutines still waiting finish (their containers are gone), so nothing leaks.
    void cleanup()
    {
        // A gate already released merely gets a new stored value. The loop walks g_gates itself,
        // so a resumed coroutine must not open another gate; the providers above open just one,
        // before their only wait on it.
        for (const auto &gate : g_gates)
            gate->release(0);
        QCoreApplication::processEvents();
    }

    void createsLazilyAndOnce()
    {
        ProviderContainer container;
        QCOMPARE(g_builds.value("base"), 0);

        // Reading the end of the chain builds what it needs on the way: 1, then 1 * 2 = 2, then 2
        // + 1 = 3.
        QCOMPARE(container.read(plusOneProvider), 3);
        QCOMPARE(container.read(plusOneProvider), 3);
        QCOMPARE(container.read(doubledProvider), 2);
        // Comparing the whole hash shows more than three single counts would: it also proves that
        // no other counting provider was built.
        QCOMPARE(g_builds, (QHash<QString, int>{{"base", 1}, {"doubled", 1}, {"plusOne", 1}}));
    }

    void invalidationFollowsWatchChains()
    {
        ProviderContainer container;
        QCOMPARE(container.read(plusOneProvider), 3);

        g_base = 5;
        container.invalidate(baseProvider);
        QCoreApplication::processEvents();
        QCOMPARE(g_builds.value("plusOne"), 1); // nothing listens: rebuilt only when read
        // The new base reaches the end of the chain: 5 * 2 + 1 = 11. Each of the three was rebuilt
        // exactly once by this one read.
        QCOMPARE(container.read(plusOneProvider), 11);
        QCOMPARE(g_builds, (QHash<QString, int>{{"base", 2}, {"doubled", 2}, {"plusOne", 2}}));

        // Invalidation goes down to dependents, never up to dependencies.
        container.invalidate(doubledProvider);
        QCOMPARE(container.read(plusOneProvider), 11);
        // The value 11 alone could not show a rebuild, since it did not change. The counts do:
        // doubled and plusOne go from 2 to 3 while base stays at 2.
        QCOMPARE(g_builds, (QHash<QString, int>{{"base", 2}, {"doubled", 3}, {"plusOne", 3}}));

        // Invalidating something never built does nothing.
        container.invalidate(readerProvider);
        QCOMPARE(g_builds.value("reader"), 0);
    }

    void readRecordsNoDependency()
    {
        ProviderContainer container;
        QCOMPARE(container.read(readerProvider), 101);
        g_base = 2;
        container.invalidate(baseProvider);
        // Still 1 + 100, although baseProvider would now give 2. The next check reads baseProvider
        // itself to show that it was really rebuilt.
        QCOMPARE(container.read(readerProvider), 101);
        QCOMPARE(container.read(baseProvider), 2);
        QCOMPARE(g_builds.value("reader"), 1);
    }

    void listenersHearChangesOnly()
    {
        ProviderContainer container;
        QStringList log;
        auto counterSubscription = container.listen(counterProvider,
            [&log](int previous, int next) { log << QStringLiteral("counter %1->%2").arg(previous).arg(next); });
        auto paritySubscription = container.listen(parityProvider,
            [&log](int previous, int next) { log << QStringLiteral("parity %1->%2").arg(previous).arg(next); });
        // Listening alone builds the provider, as the listener needs a previous value to compare
        // with.
        QCOMPARE(g_builds.value("parity"), 1);

        // The counter listener is told of 0->1 within this call, while parityProvider is rebuilt
        // later from the event loop. That is why the check after it has to wait.
        container.notifier(counterProvider).setState(1);
        // A listened provider is rebuilt without anyone reading it.
        QTRY_COMPARE(g_builds.value("parity"), 2);
        container.notifier(counterProvider).setState(1); // same state: nothing at all
        QCoreApplication::processEvents();
        QCOMPARE(g_builds.value("parity"), 2);
        container.notifier(counterProvider).setState(3); // parity rebuilt, but still 1
        QTRY_COMPARE(g_builds.value("parity"), 3);
        container.invalidate(parityProvider); // rebuilt to the same value
        QTRY_COMPARE(g_builds.value("parity"), 4);

        // Ends the counter listener only. The step from 3 to 4 is therefore missing from the log
        // as a counter entry but still appears as "parity 1->0".
        counterSubscription.close();
        container.notifier(counterProvider).setState(4);
        QTRY_COMPARE(g_builds.value("parity"), 5);

        QCOMPARE(log, (QStringList{"counter 0->1", "parity 0->1", "counter 1->3", "parity 1->0"}));
    }

    void refListenLivesWithTheBuild()
    {
        ProviderContainer container;
        (void)container.read(binderProvider);
        container.notifier(counterProvider).setState(1);
        // Drops the build and the listener it registered. Nothing listens to binderProvider, so it
        // is not built again, and the next step from 1 to 2 goes unheard.
        container.invalidate(binderProvider);
        container.notifier(counterProvider).setState(2);
        QCOMPARE(g_log, QStringList{"binder heard 0->1"});
    }

    void onDisposeRunsDependentsFirstInOrder()
    {
        {
            ProviderContainer container;
            QCOMPARE(container.read(disposeBProvider), 2);
            // Disposes of disposeBProvider as well, since it watches disposeAProvider. The
            // callbacks run here, before the following read logs the second "build B".
            container.invalidate(disposeAProvider);
            QCOMPARE(container.read(disposeBProvider), 2);
        }
        // The first four entries come from the first read and the invalidation, the last four from
        // the second read and the container's destruction. The inner scope ends first so that
        // those last ones are in the log.
        QCOMPARE(g_log,
            (QStringList{"build B", "B", "A first", "A second", //
                "build B", "B", "A first", "A second"}));
    }

    void valueProviderErrorIsKeptUntilInvalidated()
    {
        ProviderContainer container;
        QVERIFY_THROWS_EXCEPTION(std::logic_error, (void)container.read(unboundRepositoryProvider));
        // The second read throws the stored error again without running the create function, as
        // the count of 1 shows.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, (void)container.read(unboundRepositoryProvider));
        QCOMPARE(g_builds.value("unboundRepository"), 1);

        // A future provider depending on it ends in that error, with its message.
        const auto value = container.read(failingSyncProvider);
        QVERIFY(value.hasError());
        QCOMPARE(value.errorMessage(), QStringLiteral("unboundRepositoryProvider must be overridden"));

        container.invalidate(unboundRepositoryProvider);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, (void)container.read(unboundRepositoryProvider));
        QCOMPARE(g_builds.value("unboundRepository"), 2);
    }

    void cycleIsAnErrorNotACrash()
    {
        ProviderContainer container;
        // Building A watches B, whose build watches A while A is still unfinished. Without
        // detection this would recurse until the stack ran out.
        QVERIFY_THROWS_EXCEPTION(ProviderCycleError, (void)container.read(cycleAProvider));
    }

    void futureGoesFromLoadingToData()
    {
        ProviderContainer container;
        QCOMPARE(container.read(gatedProvider), AsyncValue<int>::loading());
        QStringList log;
        auto subscription
            = container.listen(gatedProvider, [&log](const AsyncValue<int> &previous, const AsyncValue<int> &next) {
                  log << describe(previous) + " -> " + describe(next);
              });

        // No event loop is needed: release() resumes the coroutine directly, and its result has
        // reached the listener by the time the call returns.
        g_gates.at(0)->release(7);
        QCOMPARE(log, QStringList{"loading -> data 7"});
        QCOMPARE(container.read(gatedProvider).requireValue(), 7);
        QCOMPARE(g_builds.value("gated"), 1);
    }

    void futureErrorKeepsTheTypedException()
    {
        ProviderContainer container;
        (void)container.read(gatedProvider);
        g_gates.at(0)->release(-4);

        const auto value = container.read(gatedProvider);
        QVERIFY(value.hasError());
        QVERIFY(!value.isLoading());
        QVERIFY(!value.hasValue());
        QCOMPARE(value.errorMessage(), QStringLiteral("nothing under -4"));
        QVERIFY_THROWS_EXCEPTION(NotFoundError, std::rethrow_exception(value.error()));
        // The original type comes out both ways, through the stored exception pointer and through
        // requireValue().
        QVERIFY_THROWS_EXCEPTION(NotFoundError, (void)value.requireValue());
    }

    void futureReloadKeepsPreviousData()
    {
        ProviderContainer container;
        QStringList log;
        auto subscription
            = container.listen(gatedProvider, [&log](const AsyncValue<int> &previous, const AsyncValue<int> &next) {
                  log << describe(previous) + " -> " + describe(next);
              });
        g_gates.at(0)->release(1);

        container.invalidate(gatedProvider);
        QTRY_COMPARE(g_gates.size(), std::size_t(2)); // rebuilt at once: something listens
        g_gates.at(1)->release(2);
        container.invalidate(gatedProvider);
        QTRY_COMPARE(g_gates.size(), std::size_t(3));
        g_gates.at(2)->release(-1);
        container.invalidate(gatedProvider);
        QTRY_COMPARE(g_gates.size(), std::size_t(4));

        // Data survives a reload, but an error replaces it. After -1 there is no earlier value
        // left, so the last entry is a plain "loading" and not "loading(prev 2)".
        QCOMPARE(log,
            (QStringList{"loading -> data 1", //
                "data 1 -> loading(prev 1)", "loading(prev 1) -> data 2", "data 2 -> loading(prev 2)",
                "loading(prev 2) -> error nothing under -1", "error nothing under -1 -> loading"}));
    }

    void lateResultOfADiscardedBuildIsIgnored()
    {
        ProviderContainer container;
        QStringList log;
        auto subscription
            = container.listen(gatedProvider, [&log](const AsyncValue<int> &previous, const AsyncValue<int> &next) {
                  log << describe(previous) + " -> " + describe(next);
              });
        container.invalidate(gatedProvider); // the first build is still waiting
        QTRY_COMPARE(g_gates.size(), std::size_t(2));

        // The newer build finishes first on purpose. If results were accepted in order of arrival,
        // the older 1 would overwrite the 2.
        g_gates.at(1)->release(2);
        g_gates.at(0)->release(1); // too late: its build was discarded
        QCOMPARE(container.read(gatedProvider).requireValue(), 2);
        // The invalidation itself is not logged, because the value was loading before it and is
        // loading after it.
        QCOMPARE(log, QStringList{"loading -> data 2"});
    }

    void containerDestroyedWhileAFutureRuns()
    {
        auto container = std::make_unique<ProviderContainer>();
        (void)container->read(lateReaderProvider);
        (void)container->read(gatedProvider);
        QCOMPARE(g_gates.size(), std::size_t(2));
        container.reset();

        // Gate 0 belongs to lateReaderProvider, which was read first. The gated coroutine resumed
        // next does not touch its Ref, so it leaves no log entry and its result has nowhere to go.
        g_gates.at(0)->release(3);
        g_gates.at(1)->release(4);
        QCOMPARE(g_log, QStringList{"late read refused"});
    }

    void futureAwaitedFromOutside()
    {
        ProviderContainer container;
        (void)container.read(gatedProvider);
        // The timer can fire only while awaitTask() below runs events, so the future is already
        // being awaited when the gate opens.
        QTimer::singleShot(0, [] { g_gates.at(0)->release(12); });
        QCOMPARE(vesk::test::awaitTask(container.future(gatedProvider)), 12);
        // Already complete: no wait.
        QCOMPARE(vesk::test::awaitTask(container.future(gatedProvider)), 12);
    }

    void watchFutureChainsFutureProviders()
    {
        ProviderContainer container;
        QVERIFY(container.read(profileProvider).isLoading());
        // One release completes both providers in turn: gatedProvider gets 4, which resumes the
        // waiting profile build.
        g_gates.at(0)->release(4);
        QCOMPARE(container.read(profileProvider), AsyncValue<QString>::withData("profile 4"));
        // The dependency's loading→data did not rebuild the dependent.
        QCOMPARE(g_builds.value("profile"), 1);

        // Invalidating the dependency rebuilds the dependent; its error becomes the dependent's.
        container.invalidate(gatedProvider);
        const auto reloading = container.read(profileProvider);
        QVERIFY(reloading.isLoading());
        // The dependent keeps its own earlier data during a reload that its dependency caused.
        QCOMPARE(reloading.value(), std::optional<QString>("profile 4"));
        g_gates.at(1)->release(-2);
        const auto failed = container.read(profileProvider);
        QVERIFY_THROWS_EXCEPTION(NotFoundError, std::rethrow_exception(failed.error()));
        QCOMPARE(g_builds.value("profile"), 2);
    }

    void watchFutureOfADiscardedBuildEndsQuietly()
    {
        ProviderContainer container;
        (void)container.read(profileProvider); // waits on gated build 1
        container.invalidate(gatedProvider); // discards both builds
        QCoreApplication::processEvents(); // the old wait ends, unseen

        QVERIFY(container.read(profileProvider).isLoading()); // waits on gated build 2
        // Resumes the discarded gated build. Neither its 1 nor a "profile 1" may appear; only gate
        // 1 feeds the current builds.
        g_gates.at(0)->release(1);
        g_gates.at(1)->release(6);
        QCOMPARE(container.read(profileProvider), AsyncValue<QString>::withData("profile 6"));
        QCOMPARE(g_builds.value("profile"), 2);
    }

    void familyHasOneMemberPerArgument()
    {
        ProviderContainer container;
        QCOMPARE(container.read(greetingFamily("Anna")), QStringLiteral("Hallo Anna (1)"));
        QCOMPARE(container.read(greetingFamily(QStringLiteral("Anna"))), QStringLiteral("Hallo Anna (1)"));
        QCOMPARE(container.read(greetingFamily("Ben")), QStringLiteral("Hallo Ben (1)"));
        // Members are keyed by the argument's value, so a literal and a QString with the same text
        // share one. Both members watch the same baseProvider, which is built once.
        QCOMPARE(g_builds, (QHash<QString, int>{{"greeting Anna", 1}, {"greeting Ben", 1}, {"base", 1}}));

        // One member alone.
        container.invalidate(greetingFamily("Anna"));
        (void)container.read(greetingFamily("Anna"));
        (void)container.read(greetingFamily("Ben"));
        QCOMPARE(g_builds.value("greeting Anna"), 2);
        QCOMPARE(g_builds.value("greeting Ben"), 1);

        // The whole family, and nothing it depends on.
        container.invalidate(greetingFamily);
        (void)container.read(greetingFamily("Anna"));
        (void)container.read(greetingFamily("Ben"));
        // Anna has now been built at first, after her own invalidation and after the family's, Ben
        // only at first and after the family's.
        QCOMPARE(g_builds.value("greeting Anna"), 3);
        QCOMPARE(g_builds.value("greeting Ben"), 2);
        QCOMPARE(g_builds.value("base"), 1);

        // A future family completing without suspending has its data at once.
        QCOMPARE(container.read(userNameFamily(4)), AsyncValue<QString>::withData("user 4"));
        QCOMPARE(container.read(userNameFamily(4)), AsyncValue<QString>::withData("user 4"));
        QCOMPARE(g_builds.value("userName"), 1);
    }

    void overridesReplaceProviders()
    {
        ProviderContainer container({
            override(apiUrlProvider, QStringLiteral("http://127.0.0.1:9")),
            override(unboundRepositoryProvider, [](Ref &ref) { return ref.watch(baseProvider) + 41; }),
            override(gatedProvider, 9),
            override(onlineProvider, true),
            override(greetingFamily, [](Ref &, QString name) { return QStringLiteral("Hi ") + name; }),
            override(counterProvider, [](Ref &) { return std::make_unique<Notifier<int>>(100); }),
        });
        // endpointProvider is not overridden itself. Within one container, whatever watches an
        // overridden provider gets the replacement.
        QCOMPARE(container.read(endpointProvider), QStringLiteral("http://127.0.0.1:9/home"));
        // A replacement function gets a working Ref and can watch other providers: 1 + 41 = 42.
        QCOMPARE(container.read(unboundRepositoryProvider), 42);
        QCOMPARE(container.read(gatedProvider), AsyncValue<int>::withData(9));
        QCOMPARE(container.read(onlineProvider), AsyncValue<bool>::withData(true));
        QCOMPARE(container.read(greetingFamily("Anna")), QStringLiteral("Hi Anna"));
        QCOMPARE(container.read(counterProvider), 100);
        QCOMPARE(g_builds.value("unboundRepository"), 0);
        QCOMPARE(g_builds.value("gated"), 0);
    }

    void childScopeOverridesAndSharesTheRest()
    {
        ProviderContainer root;
        QCOMPARE(root.read(endpointProvider), QStringLiteral("https://api.example/home"));
        {
            ProviderContainer child(root,
                {override(apiUrlProvider, QStringLiteral("http://child")),
                    override(doubledProvider, [](Ref &ref) { return ref.watch(baseProvider) * 10; }),
                    override(greetingFamily, [](Ref &, QString name) { return "Servus " + name; })});
            QCOMPARE(child.read(apiUrlProvider), QStringLiteral("http://child"));
            QCOMPARE(root.read(apiUrlProvider), QStringLiteral("https://api.example"));
            // Not overridden: the parent's instance, not a second build.
            QCOMPARE(child.read(endpointProvider), QStringLiteral("https://api.example/home"));
            // The shared instance was built in the root, so it keeps the root's address although
            // the child overrides apiUrlProvider. To follow the child's value, endpointProvider
            // would have to be overridden in the child too.
            QCOMPARE(g_builds.value("endpoint"), 1);

            QCOMPARE(child.read(greetingFamily("Anna")), QStringLiteral("Servus Anna"));
            QCOMPARE(root.read(greetingFamily("Anna")), QStringLiteral("Hallo Anna (1)"));

            child.notifier(counterProvider).setState(5);
            // counterProvider is not overridden, so the notifier reached through the child is the
            // root's own, and the new state shows in both.
            QCOMPARE(root.read(counterProvider), 5);

            // The child's own provider follows the parent's shared dependency.
            QCOMPARE(child.read(doubledProvider), 10);
            g_base = 2;
            root.invalidate(baseProvider);
            // One invalidation in the root reaches both scopes: 2 * 10 = 20 in the child, 2 * 2 =
            // 4 in the root.
            QCOMPARE(child.read(doubledProvider), 20);
            QCOMPARE(root.read(doubledProvider), 4);
        }
        // The child's builds are gone: invalidating what they watched touches nothing freed.
        root.invalidate(baseProvider);
        QCOMPARE(root.read(doubledProvider), 4);
        QCOMPARE(root.read(counterProvider), 5);
    }

    void childOfADestroyedParentRefusesReads()
    {
        auto root = std::make_unique<ProviderContainer>();
        ProviderContainer child(*root, {override(apiUrlProvider, QStringLiteral("http://child"))});
        QCOMPARE(child.read(endpointProvider), QStringLiteral("https://api.example/home"));
        root.reset();
        // Even a provider the child overrides for itself is refused once the parent is gone.
        QVERIFY_THROWS_EXCEPTION(ProviderDisposedError, (void)child.read(apiUrlProvider));
    }

    // A tag drops providers of every kind together, and nothing else.
    void tagDropsItsProvidersAndNothingElse()
    {
        static const ProviderTag learnerData{QStringLiteral("test.learnerData")};
        ProviderContainer container;
        container.tag(learnerData, readerProvider);
        container.tag(learnerData, greetingFamily);
        container.tag(learnerData, counterProvider);
        container.tag(learnerData, readerProvider); // once is enough
        // Names come in the order they were tagged, and a provider tagged twice appears once.
        QCOMPARE(container.taggedNames(learnerData), (QStringList{"test.reader", "test.greeting", "test.counter"}));

        (void)container.read(readerProvider);
        (void)container.read(plusOneProvider);
        (void)container.read(greetingFamily("Anna"));
        (void)container.read(greetingFamily("Ben"));
        container.notifier(counterProvider).setState(3);

        container.invalidate(learnerData);
        QCOMPARE(container.read(counterProvider), 0); // a new notifier
        (void)container.read(readerProvider);
        (void)container.read(plusOneProvider);
        (void)container.read(greetingFamily("Anna"));
        (void)container.read(greetingFamily("Ben"));
        // Tagged providers were built twice, the rest once. baseProvider stays at 1 although
        // readerProvider and the greetings use it, because a tag does not reach to dependencies.
        QCOMPARE(g_builds,
            (QHash<QString, int>{{"base", 1}, {"reader", 2}, {"doubled", 1}, {"plusOne", 1}, {"greeting Anna", 2},
                {"greeting Ben", 2}}));
    }

    // A child container drops its parent's tagged providers with its own; the parent never
    // drops what only the child tagged.
    void tagsReachFromAChildToItsParent()
    {
        static const ProviderTag learnerData{QStringLiteral("test.learnerData")};
        ProviderContainer root;
        root.tag(learnerData, readerProvider);
        ProviderContainer child(root, {override(doubledProvider, [](Ref &ref) {
            ++g_builds["child doubled"];
            return ref.watch(baseProvider) * 10;
        })});
        child.tag(learnerData, doubledProvider);
        // The child lists its own tagged providers first, then those of its parent.
        QCOMPARE(child.taggedNames(learnerData), (QStringList{"test.doubled", "test.reader"}));
        QCOMPARE(root.taggedNames(learnerData), QStringList{"test.reader"});

        const auto readBoth = [&] {
            (void)child.read(readerProvider);
            (void)child.read(doubledProvider);
        };
        readBoth();
        root.invalidate(learnerData);
        readBoth();
        QCOMPARE(g_builds.value("reader"), 2);
        // The root's invalidation left the child's provider alone, although both containers use
        // the same tag.
        QCOMPARE(g_builds.value("child doubled"), 1);

        child.invalidate(learnerData);
        readBoth();
        QCOMPARE(g_builds.value("reader"), 3);
        QCOMPARE(g_builds.value("child doubled"), 2);
    }

    void streamKeepsTheLatestEvent()
    {
        // Declared before the container, so it is destroyed after it and is still there when the
        // provider disconnects.
        Source source;
        g_source = &source;
        ProviderContainer container;
        QCOMPARE(container.read(onlineProvider), AsyncValue<bool>::loading());
        QCOMPARE(container.read(offlineProvider), false);
        int changes = 0;
        auto subscription = container.listen(onlineProvider, [&changes](const auto &, const auto &) { ++changes; });

        source.emitStatus(true);
        QCOMPARE(container.read(onlineProvider), AsyncValue<bool>::withData(true));
        source.emitStatus(false);
        source.emitStatus(false); // the same event again is no change
        // The two changes are loading to true and true to false.
        QCOMPARE(changes, 2);
        QCOMPARE(container.read(offlineProvider), true);

        const auto failure = std::make_exception_ptr(NotFoundError("probe failed"));
        g_lastSink->addError(failure);
        QCOMPARE(container.read(onlineProvider).errorMessage(), QStringLiteral("probe failed"));
        QCOMPARE(container.read(offlineProvider), false);

        // Invalidation unsubscribes; the old sink is dead, the new build subscribes again.
        const auto oldSink = *g_lastSink;
        container.invalidate(onlineProvider);
        // The sink is dead as soon as invalidate() returns, before the event loop has built the
        // provider again.
        QVERIFY(!oldSink.isActive());
        oldSink.add(true);
        QTRY_COMPARE(g_log, (QStringList{"subscribe", "unsubscribe", "subscribe"}));
        QCOMPARE(container.read(onlineProvider), AsyncValue<bool>::loading());
        source.emitStatus(true);
        QCOMPARE(container.read(onlineProvider), AsyncValue<bool>::withData(true));
    }

    // A closed tag: its providers lose what they held (data a reload would keep included), and
    // until the tag is reopened nothing builds them, whoever listens, reads or invalidates; a
    // future awaited fails, a provider watching one sees it loading. Reopened, what listens has
    // them built again and what watched them is rebuilt.
    void closedTagBuildsNothingUntilReopened()
    {
        static const ProviderTag learnerData{QStringLiteral("test.closedLearnerData")};
        ProviderContainer container;
        container.tag(learnerData, gatedProvider);
        container.tag(learnerData, userNameFamily);
        container.tag(learnerData, counterProvider);
        QStringList heard;
        auto listening = container.listen(
            gatedProvider, [&heard](const auto &, const AsyncValue<int> &next) { heard << describe(next); });
        auto following = container.listen(gatedStateProvider, [](const auto &, const auto &) {});
        g_gates.at(0)->release(7);
        QCOMPARE(container.read(gatedStateProvider), QStringLiteral("data 7"));
        QCOMPARE(vesk::test::awaitTask(container.future(userNameFamily(1))), QStringLiteral("user 1"));
        // Forget the first load, so that the checks below see only what happens after the tag is
        // closed.
        heard.clear();
        g_builds.clear();

        container.close(learnerData);
        container.close(learnerData); // once is enough
        container.invalidate(gatedProvider);
        // Plain "loading" shows that the 7 is gone; an ordinary reload would have given
        // "loading(prev 7)".
        QCOMPARE(describe(container.read(gatedProvider)), QStringLiteral("loading"));
        QCOMPARE(container.read(userNameFamily(1)), AsyncValue<QString>::loading());
        // This member had not been built before, so closing a family also covers arguments first
        // used afterwards.
        QCOMPARE(container.read(userNameFamily(2)), AsyncValue<QString>::loading());
        QTRY_COMPARE(container.read(gatedStateProvider), QStringLiteral("loading"));
        bool refused = false;
        try {
            (void)vesk::test::awaitTask(container.future(gatedProvider));
        } catch (const ProviderDisposedError &) {
            refused = true;
        }
        QVERIFY(refused);
        // Kinds that hold nothing without a build are built as usual.
        QCOMPARE(container.read(counterProvider), 0);
        QCoreApplication::processEvents();
        // The listener was not told about the loss of the data either.
        QCOMPARE(heard, QStringList());
        QCOMPARE(g_builds.value("gated"), 0);
        QCOMPARE(g_builds.value("userName"), 0);

        container.reopen(learnerData);
        QTRY_COMPARE(g_builds.value("gated"), 1);
        QCOMPARE(g_builds.value("userName"), 0); // nobody listens: built at its next read
        // Gate 0 belongs to the build from before the closing, so the newest gate is the one now
        // waited on.
        g_gates.back()->release(8);
        QCOMPARE(heard, QStringList{"data 8"});
        QTRY_COMPARE(container.read(gatedStateProvider), QStringLiteral("data 8"));
        QCOMPARE(vesk::test::awaitTask(container.future(userNameFamily(2))), QStringLiteral("user 2"));
    }

    // The latest event of a stream, awaited: at once when there is one, else the next one; an
    // error event is rethrown.
    void streamLatestIsAwaited()
    {
        Source source;
        g_source = &source;
        ProviderContainer container;
        QTimer::singleShot(0, [&source] { source.emitStatus(true); });
        QCOMPARE(vesk::test::awaitTask(container.latest(onlineProvider)), true);
        source.emitStatus(false);
        QCOMPARE(vesk::test::awaitTask(container.latest(onlineProvider)), false);

        // g_lastSink is looked up when the timer fires. By then latest() has started the new
        // build, so the error goes to the new sink and not to the one the invalidation below
        // kills.
        QTimer::singleShot(0, [] { g_lastSink->addError(std::make_exception_ptr(NotFoundError("probe failed"))); });
        container.invalidate(onlineProvider);
        bool refused = false;
        try {
            (void)vesk::test::awaitTask(container.latest(onlineProvider));
        } catch (const NotFoundError &) {
            refused = true;
        }
        QVERIFY(refused);
    }

    void notifierStateIsReplacedWhole()
    {
        ProviderContainer container;
        QList<CounterState> seen;
        auto subscription = container.listen(
            labelledCounterProvider, [&seen](const CounterState &, const CounterState &next) { seen << next; });
        auto &notifier = container.notifier(labelledCounterProvider);
        notifier.increment();
        notifier.increment();
        notifier.setState(notifier.state()); // equal: no change
        QCOMPARE(seen, (QList<CounterState>{{1, "https://api.example"}, {2, "https://api.example"}}));
        QCOMPARE(container.read(labelledCounterProvider), (CounterState{2, "https://api.example"}));

        // Invalidation makes a new notifier; the old one goes away.
        QPointer<CounterNotifier> old(&notifier);
        container.invalidate(labelledCounterProvider);
        // The event loop deletes the old notifier, so the reference taken above must not be used
        // after this point.
        QTRY_VERIFY(old.isNull());
        QCOMPARE(g_builds.value("labelledCounter"), 2);
        QCOMPARE(seen.last(), (CounterState{0, "https://api.example"}));
        QVERIFY(&container.notifier(labelledCounterProvider) != old.data());
    }

    void discardedNotifierFailsCleanly()
    {
        ProviderContainer container;
        auto &notifier = container.notifier(baseReadingProvider);
        QCOMPARE(notifier.base(), 1);
        container.invalidate(baseReadingProvider);
        // Still alive until the event loop deletes it, but cut off from the container.
        QVERIFY_THROWS_EXCEPTION(ProviderDisposedError, (void)notifier.base());
        // Asking again builds a fresh notifier with a working Ref, although the old one may still
        // exist.
        QCOMPARE(container.notifier(baseReadingProvider).base(), 1);
    }

    void providersAreFoundByName()
    {
        QCOMPARE(ProviderBase::findByName("test.gated"), &gatedProvider);
        QCOMPARE(ProviderBase::findByName("test.counter"), &counterProvider);
        QCOMPARE(ProviderBase::findByName("test.nothing"), nullptr);
    }
};

// Provides a QCoreApplication without a GUI; the timers, the QTRY checks and deferred deletion
// need its event loop.
QTEST_GUILESS_MAIN(TestProviderContainer)
#include "tst_provider_container.moc"

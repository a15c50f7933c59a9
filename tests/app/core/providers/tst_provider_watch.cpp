// The QML side of the providers: ProviderWatch, and a notifier exposed as a controller.

#include "core/errors/app_error.h"
#include "core/network/network_exceptions.h"
#include "core/network/transport/http_client_error.h"
#include "core/providers/providers.h"
#include "main/app_entry.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTest>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace vesk;

// A record shown in QML.
struct Article {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(int pages MEMBER pages)
public:
    QString title;
    int pages = 0;
    // QCOMPARE needs this to compare a whole Article read out of a QVariant; it matches only when
    // both title and pages agree.
    bool operator==(const Article &) const = default;
};

// The pattern for screens: a notifier with a gadget state, and a QML_ELEMENT controller that
// binds to it in the app's container.
struct WatchCounterState {
    // The gadget property is what lets QML read state.count from a copy of the struct, with no
    // QObject behind it.
    Q_GADGET
    Q_PROPERTY(int count MEMBER count)
public:
    int count = 0;
    bool operator==(const WatchCounterState &) const = default;
};

class WatchCounterNotifier : public Notifier<WatchCounterState> {
public:
    // Puts a new state in place of the old one instead of changing it in place, so a count of 1 is
    // followed by a state holding 2.
    void increment() { setState({state().count + 1}); }
};

namespace {

// Derives from none of the app's own error types, so it stands for a failure the error mapping
// does not know and has to answer with its generic key.
struct WatchNotFoundError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Each build of a gated provider waits on its own gate; release() resumes it at once.
class WatchGate {
public:
    // Resumes the waiter inside this call. Code after release() can therefore check the outcome
    // without running the event loop.
    void release()
    {
        // Set before resuming, and kept: a wait() that begins after release() finds the gate open
        // and does not suspend.
        m_open = true;
        // The handle is taken out before it is resumed, so a second release() finds none.
        // cleanup() depends on this, as it releases every gate again, including those a test has
        // already opened; resuming a finished coroutine would be undefined behaviour.
        if (const auto waiter = std::exchange(m_waiter, {}))
            waiter.resume();
    }
    // QCoro copies what it awaits, so the awaiter only points at its gate.
    struct Awaiter {
        // Not owned. The gate must stay alive and at the same address for as long as a coroutine
        // waits on it.
        WatchGate *gate;
        bool await_ready() const noexcept { return gate->m_open; }
        // Keeps one handle, so a gate serves one coroutine at a time; a second waiter would
        // overwrite the first, which would then never resume.
        void await_suspend(std::coroutine_handle<> waiter) { gate->m_waiter = waiter; }
        void await_resume() const { }
    };
    Awaiter wait() { return {this}; }

private:
    bool m_open = false;
    // Null while nobody waits, which release() takes as nothing to resume.
    std::coroutine_handle<> m_waiter;
};
// Held by pointer because the vector moves its elements when it grows, while waiting coroutines
// keep the gates' addresses. The index is the order of the builds: at(0) belongs to the first
// gated build of a test, at(1) to the second.
std::vector<std::unique_ptr<WatchGate>> g_watchGates;
// Raised before the wait, so it counts builds started, finished or not.
int g_articleBuilds = 0;

// The pointer stays valid until init() clears the list for the next test.
WatchGate *newWatchGate()
{
    g_watchGates.push_back(std::make_unique<WatchGate>());
    return g_watchGates.back().get();
}

// The string is the name QML uses in ProviderWatch's provider property. The build number is copied
// before the wait, so a later build cannot change the result of an earlier one: the first gives
// "Brief 1" with 2 pages, the second "Brief 2" with 4.
const FutureProvider<Article> articleProvider{"qmltest.article", [](Ref &) -> QCoro::Task<Article> {
                                                  const int build = ++g_articleBuilds;
                                                  co_await newWatchGate()->wait();
                                                  co_return Article{QStringLiteral("Brief %1").arg(build), build * 2};
                                              }};

// Waits before it throws, so a test can look at the loading state first and then let the failure
// happen with release().
const FutureProvider<Article> failingProvider{"qmltest.failing", [](Ref &) -> QCoro::Task<Article> {
                                                  co_await newWatchGate()->wait();
                                                  throw WatchNotFoundError("Kein Eintrag für dieses Modul");
                                              }};

// Fails at once with the error its argument names; "ok" gives an article.
const FutureProviderFamily<Article, QString> failureFamily{
    "qmltest.failure", [](Ref &, QString kind) -> QCoro::Task<Article> {
        // No gate here: the body runs to its throw or its co_return without suspending. Because
        // the lambda is a coroutine, the exception ends up in the task instead of leaving the
        // call.
        if (kind == QLatin1String("offline")) {
            // The missing connection is only the inner error of a general client error. The
            // "offline" row passes only if the mapping looks inside the wrapper.
            RequestOptions request;
            request.path = QStringLiteral("/api/progress/me");
            throw HttpClientError(HttpErrorKind::connectionError, request, QStringLiteral("Host unreachable"))
                .withInner(NoInternetException(QStringLiteral("Host unreachable")));
        }
        if (kind == QLatin1String("timeout"))
            throw TimeoutException();
        if (kind == QLatin1String("validation"))
            throw ValidationException(QStringLiteral("Der Text ist zu kurz"));
        if (kind == QLatin1String("app"))
            throw AppError(QStringLiteral("hoerenPart"), {QStringLiteral("3")}, QStringLiteral("Teil fehlt"));
        if (kind == QLatin1String("plain"))
            throw NetworkException(QStringLiteral("Answers are incomplete."));
        co_return Article{kind, int(kind.size())};
    }};

// One article per page number, for a family whose argument is a number.
int g_pageBuilds = 0;
// Builds without a task, so a watch has the article as soon as its argument is set and the test
// can compare with no waiting.
const ProviderFamily<Article, int> pageFamily{"qmltest.page", [](Ref &, int page) {
                                                  ++g_pageBuilds;
                                                  return Article{QStringLiteral("Seite %1").arg(page), page};
                                              }};

const Provider<int> numberProvider{"qmltest.number", [](Ref &) { return 42; }};

// Has both a C++ user, CounterController, and a QML user, the ProviderWatch that names
// "qmltest.counter".
const NotifierProvider<WatchCounterNotifier> watchCounterProvider{"qmltest.counter"};

} // namespace

// Joins a notifier to QML bindings. A change of state runs the handle's callback, which emits
// stateChanged(); the bindings then read state() again. Calls from QML go the other way, through
// increment() to the notifier.
class CounterController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(WatchCounterState state READ state NOTIFY stateChanged)
public:
    explicit CounterController(QObject *parent = nullptr)
        : QObject(parent)
        , m_counter(watchCounterProvider, [this] { Q_EMIT stateChanged(); })
    {
    }

    // Returns a copy, so QML cannot change the notifier's state through it; changes go through
    // increment().
    [[nodiscard]] WatchCounterState state() const { return m_counter.state(); }

    Q_INVOKABLE void increment()
    {
        // The notifier is asked for on each call and not stored, since the provider can replace it
        // after an invalidate(). The null check covers calls made when there is none to give, for
        // instance with the container gone.
        if (auto *notifier = m_counter.notifier())
            notifier->increment();
    }

Q_SIGNALS:
    void stateChanged();

private:
    // Its callback captures the controller's this, so the handle must not outlive the controller;
    // as a member it cannot.
    NotifierHandle<WatchCounterNotifier> m_counter;
};

class TestProviderWatch : public QObject {
    Q_OBJECT

    std::unique_ptr<ProviderContainer> m_container;
    // Declared after the container, so it is destroyed first even without cleanup().
    std::unique_ptr<QQmlEngine> m_engine;

    // Builds an object from a QML snippet with the needed imports put in front, which shifts the
    // line numbers in error messages by three. Returns null when the snippet does not compile,
    // after printing the reason; callers check for that. The caller owns the object, and as a
    // local of the test function it is gone before cleanup() takes the engine down.
    std::unique_ptr<QObject> load(const QByteArray &body)
    {
        QQmlComponent component(m_engine.get());
        component.setData("import QtQml\nimport Vesk\nimport VeskTest\n" + body, QUrl(QStringLiteral("inline.qml")));
        std::unique_ptr<QObject> object(component.create());
        if (!object)
            qWarning().noquote() << component.errorString();
        return object;
    }

private Q_SLOTS:
    // Type registration holds for the whole process, so it is done once and not for each test's
    // engine.
    void initTestCase() { qmlRegisterTypesAndRevisions<CounterController>("VeskTest", 1); }

    void init()
    {
        // Gates and counters are globals that outlive a test. Without this reset, at(0) would be
        // an earlier test's gate and "Brief 1" would carry a higher number.
        g_watchGates.clear();
        g_articleBuilds = 0;
        g_pageBuilds = 0;
        m_container = std::make_unique<ProviderContainer>();
        // Has to come before any QML is loaded: neither ProviderWatch nor CounterController is
        // handed a container, they work with the app's.
        setAppContainer(m_container.get());
        m_engine = std::make_unique<QQmlEngine>();
        setupQmlEngine(m_engine.get());
    }

    void cleanup()
    {
        // The engine goes before the container, the reverse of init().
        m_engine.reset();
        m_container.reset();
        // Lets coroutines still waiting finish, so nothing leaks.
        for (const auto &gate : g_watchGates)
            gate->release();
        // Gives anything the resumed coroutines have posted a turn before the next test starts.
        QCoreApplication::processEvents();
    }

    void showsLoadingThenValueAndReloads()
    {
        // The checks for undefined keep the bindings from reading a member of a missing value,
        // which would be a type error in QML. The -1 tells "no value" from an article of 0 pages.
        const auto watch = load(R"(
            ProviderWatch {
                provider: "qmltest.article"
                property string title: value === undefined ? "" : value.title
                property int pages: value === undefined ? -1 : value.pages
            })");
        QVERIFY(watch);
        // Certain to hold, as the build cannot pass its gate until the test opens it.
        QCOMPARE(watch->property("loading").toBool(), true);
        QCOMPARE(watch->property("hasError").toBool(), false);
        QCOMPARE(watch->property("title").toString(), QString());

        g_watchGates.at(0)->release();
        QCOMPARE(watch->property("loading").toBool(), false);
        QCOMPARE(watch->property("title").toString(), QStringLiteral("Brief 1"));
        QCOMPARE(watch->property("pages").toInt(), 2);
        QCOMPARE(watch->property("value").value<Article>(), (Article{QStringLiteral("Brief 1"), 2}));

        // refresh(): loading again with the previous value still shown, then the new one.
        QMetaObject::invokeMethod(watch.get(), "refresh");
        // Waits on the event loop, so the test does not require refresh() to rebuild at once. It
        // also has to come before at(1) below, since the second gate exists only after the second
        // build has started.
        QTRY_COMPARE(watch->property("loading").toBool(), true);
        QCOMPARE(watch->property("title").toString(), QStringLiteral("Brief 1"));
        g_watchGates.at(1)->release();
        QCOMPARE(watch->property("loading").toBool(), false);
        QCOMPARE(watch->property("title").toString(), QStringLiteral("Brief 2"));
    }

    // An error shows as a text key, never as the exception's own text.
    void showsTheErrorAsAKey()
    {
        const auto watch = load(R"(ProviderWatch { provider: "qmltest.failing" })");
        QVERIFY(watch);
        QCOMPARE(watch->property("errorKey").toString(), QString());
        g_watchGates.at(0)->release();
        QCOMPARE(watch->property("loading").toBool(), false);
        QCOMPARE(watch->property("hasError").toBool(), true);
        // The generic key takes the place of the exception's German sentence.
        QCOMPARE(watch->property("errorKey").toString(), QStringLiteral("networkErrorGeneric"));
        QCOMPARE(watch->property("errorArguments").toStringList(), QStringList());
        QCOMPARE(watch->property("noInternet").toBool(), false);
        // The first build failed, so there is no earlier value that could still be shown.
        QVERIFY(!watch->property("value").isValid());

        // A retry clears the error while it loads.
        QMetaObject::invokeMethod(watch.get(), "refresh");
        // The retry stops at a new gate that this test leaves shut, so the cleared error can be
        // checked; cleanup() opens it.
        QTRY_COMPARE(watch->property("loading").toBool(), true);
        QCOMPARE(watch->property("hasError").toBool(), false);
        QCOMPARE(watch->property("errorKey").toString(), QString());
    }

    void errorKeysByFailure_data()
    {
        // kind picks the branch in failureFamily; the other columns are what ProviderWatch must
        // report for it.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("noInternet");
        QTest::newRow("no connection inside a client error") << "offline"
                                                             << "networkErrorNoInternet" << QStringList() << true;
        QTest::newRow("time-out") << "timeout"
                                  << "networkErrorTimeout" << QStringList() << false;
        // The one row with an empty key: the text to show is then the argument itself, not a
        // translation.
        QTest::newRow("the server's words, as they are")
            << "validation"
            << "" << QStringList{QStringLiteral("Der Text ist zu kurz")} << false;
        // Key and arguments are passed on, while the error's third text, "Teil fehlt", must not
        // turn up.
        QTest::newRow("an app error's key and arguments") << "app"
                                                          << "hoerenPart" << QStringList{QStringLiteral("3")} << false;
        QTest::newRow("developer text is not shown") << "plain"
                                                     << "networkErrorGeneric" << QStringList() << false;
    }
    void errorKeysByFailure()
    {
        QFETCH(QString, kind);
        QFETCH(QString, key);
        QFETCH(QStringList, arguments);
        QFETCH(bool, noInternet);
        // The kind is pasted into QML source between quotes, so a new row's kind must contain
        // neither quotes nor backslashes.
        const auto watch = load("ProviderWatch { provider: \"qmltest.failure\"; argument: \"" + kind.toUtf8() + "\" }");
        QVERIFY(watch);
        QTRY_COMPARE(watch->property("hasError").toBool(), true);
        QCOMPARE(watch->property("errorKey").toString(), key);
        QCOMPARE(watch->property("errorArguments").toStringList(), arguments);
        QCOMPARE(watch->property("noInternet").toBool(), noInternet);
    }

    // A family member by its argument: nothing until the argument comes, and another member
    // when it changes.
    void followsTheFamilyMemberOfItsArgument()
    {
        const auto watch = load(R"(
            ProviderWatch {
                provider: "qmltest.page"
                property string title: value === undefined ? "" : value.title
            })");
        QVERIFY(watch);
        // A family without an argument is a state of its own: neither loading nor failed, with no
        // value and nothing built.
        QCOMPARE(watch->property("hasError").toBool(), false);
        QCOMPARE(watch->property("loading").toBool(), false);
        QVERIFY(!watch->property("value").isValid());
        QCOMPARE(g_pageBuilds, 0);

        watch->setProperty("argument", 4);
        QCOMPARE(watch->property("title").toString(), QStringLiteral("Seite 4"));
        watch->setProperty("argument", 7);
        QCOMPARE(watch->property("title").toString(), QStringLiteral("Seite 7"));
        // Reading member 7 from C++ must not build it again: the count stays at 2, one build for
        // page 4 and one for page 7.
        QCOMPARE(m_container->read(pageFamily(7)).pages, 7);
        QCOMPARE(g_pageBuilds, 2); // the watch built the member the container now holds

        // refresh() reloads that member.
        QMetaObject::invokeMethod(watch.get(), "refresh");
        QTRY_COMPARE(g_pageBuilds, 3);

        // An argument that is not a number is refused, not turned into page 0.
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(
                QStringLiteral("ProviderWatch: the argument .* does not fit the family \"qmltest.page\"")));
        // The expected warning is registered first, because it is printed during this call; the
        // test also fails if it does not come.
        watch->setProperty("argument", QVariant::fromValue(QStringList{QStringLiteral("x")}));
        QCOMPARE(watch->property("hasError").toBool(), true);
        QCOMPARE(watch->property("errorKey").toString(), QStringLiteral("networkErrorGeneric"));
        // An invalid QVariant takes the argument away again, which brings back the state without a
        // member and clears the error.
        watch->setProperty("argument", QVariant());
        QCOMPARE(watch->property("hasError").toBool(), false);
    }

    void showsPlainValuesAndUnknownNames()
    {
        const auto number = load(R"(ProviderWatch { provider: "qmltest.number" })");
        QVERIFY(number);
        // A plain provider has no loading phase, so the value is there when load() returns.
        QCOMPARE(number->property("value").toInt(), 42);
        QCOMPARE(number->property("loading").toBool(), false);

        QTest::ignoreMessage(QtWarningMsg, "ProviderWatch: unknown provider \"qmltest.nothing\"");
        // An unknown name does not stop the component from being created; it shows up as an error
        // on the object.
        const auto unknown = load(R"(ProviderWatch { provider: "qmltest.nothing" })");
        QVERIFY(unknown);
        QCOMPARE(unknown->property("hasError").toBool(), true);
        QCOMPARE(unknown->property("errorKey").toString(), QStringLiteral("networkErrorGeneric"));
    }

    void controllerExposesNotifierState()
    {
        // Reads one notifier by two routes, the controller's state and a ProviderWatch on the same
        // provider. Both must reach 2, which shows that they share the container's notifier.
        const auto controller = load(R"(
            CounterController {
                property int count: state.count
                property ProviderWatch watch: ProviderWatch { provider: "qmltest.counter" }
                property int watchedCount: watch.value.count
            })");
        QVERIFY(controller);
        QCOMPARE(controller->property("count").toInt(), 0);

        QMetaObject::invokeMethod(controller.get(), "increment");
        QMetaObject::invokeMethod(controller.get(), "increment");
        QCOMPARE(controller->property("count").toInt(), 2);
        QCOMPARE(controller->property("watchedCount").toInt(), 2);

        // The controller follows the provider to its next notifier.
        m_container->invalidate(watchCounterProvider);
        // Falls from 2 to 0 because the new notifier starts with a default state. The increment
        // below must then reach that one and give 1, not 3.
        QTRY_COMPARE(controller->property("count").toInt(), 0);
        QMetaObject::invokeMethod(controller.get(), "increment");
        QCOMPARE(controller->property("count").toInt(), 1);
    }

    void outlivingTheContainerIsHarmless()
    {
        auto watch = load(R"(ProviderWatch { provider: "qmltest.article" })");
        auto controller = load("CounterController {}");
        QVERIFY(watch && controller);
        // From here on, watch and controller have no container behind them; the calls below must
        // neither crash nor change what they show.
        m_container.reset();
        QMetaObject::invokeMethod(watch.get(), "refresh");
        QMetaObject::invokeMethod(controller.get(), "increment");
        QCOMPARE(controller->property("state").value<WatchCounterState>().count, 0);
        // Finishes a build whose container is gone. Its article must not reach the watch, which
        // therefore stays at loading.
        g_watchGates.at(0)->release();
        QCOMPARE(watch->property("loading").toBool(), true);
    }
};

QTEST_MAIN(TestProviderWatch)
#include "tst_provider_watch.moc"

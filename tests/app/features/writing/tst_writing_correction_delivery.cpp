// Getting a finished writing correction to the learner, against the stand-in backend: the wait
// and the polling on a manual clock (first poll at 38 s, then every 3 s, never two at once, a cap),
// the socket's "correction_ready" over the real "/writing" namespace, both paths storing an
// attempt once, the events that are ignored, the notice and where its tap leads, and the session
// end that stops polling and closes the socket.

#include "core/realtime/socket_io_client.h"
#include "core/registration/feature_registry.h"
#include "core/router/app_router.h"
#include "core/router/root_navigator.h"
#include "core/router/router.h"
#include "core/storage/writing_attempts_local_storage.h"
#include "core/sync/offline_sync_providers.h"
#include "core/utils/run_detached.h"
#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "features/writing/data/datasources/writing_socket_client.h"
#include "features/writing/data/local/writing_correction_local_storage.h"
#include "features/writing/data/writing_repository_impl.h"
#include "features/writing/domain/writing_providers.h"
#include "main/app_features.h"
#include "main/app_main.h"
#include "shared/widgets/vk_snack_bar.h"

#include "../standin_api.h"
#include "core/plugins/plugin_access.h"
#include "support/fake_plugin_registry.h"
#include "support/manual_clock.h"

#include <QJsonArray>
#include <QTest>
#include <QUuid>

using namespace vesk;
using namespace std::chrono_literals;

namespace {

// One constant serves both the request count in polls() and the delayed answer scripted in
// pollsNeverOverlap(), so the two speak of the same request.
const QString sessionsPath = QStringLiteral("/api/writing/sessions");

} // namespace

namespace vesk {
// Declared by hand for the session end test, which registers this one feature and runs the actions
// it adds. The signature has to stay the same as the definition's, or the test no longer links.
void registerWritingFeature(FeatureRegistry &features);
}

// Each test builds its own Fixture, submits or registers an attempt, then drives the coordinator
// by moving the clock, by handing it an event or through a real socket. Results are read back from
// the request count, the stored attempts and the snack bar state. The coordinator and the socket
// client keep static state, so tests stay apart only because the fixture clears that state when it
// ends. The plugin registry belongs to the class and outlives every fixture.
class TestWritingCorrectionDelivery : public QObject {
    Q_OBJECT

    test::FakePluginRegistry m_plugins;

    struct Fixture {
        Fixture()
        {
            setAppContainer(container.get());
            api.signIn();
            WritingCorrectionCoordinator::setTimersForTesting(&clock);
            WritingSocketClient::setApiBaseUrlForTesting(api.rootUrl());
        }
        // The order matters. Clearing the session state and closing the socket come first, so that
        // no new work starts; then the polls and events still running get up to 10 s to end while
        // the container, the clock and the client exist. Only after that are the hooks taken back.
        // The members themselves go after this body.
        ~Fixture()
        {
            // The router is set by mount() alone. A test that attaches a router of its own has to
            // detach it itself.
            if (router)
                rootNavigator().attach(nullptr);
            WritingCorrectionCoordinator::clearSessionState();
            WritingSocketClient::disconnect();
            (void)test::waitFor(
                [] {
                    return runningDetachedTasks(QStringLiteral("writing correction poll")) == 0
                        && runningDetachedTasks(QStringLiteral("writing correction event")) == 0;
                },
                10000);
            WritingCorrectionCoordinator::setTimersForTesting(nullptr);
            WritingSocketClient::setApiBaseUrlForTesting({});
            setAppContainer(nullptr);
        }

        // The app's window: the root navigator's router, shown by a view, at `start`.
        void mount(const QString &start = QStringLiteral("/writing"))
        {
            // The callback answers nullopt for every state, so it names no other location and the
            // start given here is the one the test gets.
            auto config = appRouterConfig(*appFeatures(),
                [](const RouterState &) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
            // Set before the configuration is moved into the router on the next line.
            config.initialLocation = start;
            router = std::make_unique<Router>(std::move(config));
            router->attachView();
            rootNavigator().attach(router.get());
            QTRY_VERIFY(!router->isNavigating());
        }

        // Read through the fixture's container, so the coordinator works with the overrides below.
        std::shared_ptr<WritingCorrectionCoordinator> coordinator()
        {
            return container->read(writingCorrectionCoordinatorProvider);
        }

        // A text submitted to the stand-in: its attempt id, pending there.
        QString submit()
        {
            // The id is made on this side and sent along with the text. Tests go on with the id
            // the service returns.
            const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
            return test::awaitTask(container->read(writingServiceProvider)
                                       ->submitExercise(QStringLiteral("schreiben-mt1-teil1"),
                                           QStringLiteral("Liebe Lena, danke für die Einladung."), id));
        }

        int polls() { return api.requestCount(QStringLiteral("GET"), sessionsPath); }

        // Moves the clock and lets the poll it started end.
        void advance(std::chrono::milliseconds span, const QString &attemptId)
        {
            // The timers run on the manual clock, but the request they start takes real time,
            // hence the wait. When the step starts no poll, the condition already holds. Tests
            // that need to look at a poll under way call clock.advance() directly instead.
            clock.advance(span);
            QTRY_VERIFY_WITH_TIMEOUT(!WritingCorrectionCoordinator::isPolling(attemptId), 10000);
        }

        QList<ExerciseAttempt> stored(const QString &teilId)
        {
            return WritingAttemptsLocalStorage().getAttempts(teilId);
        }

        std::unique_ptr<Router> router;
        test::StandinApi api{QStringLiteral("tst_writing_correction_delivery")};
        ManualClock clock;
        std::unique_ptr<ProviderContainer> container = createAppContainer(
            {override(writingRepositoryProvider,
                 [this](Ref &) -> std::shared_ptr<WritingRepository> {
                     return std::make_shared<WritingRepositoryImpl>(
                         api.client(), nullptr, [] { return WritingAttemptsLocalStorage(); }, [] { return true; });
                 }),
                override(modelltestOfTheWeekProvider, ModelltestOfTheWeek{1})});
    };

    // The payload of a finished correction as the socket would bring it, for tests that hand it
    // straight to the coordinator.
    static QJsonObject completedEvent(const QString &attemptId, int score = 80)
    {
        return QJsonObject{{"attemptId", attemptId}, {"status", "completed"}, {"score", score},
            {"feedback", "Gut gemacht."}, {"correctedText", "Liebe Lena"}};
    }

    // Counts instead of searching, so that an attempt stored twice shows as 2 and fails a check
    // for 1.
    static int count(const QList<ExerciseAttempt> &attempts, const QString &id)
    {
        return static_cast<int>(
            std::count_if(attempts.cbegin(), attempts.cend(), [&id](const auto &a) { return a.id == id; }));
    }

private Q_SLOTS:
    // Set once, before the first fixture is built.
    void initTestCase() { setPluginRegistry(&m_plugins); }

    // Qt Test runs this before each test and each data row. The tests look attempts up under the
    // same "1", so preferences left by an earlier row could upset checks such as the empty list in
    // ignoredEvents().
    void init()
    {
        for (const QString &key : m_plugins.fakePreferences().keys())
            m_plugins.fakePreferences().remove(key);
    }

    // No request before 38 s; then one every 3 s until the server lists the attempt as complete,
    // which is stored once and ends the polling.
    void pollingStartsAfterTheWaitAndEndsWithTheCorrection()
    {
        Fixture app;
        app.mount();
        const QString attemptId = app.submit();
        WritingCorrectionCoordinator::registerPending(attemptId, QStringLiteral("1"));
        app.coordinator()->scheduleFallbackPolling(attemptId, QStringLiteral("1"));

        // Checks both sides of the limit: nothing at 37 s, the first poll at 38 s, the second at
        // 41 s.
        app.advance(37s, attemptId);
        QCOMPARE(app.polls(), 0);
        app.advance(1s, attemptId);
        QCOMPARE(app.polls(), 1);
        app.advance(3s, attemptId);
        QCOMPARE(app.polls(), 2);
        QCOMPARE(count(app.stored(QStringLiteral("1")), attemptId), 0);

        app.api.control(QStringLiteral("/__control/writing/complete"),
            QJsonObject{{"attemptId", attemptId}, {"score", 77}, {"feedback", "Gut."}, {"announce", false}});
        app.advance(3s, attemptId);
        QCOMPARE(app.polls(), 3);
        QTRY_COMPARE(count(app.stored(QStringLiteral("1")), attemptId), 1);
        QVERIFY(WritingCorrectionCoordinator::isProcessed(attemptId));
        QVERIFY(!WritingCorrectionCoordinator::hasTimers(attemptId));
        // The polling path puts the score into the title; the socket path uses another title and
        // carries the score in the message.
        QCOMPARE(
            app.container->read(snackBarProvider).title, TextKey(QStringLiteral("writingCorrectionScoreLine"), {"77"}));

        // Time enough for ten more polls at one every 3 s; the count staying at 3 shows that the
        // timer is gone.
        app.advance(30s, attemptId);
        QCOMPARE(app.polls(), 3);
    }

    // A slow answer keeps the next ticks from asking again; scheduling twice keeps one timer.
    void pollsNeverOverlap()
    {
        Fixture app;
        const QString attemptId = app.submit();
        app.coordinator()->scheduleFallbackPolling(attemptId, QStringLiteral("1"));
        app.coordinator()->scheduleFallbackPolling(attemptId, QStringLiteral("1"));
        QCOMPARE(app.clock.pendingTimerCount(), 1);
        // The delay is real time and applies to one request, so the first poll stays open while
        // the manual clock moves on, and the second is answered at once.
        app.api.script(QJsonObject{{"method", "GET"}, {"path", sessionsPath}, {"delayMs", 1500}, {"times", 1}});

        // Not advance(), which would wait for the slow poll to end.
        app.clock.advance(38s);
        QTRY_VERIFY(WritingCorrectionCoordinator::isPolling(attemptId));
        // Ticks at 41 s and 44 s, both while the poll from 38 s is still waiting for its answer.
        // Neither sends a request, so the count is 1 afterwards.
        app.clock.advance(3s);
        app.clock.advance(3s);
        QTRY_VERIFY_WITH_TIMEOUT(!WritingCorrectionCoordinator::isPolling(attemptId), 10000);
        QCOMPARE(app.polls(), 1);
        // The tick at 47 s asks again: skipped ticks are not made up for, and they do not stop the
        // timer.
        app.advance(3s, attemptId);
        QCOMPARE(app.polls(), 2);
    }

    // After about ten minutes without a correction the attempt is no longer polled.
    void pollingIsCapped()
    {
        Fixture app;
        const QString attemptId = app.submit();
        app.coordinator()->scheduleFallbackPolling(attemptId, QStringLiteral("1"));
        // Ends 3 s before the first poll, so that each step of the loop brings one tick, the first
        // at 38 s. The steps are taken singly because a tick that meets a running poll is skipped.
        // The five extra steps go past the cap and must add nothing.
        app.advance(35s, attemptId);
        for (int tick = 0; tick < WritingCorrectionCoordinator::maxPollsPerAttempt + 5; ++tick)
            app.advance(3s, attemptId);
        QCOMPARE(app.polls(), WritingCorrectionCoordinator::maxPollsPerAttempt);
        QVERIFY(!WritingCorrectionCoordinator::hasTimers(attemptId));
    }

    // The session's end during the wait: no request ever, and the socket closes.
    void sessionEndStopsPollingAndClosesTheSocket()
    {
        Fixture app;
        // The token was put in the keychain when the fixture signed in.
        const QString token = app.api.keychain().value(OvSecureStorage::authTokenKey).value_or(QString());
        WritingSocketClient::connect(token);
        QTRY_VERIFY_WITH_TIMEOUT(
            WritingSocketClient::currentSocket() && WritingSocketClient::currentSocket()->isConnected(), 10000);
        const QString attemptId = app.submit();
        WritingCorrectionCoordinator::registerPending(attemptId, QStringLiteral("1"));
        app.coordinator()->scheduleFallbackPolling(attemptId, QStringLiteral("1"));
        // Still inside the 38 s wait, so the timer is pending when the session ends.
        app.clock.advance(20s);

        // Runs the actions the feature registers for a session change, not clearSessionState()
        // directly, so the test also fails if the feature stops registering its cleanup.
        FeatureRegistry features;
        registerWritingFeature(features);
        for (const auto &action : features.sessionChangeActions())
            action();

        // Checked without waiting: the socket and the pending mark have to be gone when the
        // actions return.
        QVERIFY(!WritingSocketClient::currentSocket());
        QVERIFY(!WritingCorrectionCoordinator::isPending(attemptId));
        app.advance(120s, attemptId);
        QCOMPARE(app.polls(), 0);
    }

    // A submission answered after the session ended: nothing pending, no wait, no request.
    void endedSessionRegistersAndPollsNothing()
    {
        Fixture app;
        // Taken before the session ends, as a submission under way would hold it.
        const quint64 session = WritingCorrectionCoordinator::sessionGeneration();
        const QString attemptId = app.submit();
        // This ends the session the number above stands for, so the two calls below come with an
        // outdated one and are refused.
        WritingCorrectionCoordinator::clearSessionState();
        WritingCorrectionCoordinator::registerPending(attemptId, QStringLiteral("1"), session);
        app.coordinator()->scheduleFallbackPolling(attemptId, QStringLiteral("1"), session);
        QVERIFY(!WritingCorrectionCoordinator::isPending(attemptId));
        QVERIFY(!WritingCorrectionCoordinator::hasTimers(attemptId));
        // No timer is created at all, as opposed to one that fires and then does nothing.
        QCOMPARE(app.clock.pendingTimerCount(), 0);
        app.advance(120s, attemptId);
        QCOMPARE(app.polls(), 0);

        // The session of now still registers and polls.
        WritingCorrectionCoordinator::registerPending(
            attemptId, QStringLiteral("1"), WritingCorrectionCoordinator::sessionGeneration());
        app.coordinator()->scheduleFallbackPolling(
            attemptId, QStringLiteral("1"), WritingCorrectionCoordinator::sessionGeneration());
        // The same attempt is accepted with the current number, so the earlier refusal left no
        // mark on it. The timer started here is cleared by the fixture's destructor.
        QVERIFY(WritingCorrectionCoordinator::isPending(attemptId));
        QVERIFY(WritingCorrectionCoordinator::hasTimers(attemptId));
    }

    // Each notice shows in the app's window only: not while no view shows the root navigator's
    // router, nor without a router.
    void noticesNeedAMountedNavigator_data()
    {
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        for (const auto &[notice, title] :
            {std::pair{"socket", "writingCorrectionReadyTitle"}, std::pair{"polling", "writingCorrectionScoreLine"},
                std::pair{"received", "writingSubmitReceivedTitle"}}) {
            // Three notices times three windows give nine rows, named like "socket, mounted".
            for (const char *window : {"mounted", "router without a view", "no router"})
                QTest::addRow("%s, %s", notice, window) << notice << window << title;
        }
    }

    void noticesNeedAMountedNavigator()
    {
        QFETCH(QString, notice);
        QFETCH(QString, window);
        QFETCH(QString, title);
        Fixture app;
        // "no router" skips mount(), so the root navigator has nothing attached. "router without a
        // view" keeps the router attached and takes away only its view.
        if (window != QLatin1String("no router")) {
            app.mount();
            if (window != QLatin1String("mounted"))
                app.router->detachView();
        }
        const QString attemptId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        WritingCorrectionCoordinator::registerPending(attemptId, QStringLiteral("1"));
        if (notice == QLatin1String("socket")) {
            // Expected to be true in all three windows: the correction is taken in even when its
            // notice cannot show.
            QVERIFY(test::awaitTask(app.coordinator()->onCorrectionReady(completedEvent(attemptId))));
        } else if (notice == QLatin1String("polling")) {
            ExerciseAttempt found;
            found.id = attemptId;
            found.score = 64;
            found.feedback = QStringLiteral("Gut.");
            QVERIFY(test::awaitTask(app.coordinator()->onPollingCompletedAttempt(found, QStringLiteral("1"))));
        } else {
            WritingCorrectionCoordinator::showSubmitReceivedSnackBar();
        }
        const SnackBarState shown = app.container->read(snackBarProvider);
        // Shown for "mounted", not shown for the other two. The title is compared only when there
        // is a notice to carry it.
        QCOMPARE(shown.shown(), window == QLatin1String("mounted"));
        if (shown.shown())
            QCOMPARE(shown.title.id, title);
    }

    // The socket's event and a poll for the same attempt: the first stores, the second nothing.
    void eventAndPollStoreOnce()
    {
        Fixture app;
        const QString attemptId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        WritingCorrectionCoordinator::registerPending(attemptId, QStringLiteral("1"));
        auto coordinator = app.coordinator();
        // Whichever path comes first handles the attempt and answers true. The poll's result and
        // the repeated event after it answer false, and the list still holds the attempt once.
        QVERIFY(test::awaitTask(coordinator->onCorrectionReady(completedEvent(attemptId))));
        ExerciseAttempt found;
        found.id = attemptId;
        found.score = 80;
        QVERIFY(!test::awaitTask(coordinator->onPollingCompletedAttempt(found, QStringLiteral("1"))));
        QVERIFY(!test::awaitTask(coordinator->onCorrectionReady(completedEvent(attemptId))));
        QCOMPARE(count(app.stored(QStringLiteral("1")), attemptId), 1);
        // Besides the attempt in the list, the correction itself is kept, under the attempt's id
        // together with the "1" it was registered with.
        QVERIFY(WritingCorrectionLocalStorage().getCorrection(attemptId, QStringLiteral("1")).has_value());
        // The handled id is also published through a provider, where other parts of the app can
        // follow it.
        QCOMPARE(app.container->notifier(writingCorrectionHandledAttemptIdProvider).state(), attemptId);
    }

    void ignoredEvents_data()
    {
        QTest::addColumn<QJsonObject>("event");
        QTest::addColumn<bool>("registered");
        const QString id = QStringLiteral("e7f0b7a2-1111-4a2b-9c3d-000000000001");
        QTest::newRow("pending") << QJsonObject{{"attemptId", id}, {"status", "pending"}} << true;
        // A complete event that would be accepted if the id were registered, so the missing
        // registration alone decides this row.
        QTest::newRow("never submitted here") << completedEvent(id) << false;
        QTest::newRow("no attempt id") << QJsonObject{{"status", "completed"}, {"score", 50}} << true;
        QTest::newRow("unreadable score") << QJsonObject{{"attemptId", id}, {"score", QJsonArray{1}}} << true;
        // An empty object stands in for a payload that was no object.
        QTest::newRow("not an object") << QJsonObject{} << true;
    }

    void ignoredEvents()
    {
        QFETCH(QJsonObject, event);
        QFETCH(bool, registered);
        Fixture app;
        const QString id = QStringLiteral("e7f0b7a2-1111-4a2b-9c3d-000000000001");
        if (registered)
            WritingCorrectionCoordinator::registerPending(id, QStringLiteral("1"));
        QVERIFY(!test::awaitTask(app.coordinator()->onCorrectionReady(event)));
        QVERIFY(app.stored(QStringLiteral("1")).isEmpty());
        QVERIFY(!app.container->read(snackBarProvider).shown());
        // An ignored event leaves the registration as it was: a pending attempt stays pending, so
        // a later event or poll can still deliver it, and an unknown one is not added.
        QCOMPARE(WritingCorrectionCoordinator::isPending(id), registered);
    }

    // The real socket: the stand-in completes the correction and announces it; the notice shows
    // once, and its tap opens the correction route, under "/exams" when the learner is there.
    void announcedCorrectionOpensItsRoute_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("opened");
        // Both rows get the same correction; where the learner stands decides which route the tap
        // opens.
        QTest::newRow("writing") << QStringLiteral("/writing") << QStringLiteral("/writing/correction-result");
        QTest::newRow("exams") << QStringLiteral("/exams") << QStringLiteral("/exams/schreiben/1/result");
    }

    void announcedCorrectionOpensItsRoute()
    {
        QFETCH(QString, start);
        QFETCH(QString, opened);
        Fixture app;
        auto config = appRouterConfig(
            *appFeatures(), [](const RouterState &) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
        config.initialLocation = start;
        // A local router in place of mount(). It is destroyed before the fixture, whose destructor
        // does not know of it, which is why the last line of this test detaches it.
        Router router(std::move(config));
        router.attachView();
        rootNavigator().attach(&router);
        QTRY_VERIFY(!router.isNavigating());

        (void)app.container->read(writingCorrectionWsBinderProvider);
        // Opened after the binder provider has been read, so that the binder is in place before an
        // event can arrive.
        WritingSocketClient::connect(app.api.keychain().value(OvSecureStorage::authTokenKey).value_or(QString()));
        QTRY_VERIFY_WITH_TIMEOUT(WritingSocketClient::currentSocket()->isConnected(), 10000);
        const QString attemptId = app.submit();
        WritingCorrectionCoordinator::registerPending(attemptId, QStringLiteral("1"));
        // The fallback is scheduled as after a real submission, but this test does not move the
        // clock, so no poll comes due and the correction has to arrive by the socket.
        app.coordinator()->scheduleFallbackPolling(attemptId, QStringLiteral("1"));
        const QJsonValue done = app.api.control(QStringLiteral("/__control/writing/complete"),
            QJsonObject{{"attemptId", attemptId}, {"score", 91}, {"feedback", "Sehr gut."}});
        // At least one connected socket was told. Without this check a missing announcement would
        // show up only as a timeout in the next wait.
        QVERIFY(done.toObject().value(QStringLiteral("announced")).toInt() >= 1);

        QTRY_VERIFY_WITH_TIMEOUT(WritingCorrectionCoordinator::isProcessed(attemptId), 10000);
        // The event also ends the fallback wait, so no poll follows for a correction already
        // delivered.
        QVERIFY(!WritingCorrectionCoordinator::hasTimers(attemptId));
        const SnackBarState notice = app.container->read(snackBarProvider);
        QCOMPARE(notice.title, TextKey(QStringLiteral("writingCorrectionReadyTitle")));
        QCOMPARE(notice.message, TextKey(QStringLiteral("writingCorrectionReadyMessage"), {"91"}));
        QCOMPARE(count(app.stored(QStringLiteral("1")), attemptId), 1);

        // The serial names this very notice, taken from the state read above.
        app.container->notifier(snackBarProvider).tap(notice.serial);
        QTRY_VERIFY(!router.isNavigating());
        QCOMPARE(router.currentState().path, opened);
        // The opened route gets the attempt's id and its "1" as query parameters, under both start
        // locations.
        QCOMPARE(router.currentState().queryParameter(QStringLiteral("attemptId")), attemptId);
        QCOMPARE(router.currentState().queryParameter(QStringLiteral("type")), QStringLiteral("1"));
        // The tap also closes the notice.
        QVERIFY(!app.container->read(snackBarProvider).shown());
        rootNavigator().attach(nullptr);
    }
};

QTEST_MAIN(TestWritingCorrectionDelivery)
#include "tst_writing_correction_delivery.moc"

// The listening exercise page's state against the stand-in backend, on a manual clock: the 3-2-1
// countdown, the exam-mode prefetch that takes one grant and caches the audio, a check that posts
// the answers and stores the attempt with the server's score, a save that stores the local score
// under the same id and logs "exercise_completed", the 10-minute default that checks itself at
// 00:00 without saving, offline presses that keep one pending attempt, an answer without a key
// that stores nothing, and the tour that sends and saves nothing. Also its pure rules.

#include "core/analytics/analytics_adapter.h"
#include "core/analytics/analytics_providers.h"
#include "core/analytics/analytics_storage.h"
#include "core/network/api_endpoints.h"
#include "core/network/network_error_l10n.h"
#include "core/network/transport/http_client.h"
#include "core/plugins/plugin_access.h"
#include "core/router/app_router.h"
#include "core/router/router.h"
#include "core/router/router_page.h"
#include "core/sync/offline_submit_queue.h"
#include "core/sync/offline_sync_providers.h"
#include "core/utils/run_detached.h"
#include "features/exams/presentation/module_pages/exams_result_loader.h"
#include "features/home/domain/home_providers.h"
#include "features/listening/data/listening_repository_impl.h"
#include "features/listening/domain/entities/listening_result_args.h"
#include "features/listening/domain/listening_providers.h"
#include "features/listening/presentation/listening_config_actions.h"
#include "features/listening/presentation/listening_exercise_controller.h"
#include "features/listening/services/listening_audio_cache.h"
#include "features/listening/utils/listening_exercise_rules.h"
#include "features/modelltests/domain/providers/modelltests_providers.h"
#include "features/product_tour/domain/providers/product_tour_provider.h"
#include "features/product_tour/domain/services/product_tour_coordinator.h"
#include "features/product_tour/utils/product_tour_steps.h"
#include "main/app_features.h"
#include "shared/providers/connectivity_provider.h"
#include "shared/widgets/vk_snack_bar.h"
#include "vesk/platform/channels.h"

#include "../standin_api.h"
#include "support/await_task.h"
#include "support/fake_audio_playback.h"
#include "support/fake_connectivity.h"
#include "support/fake_plugin_registry.h"
#include "support/fake_preferences.h"
#include "support/manual_clock.h"

#include <QRegularExpression>
#include <QtTest>

using namespace vesk;
using namespace std::chrono_literals;
namespace Rules = ListeningExerciseRules;

namespace {

const QString playPath = QStringLiteral("/api/listening/audio/aud-mt1-t1/play");

class EventLog final : public AnalyticsAdapter {
public:
    QStringList names;
    QCoro::Task<void> logEvent(QString name, AnalyticsParameters) override
    {
        names << name;
        co_return;
    }
    QCoro::Task<void> logScreenView(QString, QString) override { co_return; }
};

std::unique_ptr<HttpClient> stoppedServer()
{
    HttpClientOptions options;
    options.baseUrl = QStringLiteral("http://127.0.0.1:9");
    options.connectTimeout = std::chrono::seconds(2);
    return std::make_unique<HttpClient>(options);
}

// The exercise page's state over a container whose listening repository talks to the stand-in
// (or to `client`), with the fake player, on a manual clock.
struct Page {
    explicit Page(const QString &type, bool timed)
        : container({override(listeningRepositoryProvider,
                         [this](Ref &) -> std::shared_ptr<ListeningRepository> {
                             return std::make_shared<ListeningRepositoryImpl>(
                                 client ? *client : api.client(), queue, [] { return ListeningAttemptsLocalStorage(); },
                                 [] { return true; });
                         }),
            override(listeningAudioCacheProvider, [this](Ref &) { return cache; }),
            override(offlineSubmitQueueProvider, [this](Ref &) { return queue; }),
            override(modelltestOfTheWeekProvider, ModelltestOfTheWeek{1}),
            // Counts its builds: a save asks home for its data again.
            override(homeDataProvider,
                [this](Ref &) -> QCoro::Task<HomeData> {
                    ++homeBuilds;
                    co_return HomeData{};
                }),
            override(analyticsAdapterProvider, [this](Ref &) -> std::shared_ptr<AnalyticsAdapter> { return events; })})
    {
        setPluginRegistry(&plugins);
        plugins.publish(platform::channels::audioPlayback, player);
        setAppContainer(&container);
        api.signIn();
        AnalyticsConsentStorage(&plugins.fakePreferences()).setConsent(true);
        controller.setContainer(&container);
        controller.setClock(&clock);
        controller.setTimerSource(&clock);
        controller.setType(type);
        controller.setTimed(timed);
    }
    ~Page()
    {
        // What the page started ends while its client lives (the timed countdown's audio too, and
        // the hub's histories).
        (void)test::waitFor([this] {
            return runningDetachedTasks(QStringLiteral("listening check")) == 0
                && runningDetachedTasks(QStringLiteral("listening attempts sync")) == 0
                && runningDetachedTasks(QStringLiteral("listening submission")) == 0
                && runningDetachedTasks(QStringLiteral("exercise_completed")) == 0
                && (!controller.prefetch() || !controller.prefetch()->pending());
        });
        setAppContainer(nullptr);
        setPluginRegistry(nullptr);
    }

    // Completes the page and waits for its payload.
    [[nodiscard]] bool open()
    {
        controller.componentComplete();
        return test::waitFor([&] { return controller.loaded(); }, 5000);
    }
    void answer(const QMap<QString, QString> &answers)
    {
        for (auto it = answers.cbegin(); it != answers.cend(); ++it)
            controller.select(it.key(), it.value());
    }
    // One press, and the wait for its work.
    [[nodiscard]] bool press()
    {
        controller.press();
        return test::waitFor(
            [&] {
                return !controller.busy() && runningDetachedTasks(QStringLiteral("listening check")) == 0
                    && runningDetachedTasks(QStringLiteral("listening submission")) == 0
                    && runningDetachedTasks(QStringLiteral("exercise_completed")) == 0;
            },
            8000);
    }
    [[nodiscard]] QList<QJsonObject> posts()
    {
        QList<QJsonObject> found;
        for (const auto &request : api.requests()) {
            const QJsonObject object = request.toObject();
            if (object.value(QStringLiteral("method")).toString() == QLatin1String("POST")
                && object.value(QStringLiteral("path")).toString() == ApiEndpoints::listeningSubmit)
                found.append(object.value(QStringLiteral("body")).toObject());
        }
        return found;
    }
    [[nodiscard]] QList<ExerciseAttempt> stored() const
    {
        return ListeningAttemptsLocalStorage().getAttempts(controller.type());
    }
    [[nodiscard]] SnackBarState snackBar() { return container.read(snackBarProvider); }
    void answerSubmitWith(const QJsonObject &body)
    {
        api.script(QJsonObject{{"method", "POST"}, {"path", ApiEndpoints::listeningSubmit}, {"status", 200},
            {"body", body}, {"times", 1}});
    }

    test::FakePluginRegistry plugins;
    std::shared_ptr<test::FakeAudioPlayback> player = std::make_shared<test::FakeAudioPlayback>();
    test::StandinApi api{QStringLiteral("tst_listening_exercise")};
    std::shared_ptr<OfflineSubmitQueue> queue = std::make_shared<OfflineSubmitQueue>();
    std::shared_ptr<EventLog> events = std::make_shared<EventLog>();
    // Another client for the repository built next (a stopped server).
    HttpClient *client = nullptr;
    int homeBuilds = 0;
    ManualClock clock{QDateTime::currentDateTimeUtc()};
    test::FakePreferences cachePreferences;
    std::shared_ptr<ListeningAudioCache> cache
        = std::make_shared<ListeningAudioCache>(api.client(), &cachePreferences, clock);
    ProviderContainer container;
    ListeningExerciseController controller;
};

// The app's route table without its sign-in guard; the pages' navigator follows it.
std::unique_ptr<Router> makeRouter(const QString &initialLocation)
{
    auto config = appRouterConfig(
        *appFeatures(), [](const RouterState &) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
    config.initialLocation = initialLocation;
    return std::make_unique<Router>(std::move(config));
}

bool settle(Router &router)
{
    return test::waitFor([&] { return !router.isNavigating(); }, 2000);
}

QString topComponent(const Router &router)
{
    RouterPage *top = router.pages().last();
    if (top->shell())
        top = top->shell()->currentBranch()->pages().last();
    return top->component();
}

} // namespace

class TestListeningExercise : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(!qEnvironmentVariable("VESK_STANDIN_INFO").isEmpty()); }
    // A binding that reads a missing item prints a TypeError and leaves its property stale.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("TypeError"))); }

    void examRules_data()
    {
        QTest::addColumn<int>("payloadMinutes");
        QTest::addColumn<int>("payloadPlays");
        QTest::addColumn<int>("rowMinutes");
        QTest::addColumn<int>("rowPlays");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("plays");
        QTest::newRow("the payload's") << 12 << 1 << 20 << 3 << 12 << 1;
        QTest::newRow("the row's") << 0 << 0 << 20 << 3 << 20 << 3;
        QTest::newRow("the defaults") << 0 << 0 << 0 << 0 << 10 << 2;
        QTest::newRow("no row") << 0 << 0 << -1 << -1 << 10 << 2;
    }
    void examRules()
    {
        QFETCH(int, payloadMinutes);
        QFETCH(int, payloadPlays);
        QFETCH(int, rowMinutes);
        QFETCH(int, rowPlays);
        QFETCH(int, minutes);
        QFETCH(int, plays);
        ListeningExercisePayload payload;
        payload.durationMinutes = payloadMinutes;
        payload.playsAllowed = payloadPlays;
        std::optional<ExerciseType> row;
        if (rowMinutes >= 0) {
            row.emplace();
            row->durationMinutes = rowMinutes;
            row->playsAllowed = rowPlays;
        }
        QCOMPARE(Rules::examRulesFor(payload, row), (Rules::ExamRules{minutes, plays}));
    }

    void texts()
    {
        QCOMPARE(Rules::headerTeilNumber(QStringLiteral("2")), 2);
        QCOMPARE(Rules::headerTeilNumber(QStringLiteral("zwei")), 1);
        QCOMPARE(Rules::headerTeilNumber(QString()), 1);
        QCOMPARE(Rules::formatCountdown(600), QStringLiteral("10:00"));
        QCOMPARE(Rules::formatCountdown(59), QStringLiteral("00:59"));
        QCOMPARE(Rules::formatCountdown(0), QStringLiteral("00:00"));
    }

    void duration_data()
    {
        QTest::addColumn<bool>("timed");
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("remaining");
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<int>("seconds");
        QTest::newRow("timed, checked with 7:30 left") << true << true << 450 << qint64(9999) << 150;
        QTest::newRow("timed, at 00:00") << true << true << 0 << qint64(9999) << 600;
        QTest::newRow("timed before the timer: the wall clock") << true << false << 0 << qint64(42) << 42;
        QTest::newRow("training") << false << false << 0 << qint64(120) << 120;
        QTest::newRow("capped at a day") << false << false << 0 << qint64(100000) << 86400;
        QTest::newRow("clock went back") << false << false << 0 << qint64(-30) << 0;
    }
    void duration()
    {
        QFETCH(bool, timed);
        QFETCH(bool, running);
        QFETCH(int, remaining);
        QFETCH(qint64, elapsed);
        QFETCH(int, seconds);
        const QDateTime start(QDate(2026, 12, 14), QTime(9, 0), Qt::UTC);
        QCOMPARE(Rules::sessionDurationSeconds(10, timed, running, remaining, start, start.addSecs(elapsed)), seconds);
    }

    // Exam mode: 3, 2, 1, then the body and the exam time; during the countdown the audio is
    // granted once and cached, and the body gets it as its source.
    void countdownAndPrefetch()
    {
        Page page(QStringLiteral("1"), true);
        QVERIFY(page.open());
        QCOMPARE(page.controller.preparationSeconds(), 3);
        QVERIFY(!page.controller.bodyShown());
        QVERIFY(!page.controller.actionShown());
        QVERIFY(page.controller.prefetch());
        QTRY_VERIFY(page.controller.preparationSource().has_value());
        QVERIFY(!page.controller.prefetch()->pending());
        QCOMPARE(page.api.requestCount(QStringLiteral("POST"), playPath), 1);
        QCOMPARE(page.controller.preparationSource()->kind, ListeningPlayableKind::buffer);
        const auto cached = test::awaitTask(page.cache->readStoredGrantedPlay(
            QStringLiteral("aud-mt1-t1"), page.controller.payload()->contentRevision));
        QVERIFY(cached.has_value());

        page.clock.advance(1s);
        QCOMPARE(page.controller.preparationSeconds(), 2);
        page.clock.advance(1s);
        QCOMPARE(page.controller.preparationSeconds(), 1);
        QVERIFY(!page.controller.bodyShown());
        page.clock.advance(1s);
        QVERIFY(page.controller.bodyShown());
        QVERIFY(page.controller.actionShown());
        QVERIFY(page.controller.examTimerRunning());
        QCOMPARE(page.controller.countdownText(), QStringLiteral("10:00"));
        QCOMPARE(page.controller.playsAllowed(), 2);
        QCOMPARE(page.api.requestCount(QStringLiteral("POST"), playPath), 1);
    }

    // Training: check posts the answers and stores the attempt with the server's score; save
    // stores the local score under the same id, reloads the lists and logs the completion.
    void checkThenSave()
    {
        Page page(QStringLiteral("1"), false);
        QVERIFY(page.open());
        QVERIFY(page.controller.prefetch() == nullptr); // training fetches nothing ahead
        page.clock.advance(3s);
        QVERIFY(page.controller.bodyShown());
        QVERIFY(!page.controller.examTimerRunning());
        page.answer({{"q1", "+"}, {"q2", "+"}, {"q3", "-"}});
        page.answerSubmitWith(
            QJsonObject{{"answerKey", QJsonObject{{"q1", "richtig"}, {"q2", "-"}, {"q3", "+"}}}, {"score", 80}});
        page.clock.advance(90s);
        QVERIFY(page.press());
        QVERIFY(page.controller.reviewed());
        const auto posts = page.posts();
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts.first().value(QStringLiteral("type")).toString(), QStringLiteral("1"));
        QCOMPARE(posts.first().value(QStringLiteral("durationSeconds")).toInt(), 90);
        QCOMPARE(posts.first().value(QStringLiteral("content_revision")).toString(),
            page.controller.payload()->contentRevision);
        const QString attemptId = page.controller.attemptId();
        QCOMPARE(posts.first().value(QStringLiteral("attemptId")).toString(), attemptId);
        auto stored = page.stored();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().id, attemptId);
        QCOMPARE(stored.first().score, 80);
        QCOMPARE(page.controller.answerKey().value(QStringLiteral("q1")).toString(), QStringLiteral("+"));
        page.controller.select(QStringLiteral("q2"), QStringLiteral("-")); // frozen in review
        QCOMPARE(page.controller.answers().value(QStringLiteral("q2")).toString(), QStringLiteral("+"));
        QVERIFY(page.events->names.isEmpty());

        page.clock.advance(30s);
        QVERIFY(page.press());
        stored = page.stored();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().id, attemptId);
        QCOMPARE(stored.first().score, 33); // 1 of 3 by the local count
        QCOMPARE(stored.first().durationSeconds, 120);
        QCOMPARE(page.posts().size(), 1); // the save sends nothing
        QCOMPARE(page.events->names, QStringList{QStringLiteral("exercise_completed")});
        // The model test the exercise was loaded from stays with the attempt for its result.
        const auto detail = ListeningAttemptsLocalStorage().getAttemptDetail(QStringLiteral("1"), attemptId);
        QVERIFY(detail);
        QCOMPARE(detail->modelltestNumber, std::optional<int>(1));
    }

    // The road of one listening request, over the stand-in: the hub's three Teile, the
    // configuration's start pushing the timed exercise, the 3-2-1 countdown that takes one grant
    // and caches the audio, the check storing the server's score, the save storing the local one
    // under the same id, reloading the lists and home, logging the completion and putting the
    // result in the exercise's place, and the history opening the stored result again.
    void wholeRoadOfOneRequest()
    {
        Page page(QStringLiteral("1"), true);
        auto router = makeRouter(QStringLiteral("/listening"));
        QVERIFY(settle(*router));

        const auto hub = test::awaitTask(page.container.future(listeningExerciseTypesProvider));
        QCOMPARE(hub.types.size(), 3);

        router->push(QStringLiteral("/listening/config?type=1"));
        QVERIFY(settle(*router));
        ListeningConfigActions actions;
        actions.setContainer(&page.container);
        actions.start(QStringLiteral("1"), true);
        QVERIFY(settle(*router));
        QCOMPARE(router->currentLocation(), QStringLiteral("/listening/exercise?timed=true&type=1"));
        QCOMPARE(topComponent(*router), QStringLiteral("ListeningExercisePage"));

        QVERIFY(page.open());
        QCOMPARE(page.controller.preparationSeconds(), 3);
        QTRY_VERIFY(page.controller.preparationSource().has_value());
        QCOMPARE(page.api.requestCount(QStringLiteral("POST"), playPath), 1);
        QVERIFY(test::awaitTask(
            page.cache->readStoredGrantedPlay(QStringLiteral("aud-mt1-t1"), page.controller.payload()->contentRevision))
                    .has_value());
        page.clock.advance(1s);
        QCOMPARE(page.controller.preparationSeconds(), 2);
        page.clock.advance(1s);
        QCOMPARE(page.controller.preparationSeconds(), 1);
        page.clock.advance(1s);
        QVERIFY(page.controller.bodyShown());
        QCOMPARE(page.api.requestCount(QStringLiteral("POST"), playPath), 1);

        page.answer({{"q1", "+"}, {"q2", "+"}, {"q3", "-"}});
        page.answerSubmitWith(
            QJsonObject{{"answerKey", QJsonObject{{"q1", "+"}, {"q2", "-"}, {"q3", "+"}}}, {"score", 80}});
        page.clock.advance(60s);
        QVERIFY(page.press());
        QCOMPARE(page.posts().size(), 1);
        const QString attemptId = page.controller.attemptId();
        QCOMPARE(page.stored().first().id, attemptId);
        QCOMPARE(page.stored().first().score, 80);

        (void)test::awaitTask(page.container.future(homeDataProvider));
        const int homeBuilds = page.homeBuilds;
        QVERIFY(page.press());
        QCOMPARE(page.stored().size(), 1);
        QCOMPARE(page.stored().first().id, attemptId);
        QCOMPARE(page.stored().first().score, 33);
        QCOMPARE(page.posts().size(), 1);
        QCOMPARE(page.events->names, QStringList{QStringLiteral("exercise_completed")});
        (void)test::awaitTask(page.container.future(homeDataProvider));
        QCOMPARE(page.homeBuilds, homeBuilds + 1);
        QVERIFY(settle(*router));
        QCOMPARE(router->currentLocation(),
            QStringLiteral("/listening/result?attemptId=%1&type=1")
                .arg(QString::fromUtf8(QUrl::toPercentEncoding(attemptId))));
        // The result page is rebuilt from the stored attempt, in the exercise page's place.
        QCOMPARE(topComponent(*router), QStringLiteral("ExamsListeningResultLoader"));
        router->pop();
        QVERIFY(settle(*router));
        QCOMPARE(router->currentLocation(), QStringLiteral("/listening/config?type=1"));

        const auto history = test::awaitTask(page.container.future(listeningAttemptsProvider(QStringLiteral("1"))));
        QVERIFY(std::any_of(history.cbegin(), history.cend(),
            [&](const ExerciseAttempt &listed) { return listed.id == attemptId && listed.score == 33; }));
        actions.openAttempt(QStringLiteral("1"), attemptId);
        QVERIFY(settle(*router));
        QCOMPARE(topComponent(*router), QStringLiteral("ExamsListeningResultLoader"));
        ExamsResultLoader loader;
        loader.setContainer(&page.container);
        loader.setProperty("module", QStringLiteral("listening"));
        loader.setProperty("teilId", QStringLiteral("1"));
        loader.setProperty("attemptId", attemptId);
        loader.load();
        QTRY_COMPARE(loader.status(), ExamsResultLoader::Status::Ready);
        const auto result = loader.args().value<ListeningResultArgs>();
        QCOMPARE(result.scorePercent, 33);
        QCOMPARE(result.correctCount, 1);
        QCOMPARE(result.totalQuestions, 3);
        QCOMPARE(result.questions.size(), 3);
        QVERIFY(result.timed);
        QTRY_COMPARE(runningDetachedTasks(QStringLiteral("listening attempts sync")), 0);
    }

    // Offline: the check queues one submission and says it is saved on this device (no failure),
    // stores nothing and keeps the answers editable; a second press sends that same attempt.
    void offlineCheckKeepsOnePendingAttempt()
    {
        Page page(QStringLiteral("1"), false);
        QVERIFY(page.open());
        auto offline = stoppedServer();
        page.client = offline.get();
        page.container.invalidate(listeningRepositoryProvider);
        page.container.invalidate(listeningServiceProvider);
        // The device knows it is offline: the check goes once the connection is back.
        (void)page.container.read(isOfflineProvider);
        page.plugins.fakeConnectivity().setReachable(false);
        page.plugins.fakeConnectivity().emitNetworkChanged();
        QTRY_VERIFY(page.container.read(isOfflineProvider));
        page.clock.advance(3s);
        page.answer({{"q1", "+"}});
        QVERIFY(page.press());
        QVERIFY(!page.controller.reviewed());
        QVERIFY(page.snackBar().shown());
        QCOMPARE(page.snackBar().type, static_cast<int>(VkSnackBar::Type::Info));
        QCOMPARE(page.snackBar().message, TextKey(QStringLiteral("submissionSavedOnDevice")));
        QVERIFY(page.stored().isEmpty());
        QCOMPARE(page.queue->loadAll().size(), 1);
        const QString first = page.queue->loadAll().at(0).attemptId;
        page.controller.select(QStringLiteral("q2"), QStringLiteral("-"));
        QCOMPARE(page.controller.answers().size(), 2);
        QVERIFY(page.press());
        QCOMPARE(page.queue->loadAll().size(), 1);
        QCOMPARE(page.queue->loadAll().at(0).attemptId, first);
        QVERIFY(page.stored().isEmpty());
        QVERIFY(page.events->names.isEmpty());
    }

    // An answer without a key would score every answer wrong against nothing: an error, no
    // attempt, and the learner checks again.
    void answerWithoutKeyStoresNothing()
    {
        Page page(QStringLiteral("1"), false);
        QVERIFY(page.open());
        page.clock.advance(3s);
        page.answer({{"q1", "+"}, {"q2", "-"}, {"q3", "+"}});
        page.answerSubmitWith(QJsonObject{{"score", 0}});
        QVERIFY(page.press());
        QVERIFY(!page.controller.reviewed());
        QVERIFY(page.snackBar().shown());
        QCOMPARE(page.snackBar().message, networkErrorGenericText());
        QVERIFY(page.stored().isEmpty());
        page.controller.press(); // the save would do nothing; this is a check again
        QTRY_VERIFY(page.controller.reviewed());
        QTRY_VERIFY(!page.controller.busy());
        QCOMPARE(page.stored().size(), 1);
        QCOMPARE(page.stored().first().score, 100);
    }

    // A Teil without minutes anywhere runs 10 minutes; at 00:00 the answers are checked and
    // stored, but not saved: no completion, the page stays.
    void defaultTimeChecksAtZeroWithoutSaving()
    {
        Page page(QStringLiteral("3"), true);
        QVERIFY(page.open());
        page.clock.advance(3s);
        QCOMPARE(page.controller.countdownText(), QStringLiteral("10:00"));
        page.answer({{"q11", "+"}});
        page.clock.advance(599s);
        QVERIFY(!page.controller.reviewed());
        QCOMPARE(page.controller.countdownText(), QStringLiteral("00:01"));
        page.clock.advance(1s);
        QTRY_VERIFY(page.controller.reviewed());
        QTRY_VERIFY(!page.controller.busy());
        QCOMPARE(page.controller.countdownText(), QStringLiteral("00:00"));
        const auto posts = page.posts();
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts.first().value(QStringLiteral("durationSeconds")).toInt(), 600);
        QVERIFY(posts.first().value(QStringLiteral("timed")).toBool());
        QCOMPARE(page.stored().size(), 1);
        QVERIFY(page.events->names.isEmpty());
        page.clock.advance(5s);
        QCOMPARE(page.clock.pendingTimerCount(), 0);
    }

    // A history row opens its result only when the attempt's answers and key are stored; an
    // older attempt says why it cannot.
    void historyRowNeedsStoredCorrection()
    {
        Page page(QStringLiteral("1"), false);
        QVERIFY(page.open());
        page.clock.advance(3s);
        page.answer({{"q1", "+"}, {"q2", "-"}, {"q3", "+"}});
        QVERIFY(page.press());
        QVERIFY(page.controller.reviewed());
        ExerciseAttempt old;
        old.id = QStringLiteral("old-1");
        old.date = QStringLiteral("2025-01-02T10:00:00Z");
        ListeningAttemptsLocalStorage().upsertAttempt(QStringLiteral("1"), old, {}, {}, 0, 0, false);

        ListeningConfigActions actions;
        actions.setContainer(&page.container);
        const int before = page.snackBar().serial;
        actions.openAttempt(QStringLiteral("1"), page.controller.attemptId());
        QCOMPARE(page.snackBar().serial, before);
        actions.openAttempt(QStringLiteral("1"), QStringLiteral("old-1"));
        QCOMPARE(page.snackBar().serial, before + 1);
        QCOMPARE(page.snackBar().message, TextKey(QStringLiteral("listeningConfigCorrectionUnavailable")));
    }

    // At the tour's stop: the fixture at once, every answer "+", a check that marks all correct,
    // and a save that does nothing; nothing reaches the backend, the store or the analytics.
    void tourSavesNothing()
    {
        Page page(QStringLiteral("1"), false);
        auto &tour = page.container.notifier(productTourCoordinatorProvider);
        tour.startReplay();
        const auto &steps = productTourSteps();
        for (int i = 0; i < steps.size() && steps.at(i).step != ProductTourStep::horenExercise; ++i)
            tour.next();
        QVERIFY(page.open());
        QVERIFY(page.controller.tourAtStop());
        QVERIFY(page.controller.bodyShown());
        QVERIFY(!page.controller.live());
        QVERIFY(!page.controller.answers().isEmpty());
        for (const QVariant &answer : page.controller.answers())
            QCOMPARE(answer.toString(), QStringLiteral("+"));
        page.controller.select(page.controller.answers().firstKey(), QStringLiteral("-"));
        QVERIFY(page.press());
        QVERIFY(page.controller.reviewed());
        QCOMPARE(page.controller.answerKey(), page.controller.answers());
        QVERIFY(page.press());
        QVERIFY(page.posts().isEmpty());
        QCOMPARE(page.api.requestCount(QStringLiteral("POST"), playPath), 0);
        QVERIFY(page.stored().isEmpty());
        QVERIFY(page.events->names.isEmpty());
    }
};

QTEST_MAIN(TestListeningExercise)
#include "tst_listening_exercise.moc"
